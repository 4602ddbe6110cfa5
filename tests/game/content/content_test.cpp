// What the game adds to the asset registry: every name its scenes and templates use, once.
#include <gtest/gtest.h>

#include "game/content/content.h"
#include "game/content/model_list.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/data/assets.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace sj {
namespace {

// Fills an emptied asset registry with the game's content twice under a log capture, then looks
// assets up by type and name. The registry is shared by the whole program, so the test clears it
// before it starts and again when it ends.
TEST(GameContent, RegistersEveryNameOnce) {
    Assets::Clear();
    LogCapture log;
    RegisterGameContent();
    RegisterGameContent();  // again: nothing new, nothing refused
    // This looks for the word "name" anywhere in the captured log, so the second registration must
    // pass without a message that contains it.
    EXPECT_FALSE(log.Contains("name"));
    for (const GameModel& m : GameModels()) {
        const Mesh* mesh = Assets::Find<Mesh>(m.mesh);
        ASSERT_NE(mesh, nullptr) << m.mesh;
        // The mesh needs one bind pose for each part of the model, a model of a single part
        // included.
        EXPECT_EQ(mesh->bindposes().size(), GameModelData(m.mesh).parts.size()) << m.mesh;
        EXPECT_NE(Assets::Find<Material>(m.skin), nullptr) << m.skin;
    }
    for (const char* mesh : {"Beach", "Coin", "Cube"}) EXPECT_NE(Assets::Find<Mesh>(mesh), nullptr) << mesh;
    for (const char* sprite : {"heart", "clock", "coin", "tooth", "pause", "bolt", "lock", "tick", "cross", "play",
                               "video", "gear", "star", "gift", "eye"})
        EXPECT_NE(Assets::Find<Texture>(sprite), nullptr) << sprite;
    EXPECT_NE(Assets::Find<Material>("Details"), nullptr);
    // These are pointers: the skin must hold the very texture registered as "Scales", not an equal
    // copy.
    EXPECT_EQ(Assets::Find<Material>("Alligator Skin")->mainTexture.get(), Assets::Find<Texture>("Scales"));
    EXPECT_NE(Assets::Find<AudioClip>("bite"), nullptr);
    EXPECT_NE(Assets::Find<AnimationClip>("alligator/idle"), nullptr);
    EXPECT_NE(Assets::Find<AnimatorController>("deer/controller"), nullptr);
    for (const char* controller : {"ui/promotion", "ui/claim"})
        EXPECT_NE(Assets::Find<AnimatorController>(controller), nullptr) << controller;
    EXPECT_NE(Assets::Find<AnimationClip>("ui/coin_burst"), nullptr);
    Assets::Clear();
}

}  // namespace
}  // namespace sj
