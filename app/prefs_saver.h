#pragma once
// Writes the saved progress that is still waiting in memory (a write the disk refused, a store
// that could not be opened for writing) at the end of each frame, at most once a second.
#include "platform/core/engine.h"

namespace sj {

class PrefsSaver : public EngineSystem {
public:
    void EndOfFrame() override;
};

}  // namespace sj
