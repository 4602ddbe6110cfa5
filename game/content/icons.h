#pragma once
// The interface's icons, drawn by our own code as signed distances: white on clear with soft
// edges, tinted by the image that shows them.
#include "platform/render/bitmap.h"

namespace sj {

enum class Icon { Heart, Clock, Coin, Tooth, Pause, Bolt, Lock, Tick, Cross, Play, Video, Gear, Star, Gift, Eye, Pin };
Bitmap IconTexture(Icon icon, int size);

}  // namespace sj
