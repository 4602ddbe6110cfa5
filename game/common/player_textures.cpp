/*
 * Registers the skin record's fields under the names that data refers to them by, as a side effect
 * of initialising a static flag.
 */
#include "game/common/player_textures.h"

#include "platform/core/registry.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace sj {

static const bool registered = RegisterRecord<PlayerTextures>("PlayerTextures", [](auto& r) {
    r.Field("name", &PlayerTextures::name);
    r.Field("Rend", &PlayerTextures::Rend);
    r.Field("matIndx", &PlayerTextures::matIndx);
    r.Field("MatList", &PlayerTextures::MatList);
});

}  // namespace sj
