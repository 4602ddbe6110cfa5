/*
 * Defines the named colours as compile-time constants, each built by Hex from a six-digit value
 * and an optional alpha. Models bake them into their meshes, the painted pictures blend them pixel
 * by pixel, and the showcase uses them for its interface. Being inline, they can be included in
 * many source files and still have one definition. Constants with equal values are independent, so
 * changing one leaves the others alone.
 */
#pragma once
// The game's colours: warm sand, saturated greens, turquoise water, a few strong accents.
// Models and scenes take their colours from here so that everything sits together.
#include "platform/core/math.h"

namespace sj::Palette {

// Alpha is passed separately and is opaque by default. It must stay constexpr, and be declared
// ahead of the constants, because they are all initialised through it.
constexpr Color Hex(unsigned rgb, float a = 1.0f) { return Color::FromHex(rgb, a); }

// Ground
inline constexpr Color Sand = Hex(0xF2D59A);
inline constexpr Color WetSand = Hex(0xD9B77A);
inline constexpr Color Grass = Hex(0x86C95A);
inline constexpr Color GrassDark = Hex(0x5FA845);
inline constexpr Color Rock = Hex(0x9AA0A6);
// The shaded half of a pair: RockModel gives Rock to faces turned upwards and this one to the
// rest, so the two should stay close in hue.
inline constexpr Color RockDark = Hex(0x74797F);
inline constexpr Color Mud = Hex(0x8A6A48);
inline constexpr Color MudDark = Hex(0x4E3F2C);
inline constexpr Color SwampMoss = Hex(0x56683A);
inline constexpr Color SwampGrass = Hex(0x6E7F3E);
// Water and sky
inline constexpr Color WaterShallow = Hex(0x49D6C8);
// Used where the beach picture's water gets deep. The showcase's water surface has its own literal
// colours, so a change here does not reach it.
inline constexpr Color WaterDeep = Hex(0x1777A8);
inline constexpr Color Foam = Hex(0xF4FBFF);
inline constexpr Color SkyTop = Hex(0x3E8EDE);
inline constexpr Color SkyHorizon = Hex(0xBFE6F5);
// Plants and wood
inline constexpr Color Leaf = Hex(0x3FAE4A);
inline constexpr Color LeafDark = Hex(0x2B8A3E);
inline constexpr Color Trunk = Hex(0xA77A4D);
// Also colours the palm's nuts and the palm silhouettes in the beach picture.
inline constexpr Color TrunkDark = Hex(0x7E5A37);
inline constexpr Color Wood = Hex(0xB9844F);
inline constexpr Color WoodDark = Hex(0x7A5230);
inline constexpr Color Cypress = Hex(0x6B5B4A);
// Serves the cypress roots and knees as well as the tree silhouettes in the swamp picture.
inline constexpr Color CypressDark = Hex(0x4A3E33);
inline constexpr Color CypressLeaf = Hex(0x4F6B2E);
inline constexpr Color CypressLeafDark = Hex(0x3B5424);
inline constexpr Color HangingMoss = Hex(0x8E9A78);
inline constexpr Color Reed = Hex(0x8FA24A);
inline constexpr Color ReedDark = Hex(0x6A7C34);
inline constexpr Color Cattail = Hex(0x5C3B24);
inline constexpr Color Thatch = Hex(0xE0B561);
// Creatures
inline constexpr Color Gator = Hex(0x4F8A35);
inline constexpr Color GatorDark = Hex(0x35662A);
inline constexpr Color GatorBelly = Hex(0xCFDB8C);
inline constexpr Color Mouth = Hex(0xD9525E);
inline constexpr Color Tooth = Hex(0xFFF8E6);
inline constexpr Color Eye = Hex(0xFFD93B);
inline constexpr Color Pupil = Hex(0x1D1A18);
inline constexpr Color Deer = Hex(0xC07A3E);
inline constexpr Color DeerLight = Hex(0xF1D9B5);
inline constexpr Color Antler = Hex(0xE8DCC0);
inline constexpr Color Boar = Hex(0x6B4A3A);
inline constexpr Color BoarDark = Hex(0x4A3228);
inline constexpr Color Snout = Hex(0xD99A8C);
inline constexpr Color Hoof = Hex(0x2E2623);
// People
inline constexpr Color SkinLight = Hex(0xF3C9A0);
inline constexpr Color SkinMid = Hex(0xD39A6A);
inline constexpr Color SkinDark = Hex(0x8D5A3B);
inline constexpr Color HairDark = Hex(0x3A2A22);
inline constexpr Color HairBlond = Hex(0xE8C66A);
inline constexpr Color ShirtRed = Hex(0xE8505B);
inline constexpr Color ShirtBlue = Hex(0x3D7DD8);
inline constexpr Color ShirtYellow = Hex(0xF7C544);
inline constexpr Color ShirtWhite = Hex(0xF4F1EA);
inline constexpr Color Shorts = Hex(0x35507A);
inline constexpr Color ShortsKhaki = Hex(0xB59A6A);
// Boats and accents
inline constexpr Color BoatHull = Hex(0xF4F1EA);
// Shared by the hull's stripe and the band on the motor, which keeps them matching.
inline constexpr Color BoatStripe = Hex(0xE8505B);
inline constexpr Color BoatInside = Hex(0x9C7A55);
inline constexpr Color Metal = Hex(0x4C5560);
// Interface
inline constexpr Color UiPanel = Hex(0x1F2A36, 0.78f);
inline constexpr Color UiButton = Hex(0xF7A531);
inline constexpr Color UiButtonDark = Hex(0xC9791A);
inline constexpr Color UiHealth = Hex(0x5BD35B);
// Lies behind both the HUD's health bar and the bars above creatures, and shows wherever the fill
// has run out.
inline constexpr Color UiHealthBack = Hex(0x3A1E1E, 0.85f);
inline constexpr Color UiTextColor = Hex(0xFFFFFF);
inline constexpr Color UiAccent = Hex(0x49D6C8);

}  // namespace sj::Palette
