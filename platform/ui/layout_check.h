#pragma once
// A screen as a player's fingers and eyes meet it, checked against the rules every shape of
// screen keeps:
//   - every control a finger can reach (a button, slider, stick or hold button that is active,
//     interactable and not wholly covered) lies wholly on the screen;
//   - no two such controls overlap (a surface such as a touch pad may lie under controls);
//   - every text shown fits its rectangle at the size it shrinks to, and lies on the screen.
// Each problem names the screen, the element and the rule it breaks.
#include <string>
#include <vector>

namespace sj {

class TextMeasure;

struct LayoutProblem {
    std::string screen, element, what;
    std::string Line() const { return screen + ": " + element + " " + what; }
};

std::vector<LayoutProblem> CheckLayout(const std::string& screen, const TextMeasure& measure);

}  // namespace sj
