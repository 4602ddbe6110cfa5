#pragma once
// One problem found while reading scene data, and how it is printed:
//   assets/scenes/Privacy.json:12:7: /Canvas/PrivacyPanel: PrivacyPolicy.loadTime: expected a number, got text
#include <string>
#include <vector>

namespace sj {

struct LoadError {
    std::string file;
    int line = 0, column = 0;  // 0 when the problem is the file as a whole
    std::string object;        // the object's path in its file, when there is one
    std::string field;         // "PrivacyPolicy.loadTime", "tag", "modes[0].AllLevels[1].name"
    std::string message;

    std::string ToString() const;
    bool operator==(const LoadError&) const = default;
};

// One line per error.
std::string FormatErrors(const std::vector<LoadError>& errors);

}  // namespace sj
