#include "game/menus/menu_loader.h"

namespace sj {

static const bool registered = RegisterComponent<MenuLoader>("MenuLoader");

}  // namespace sj
