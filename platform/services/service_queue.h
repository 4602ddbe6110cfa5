#pragma once
// Where the stand-ins' notifications wait for the frame. Posting from any call puts the
// notification on a later frame (never inside the call that asked), after `delay` real seconds,
// so an advert still finishes while the game's time scale is 0. ServicesSystem delivers them at
// the top of the frame, after input; it adds itself to the current engine on the first post.
#include <cstdint>
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/system_access.h"

namespace sj {

class ServiceQueue {
public:
    static void Post(float delay, std::function<void()> notification);
    static int Pending();
    static void Clear();
};

class ServicesSystem : public EngineSystem, public SystemOf<ServicesSystem> {
public:
    void DeliverNotifications() override;  // every notification that is due, oldest first
    void Shutdown() override;   // the stand-ins forget everything with the engine that served them
};

}  // namespace sj
