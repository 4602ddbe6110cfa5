#include "game/util/utility_manager.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace sj {

const bool UtilityManager::registered_ = RegisterComponent<UtilityManager>("UtilityManager", [](auto& t) {
    t.Field("musicSource", &UtilityManager::musicSource);
    t.Field("soundsfx", &UtilityManager::soundsfx);
    t.Field("menubgSfx", &UtilityManager::menubgSfx);
    t.Field("GameplaySfx", &UtilityManager::GameplaySfx);
    t.Field("clicksfx", &UtilityManager::clicksfx);
    t.Field("backsfx", &UtilityManager::backsfx);
    t.Field("Claimsfx", &UtilityManager::Claimsfx);
    t.Field("nextSfx", &UtilityManager::nextSfx);
    t.Field("openpanelSfx", &UtilityManager::openpanelSfx);
    t.Field("powerUpsSfx", &UtilityManager::powerUpsSfx);
    t.Field("LevelWin", &UtilityManager::LevelWin);
    t.Field("LevelFail", &UtilityManager::LevelFail);
});

void UtilityManager::OnEnable() {}
void UtilityManager::playSoundsfx(const Ref<AudioClip>&) {}
void UtilityManager::PlaybgMusic(const Ref<AudioClip>&, float) {}

}  // namespace sj
