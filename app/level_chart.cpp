/*
 * Draws level results as one SVG document, built up as a string from front to back. A first pass
 * over the results finds the scales shared by the panels, a second collects which animals and
 * modes occur, and the panel loop then scans the results again for those of its own pair. Later
 * shapes cover earlier ones, so the order of appending is also the order of the layers.
 */
#include "app/level_chart.h"

#include <algorithm>
#include <cstdio>

namespace sj {
namespace {

// The step from one panel to the next: a plot of 340 by 150 leaves 80 across and 70 down for the
// title, the level numbers and the gap.
constexpr double kPanelW = 420, kPanelH = 220, kMargin = 40, kTop = 60;
constexpr double kPlotW = 340, kPlotH = 150;  // inside a panel, after its axes

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Goes character by character, so the & of an entity just written is not escaped again.
std::string Escape(const std::string& s) {
    std::string out;
    for (const char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// `text` is escaped, but `extra` goes in raw, as attributes.
std::string Text(double x, double y, const std::string& text, const char* extra = "") {
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" " + extra + ">" + Escape(text) + "</text>\n";
}

std::string Rect(double x, double y, double w, double h, const char* style) {
    return "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" + Num(h) + "\" " +
           style + "/>\n";
}

}  // namespace

std::string LevelChartSvg(const std::vector<LevelResult>& results, const std::vector<std::string>& animals,
                          const std::vector<std::string>& modes) {
    // Starting from 1 keeps the divisions below from dividing by zero, even without results. The
    // limits count towards `longest` too, so that a grey bar fits its plot.
    double longest = 1, healthiest = 1;
    int levels = 1;
    for (const LevelResult& r : results) {
        longest = std::max({longest, r.seconds, r.limit});
        healthiest = std::max(healthiest, r.health);
        levels = std::max(levels, r.level + 1);
    }
    // A panel for each animal and mode played: columns and rows in their order.
    std::vector<int> columns, rows;
    for (const LevelResult& r : results) {
        if (std::find(columns.begin(), columns.end(), r.animal) == columns.end()) columns.push_back(r.animal);
        if (std::find(rows.begin(), rows.end(), r.mode) == rows.end()) rows.push_back(r.mode);
    }
    std::sort(columns.begin(), columns.end());
    std::sort(rows.begin(), rows.end());
    const auto name = [](const std::vector<std::string>& names, int i) {
        return i < static_cast<int>(names.size()) ? names[i] : std::to_string(i);
    };
    // One column comes to 460 and is widened to 760; two take 880.
    const double width = std::max(760.0, kMargin + static_cast<double>(columns.size()) * kPanelW);
    const double height = kTop + static_cast<double>(rows.size()) * kPanelH + 20;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width) + "\" height=\"" + Num(height) +
                      "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    svg += Rect(0, 0, width, height, "fill=\"white\"");
    svg += Text(kMargin, 22, "Level report: time to win (bars) against the time limit (grey), health left (red line)",
                "font-size=\"14\" font-weight=\"bold\"");
    svg += Text(kMargin, 40, "seconds 0-" + Num(longest) + ", health 0-" + Num(healthiest) + "; a red cross: not won");
    // Shared by the panels, so a level stands at the same place in each; ten levels give slots of
    // 34.
    const double slot = kPlotW / levels;
    for (std::size_t column = 0; column < columns.size(); ++column)
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const int a = columns[column], m = rows[row];
            const double x0 = kMargin + static_cast<double>(column) * kPanelW + 20;
            const double y0 = kTop + static_cast<double>(row) * kPanelH;
            // SVG's y grows downwards, so a bar of height h starts at base - h.
            const double base = y0 + 20 + kPlotH;
            svg += Text(x0, y0 + 12, name(animals, a) + ": " + name(modes, m), "font-weight=\"bold\"");
            svg += "<line x1=\"" + Num(x0) + "\" y1=\"" + Num(base) + "\" x2=\"" + Num(x0 + kPlotW) + "\" y2=\"" +
                   Num(base) + "\" stroke=\"black\"/>\n";
            std::string health;
            for (const LevelResult& r : results) {
                if (r.animal != a || r.mode != m) continue;
                const double x = x0 + r.level * slot;
                // With `longest` at 120, a limit of 120 is 150 high and a win in 60 seconds 75.
                const double limitH = kPlotH * r.limit / longest, timeH = kPlotH * r.seconds / longest;
                if (r.limit > 0) svg += Rect(x + 2, base - limitH, slot - 4, limitH, "fill=\"#dddddd\"");
                if (r.won) svg += Rect(x + slot * 0.25, base - timeH, slot * 0.5, timeH, "fill=\"#3b7dd8\"");
                else
                    svg += "<path d=\"M" + Num(x + 4) + " " + Num(base - 14) + " l" + Num(slot - 8) + " 12 m0 -12 l-" +
                           Num(slot - 8) + " 12\" stroke=\"#d62828\" stroke-width=\"2\"/>\n";
                svg += Text(x + slot / 2 - 3, base + 13, std::to_string(r.level + 1));
                // Points are joined in the order of `results`, so a panel's levels must come in
                // ascending order for the line to run left to right.
                health += (health.empty() ? "M" : " L") + Num(x + slot / 2) + " " +
                          Num(base - kPlotH * std::max(0.0, r.health) / healthiest);
            }
            if (!health.empty())
                svg += "<path d=\"" + health + "\" fill=\"none\" stroke=\"#d62828\" stroke-width=\"1.5\"/>\n";
        }
    return svg + "</svg>\n";
}

}  // namespace sj
