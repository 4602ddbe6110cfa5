#include "game/util/destroy.h"

#include "platform/audio/audio_source.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {
namespace {

// The component shares its name with the engine's Destroy() function.
using SelfRemoval = class sj::Destroy;

class DestroyTest : public GameTest {};

// A blood splash with or without its own sound: it shrinks at 0.8 s and is gone at 3.5 s.
TEST_F(DestroyTest, ShrinksThenGoesWithOrWithoutASound) {
    for (const bool withSound : {true, false}) {
        SCOPED_TRACE(withSound ? "with sound" : "without sound");
        ObjectJson entry = ObjectJson("Blood").Scale(2, 2, 2);
        if (withSound) entry.With(ComponentJson("AudioSource").Set("clip", {{"asset", "splash"}}).Set("playOnAwake", false));
        Restart();
        LoadScene(SceneJson().Add(entry.With(ComponentJson("Destroy"))).Text());
        GameObject& blood = Object("/Blood");
        SelfRemoval& d = *blood.GetComponent<SelfRemoval>();
        EXPECT_EQ(bool(d.source), withSound);
        if (withSound) {
            EXPECT_TRUE(d.source->isPlaying());  // started when created
        }

        Step(0.78);
        EXPECT_FLOAT_EQ(blood.transform().localScale().x, 2);
        Step(0.06);
        EXPECT_FLOAT_EQ(blood.transform().localScale().x, 0.7f);
        EXPECT_FLOAT_EQ(blood.transform().localScale().z, 0.7f);
        Step(2.62);  // 3.46 s
        EXPECT_NE(Find("/Blood"), nullptr);
        Step(0.08);
        EXPECT_EQ(Find("/Blood"), nullptr);
    }
}

// NPC deaths add it to the blood they spray, at run time.
TEST_F(DestroyTest, AddedAtRunTimeCountsFromItsFirstFrame) {
    LoadScene(R"({ "objects": [ { "name": "Ground" } ] })");
    Step(1);
    GameObject& blood = GameObject::Create("Blood");
    blood.AddComponent<SelfRemoval>();
    Step(3.46);
    EXPECT_FLOAT_EQ(blood.transform().localScale().y, 0.7f);
    EXPECT_NE(Find("/Blood"), nullptr);
    Step(0.08);
    EXPECT_EQ(Find("/Blood"), nullptr);
}

}  // namespace
}  // namespace sj::test
