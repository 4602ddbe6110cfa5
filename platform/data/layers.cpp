/*
 * Keeps one process-wide table of layer names and looks it up in both directions; an empty entry
 * means the layer has no name.
 */
#include "platform/data/layers.h"

#include <array>

namespace sj {
namespace {

// Built on first use, so it also works when called while other statics are being initialised.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(const std::string& name) {
    // Without this, an empty name would match the first unnamed layer, 3.
    if (name.empty()) return -1;
    const auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return "";
    return Names()[static_cast<std::size_t>(layer)];
}

bool Layers::SetName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kCount) return false;
    const int other = NameToLayer(name);
    // Giving a layer its own name again is allowed.
    if (other >= 0 && other != layer) return false;
    Names()[static_cast<std::size_t>(layer)] = name;
    return true;
}

}  // namespace sj
