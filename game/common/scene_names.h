#pragma once
// The names of the scenes the game loads by name, exactly as the build list writes them.
namespace sj::scenes {

inline constexpr const char* Privacy = "Privacy";
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* GamePlay = "GamePlay";

// The scene-based menus.
inline constexpr const char* TitleMenu = "TitleMenu";
inline constexpr const char* PlayerSelection = "PlayerSelection";
inline constexpr const char* ModeSelecton = "ModeSelecton";
// A track that no build list holds: loading it is refused by the engine with a log line.
inline constexpr const char* FirstFinalTrack_QZT = "FirstFinalTrack_QZT";

}  // namespace sj::scenes
