#pragma once
// The names of the scenes the game loads by name, exactly as the build list writes them.
namespace sj::scenes {

inline constexpr const char* Privacy = "Privacy";
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* GamePlay = "GamePlay";

}  // namespace sj::scenes
