/*
 * Prints a load problem as one line, leaving out the position, object or field when it has none,
 * and joins several with newlines but no trailing one.
 */
#include "platform/data/load_error.h"

namespace sj {

std::string LoadError::ToString() const {
    std::string s = file;
    if (line > 0) s += ":" + std::to_string(line) + ":" + std::to_string(column);
    s += ": ";
    if (!object.empty()) s += object + ": ";
    if (!field.empty()) s += field + ": ";
    return s + message;
}

std::string FormatErrors(const std::vector<LoadError>& errors) {
    std::string out;
    for (const LoadError& e : errors) {
        if (!out.empty()) out += '\n';
        out += e.ToString();
    }
    return out;
}

}  // namespace sj
