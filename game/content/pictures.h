#pragma once
// Pictures of the hunting grounds for the menus, painted by our own code: the beach ("picture
// beach") and the swamp ("picture swamp"), as the environment panel shows them.
#include "platform/render/bitmap.h"

namespace sj {

enum class Ground { Beach, Swamp };
Bitmap GroundPicture(Ground ground, int width, int height);

}  // namespace sj
