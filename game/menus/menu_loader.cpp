#include "game/menus/menu_loader.h"

namespace sj {

const bool MenuLoader::registered_ = RegisterComponent<MenuLoader>("MenuLoader");

}  // namespace sj
