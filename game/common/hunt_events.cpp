/*
 * Hands out subscription ids, starting at 1, from one counter shared by every event type.
 */
#include "game/common/hunt_events.h"

namespace sj::hunt_detail {

int NextListenerId() {
    static int next = 0;
    return ++next;
}

}  // namespace sj::hunt_detail
