/*
 * Holds the table of named skies and looks entries up in it by name.
 */
#include "platform/render/sky.h"

namespace sj {

// The table is built on the first call and kept for the life of the program, so pointers handed
// out by FindSky stay valid.
const std::vector<NamedSky>& SkyPresets() {
    constexpr auto Hex = [](unsigned rgb) { return Color::FromHex(rgb); };
    static const std::vector<NamedSky> skies = {
        {"Day", {Hex(0x2F7FD6), Hex(0xBDE8F7), Hex(0x9FC7C2), Hex(0xFFF6D8), 2.5f, 0.35f, 0.35f, Hex(0xFFFFFF)}},
        {"Sunset", {Hex(0x3A4C9A), Hex(0xFFB36B), Hex(0x8A5F6E), Hex(0xFFE1A0), 4.0f, 0.8f, 0.3f, Hex(0xFFC7A8)}},
        {"Dusk", {Hex(0x1C2457), Hex(0xC0718E), Hex(0x3C3350), Hex(0xFFD1B0), 3.0f, 0.5f, 0.2f, Hex(0xB98BAA)}},
        {"Overcast", {Hex(0x8797A6), Hex(0xD5DCE1), Hex(0x8E9A9E), Hex(0xF4F4F0), 0.0f, 0.1f, 0.85f, Hex(0xE6EAED)}},
        {"Night", {Hex(0x050A1E), Hex(0x1D2B4F), Hex(0x0B1226), Hex(0xDDE6FF), 2.0f, 0.2f, 0.1f, Hex(0x2A3A5E)}},
    };
    return skies;
}

const SkyGradient* FindSky(std::string_view name) {
    // The match is exact and case-sensitive: "Night" is found, "night" gives nullptr.
    for (const NamedSky& s : SkyPresets())
        if (s.name == name) return &s.sky;
    return nullptr;
}

}  // namespace sj
