#pragma once
// The one layout of our scene, template and build-list files, so that a person can read them and
// a diff shows what changed:
//   - two spaces a level; an object one key a line, an array one item a line;
//   - an array of numbers (a vector, a colour) always on one line: "position": [1.8, 2.9, -11];
//   - any other array or object on one line when it holds only numbers, texts, true, false, null
//     and arrays of numbers, and that line is at most 72 characters: {"asset": "Boat"},
//     ["Hull", "Hull/Motor"], "transform": {"position": [0, 0, 12]};
//   - [] and {} when empty; the file ends with a line break.
// Numbers, texts (with their escapes) and keys are kept exactly as written, keys in their order.
#include <string>
#include <string_view>

namespace sj {

// False when the text is not strict JSON, with "LINE:COLUMN: what is wrong" in `error`.
bool FormatSceneJson(std::string_view text, std::string& out, std::string& error);

}  // namespace sj
