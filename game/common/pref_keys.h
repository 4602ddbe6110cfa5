#pragma once
// Every key of the saved progress, by its exact text, so that a typo is a compile error.
// Built keys are a prefix followed by a decimal number: UnlockedLevels + 0 is "UnlockedLevels0".
#include <string>

namespace sj::keys {

// The menu panel flow and the play scene.
inline constexpr const char* Mode = "Mode";
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* CurrentPlayer = "CurrentPlayer";
inline constexpr const char* Cash = "Cash";
inline constexpr const char* Level = "Level";
inline constexpr const char* CurrentDay = "CurrentDay";
inline constexpr const char* SysString = "sysString";
inline constexpr const char* FirstTimeClaim = "FirstTimeClaim";
inline constexpr const char* PolicyAgreed = "PolicyAgreed";
inline constexpr const char* Music = "Music";
inline constexpr const char* Sounds = "Sounds";
// The quality preset chosen in the settings panel (an index of the presets); absent: the default.
inline constexpr const char* Quality = "Quality";

// The scene-based menus. "TotalEarning" was their own coin balance; both front ends now spend
// "Cash", and a balance saved under it is folded into "Cash" at start (coin_balance.h).
inline constexpr const char* TotalEarning = "TotalEarning";
inline constexpr const char* Player = "Player";
// The bare prefixes, which the level grid also reads (and logs) as keys of their own.
inline constexpr const char* UnlockedLevelPrefix = "UnlockedLevel";
inline constexpr const char* UnlockModePrefix = "UnlockMode";

// Built keys.
inline std::string UnlockedLevels(int mode) { return "UnlockedLevels" + std::to_string(mode); }
inline std::string UnlockMode(int mode) { return "UnlockMode" + std::to_string(mode); }
inline std::string PlayerOwned(int animal) { return "Player" + std::to_string(animal); }
inline std::string PlayerColor(int animal, int colour) {
    return "Player" + std::to_string(animal) + "Color" + std::to_string(colour);
}
inline std::string Materials(int animal) { return "Materials" + std::to_string(animal); }
inline std::string UnlockedLevel(int mode) { return "UnlockedLevel" + std::to_string(mode); }

}  // namespace sj::keys
