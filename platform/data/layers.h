#pragma once
// Names of the 32 object layers, so that scene data can say "UI" instead of 5. The usual ones are
// named from the start; a module may name more before scenes are read.
#include <string>

namespace sj {

class Layers {
public:
    static constexpr int kCount = 32;
    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);  // "" when unnamed or out of range
    // False (and nothing changes) for a layer outside 0..31 or a name another layer already has.
    static bool SetName(int layer, const std::string& name);
};

}  // namespace sj
