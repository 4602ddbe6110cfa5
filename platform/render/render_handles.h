#pragma once
// Handles to what the GPU renderer holds: a mesh or a texture uploaded once and drawn by id.
// The value 0 is "none" (for a texture: plain white).
#include <cstdint>

namespace sj {

struct MeshId {
    uint32_t value = 0;
    constexpr bool valid() const { return value != 0; }
    constexpr bool operator==(const MeshId&) const = default;
};

struct TextureId {
    uint32_t value = 0;
    constexpr bool valid() const { return value != 0; }
    constexpr bool operator==(const TextureId&) const = default;
};

}  // namespace sj
