#pragma once
// The shapes of screen the game is laid out for: a tall phone held upright, the 16:9 desktop, a
// wide phone on its side, a 4:3 tablet and a 21:9 monitor; and the font the layout check
// measures texts with (the renderer's own).
#include <ostream>
#include <string>

namespace sj {
class Engine;
class TextMeasure;
}  // namespace sj

namespace sj::test {

struct ScreenShape {
    int width, height;
};

inline void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

inline constexpr ScreenShape kScreenShapes[] = {{720, 1280}, {1280, 720}, {2400, 1080}, {1024, 768}, {2560, 1080}};

std::string ShapeName(const ScreenShape& shape);  // "720x1280"
void SetScreen(Engine& engine, const ScreenShape& shape);
// The system's font, loaded once (the test fails when there is none).
const TextMeasure& LayoutFont();

}  // namespace sj::test
