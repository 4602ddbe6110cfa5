#pragma once
// Which of the player's volumes a source follows (AudioListener::groupVolume): every source is
// an effect unless it is marked as music, or as keeping its own volume alone (a source whose
// volume the settings set directly).

namespace sj {

enum class AudioGroup { Effects, Music, Own };

}  // namespace sj
