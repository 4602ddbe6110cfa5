/*
 * Casts the remembered object across to HuntView; null when there is none.
 */
#include "game/common/hunt_view.h"

namespace sj {

HuntView* HuntView::Current() { return dynamic_cast<HuntView*>(current_.get().object()); }

}  // namespace sj
