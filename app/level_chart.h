#pragma once
// The level report as a picture (`--level-report --chart FILE.svg`): one panel per mode and
// animal, a bar per level for the game time it took to win beside the level's time limit, and
// the health left as a line over them; a level not won shows a red cross. What a level designer
// reads the difficulty curve from.
#include <string>
#include <vector>

namespace sj {

struct LevelResult {
    int animal = 0, mode = 0, level = 0;
    bool won = false;
    double seconds = 0;  // to win
    double limit = 0;    // the countdown's time limit; 0 when unknown
    double health = 0;   // left at the end
};

// An SVG document; `animals` and `modes` name the panels' rows and columns.
std::string LevelChartSvg(const std::vector<LevelResult>& results, const std::vector<std::string>& animals,
                          const std::vector<std::string>& modes);

}  // namespace sj
