/*
 * Checks what a trigger zone does when the player's animal arrives, above all at a finish.
 * FinishWorld supplies a running level manager with a stage of three targets, and Load closes the
 * mission text so that the kill count and the HUD are live. MoveTo then brings the animal into the
 * zone; particles and the kill report come with the contact, while the HUD is cleared about a
 * second later.
 */
#include "game/level/trigger_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/ui_manager.h"
#include "tests/game/level/trigger_scene.h"

namespace sj::test {
namespace {

// A level of one Kill stage of three targets that the animal plays, its HUD, and a zone at
// (0, 20) tagged `tag` with two particle effects.
std::vector<ObjectJson> FinishWorld(const std::string& tag = "Finish") {
    const Json stage = {{"type", "Kill"},
                        {"AsociatedObjects", Json::array({{{"AObject", "/T1"}}, {{"AObject", "/T2"}}, {{"AObject", "/T3"}}})}};
    const Json level = {{"name", "Run"}, {"MissionStatement", "Reach the dock"}, {"All", Json::array({stage})}};
    const Json mode = {{"name", "Story"}, {"AllLevels", Json::array({level})}};
    return {ObjectJson("Manager").With(ComponentJson("GameManager_Mine").Set("Playerlist", Json::array({"/Gator"}))
                                           .Set("modes", Json::array({mode}))),
            ObjectJson("T1").Active(false), ObjectJson("T2").Active(false), ObjectJson("T3").Active(false),
            ObjectJson("Hud").With(ComponentJson("UiManager").Set("Timerbar", "/Timerbar").Set("Pause", "/PauseBtn")),
            ObjectJson("Timerbar").Active(false), ObjectJson("PauseBtn").Active(false),
            ObjectJson("Sparks").Active(false), ObjectJson("Flags").Active(false),
            Volume("Zone", tag, 0, 20, 6, {ComponentJson("TriggerEvents").Set("Particles", {"/Sparks", nullptr, "/Flags"})})};
}

class TriggerEventsTest : public TriggerSceneTest {
protected:
    void Load(const std::string& tag = "Finish") {
        // The scene is put together here instead of with TriggerScene, whose level manager is
        // disabled; these tests need one that runs, because they read its Enemies and
        // currentKills.
        LoadScene(SceneJson().Add(TriggerAnimal()).Add(FinishWorld(tag)).Text());
        Frames(1);
        Manager().CloseAllTutorials();  // the mission text closed: play begins
        Frames(1);
    }
    GameManager_Mine& Manager() { return Get<GameManager_Mine>("/Manager"); }
    TriggerEvents& Zone() { return Get<TriggerEvents>("/Zone"); }
};

TEST_F(TriggerEventsTest, TheFinishLightsItsParticlesCountsAKillAndClearsTheHud) {
    Load();
    ASSERT_TRUE(Active("/Timerbar"));
    ASSERT_EQ(Manager().Enemies, 3);
    MoveTo(0, 20);
    EXPECT_EQ(Zone().Player.get(), &Object("/Gator"));
    EXPECT_TRUE(Active("/Sparks"));
    // The zone's particle list has a null between its two effects. Flags lighting up shows that an
    // empty entry is passed over and does not end the loop.
    EXPECT_TRUE(Active("/Flags"));
    EXPECT_EQ(Manager().Enemies, 2);
    EXPECT_EQ(Manager().currentKills, 1);
    // The HUD goes between 0.9 and 1.1 s after the arrival, so the bar has to be seen once before
    // that delay ends and once after.
    Step(0.9);
    EXPECT_TRUE(Active("/Timerbar"));
    Step(0.2);
    EXPECT_FALSE(Active("/Timerbar"));
    EXPECT_FALSE(Active("/PauseBtn"));

    // The zone reaches from z 17 to 23, so going back to 0 ends the contact and the return starts
    // a new one: Enemies goes 3, 2, 1.
    MoveTo(0, 0);
    MoveTo(0, 20);
    EXPECT_EQ(Manager().Enemies, 1) << "each arrival is a kill report of its own";
    EXPECT_EQ(Manager().currentKills, 2);
}

TEST_F(TriggerEventsTest, OnlyThePlayerCountsAndOnlyAtAFinish) {
    struct Case {
        const char* name;
        const char* zoneTag;
        const char* animalTag;
        bool remembered;
    };
    // The zone's tag and the toucher's tag are judged apart. A zone that is no finish still
    // remembers the player but does nothing more; an animal that is not tagged Player is not even
    // remembered.
    const Case table[] = {
        {"a zone that is no finish", "Untagged", "Player", true},
        {"the animal while tagged Untagged", "Finish", "Untagged", false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Restart();
        Load(c.zoneTag);
        Object("/Gator").SetTag(c.animalTag);
        MoveTo(0, 20);
        // This waits past the one second delay, so a HUD clearing started by mistake would show up
        // below.
        Step(1.1);
        EXPECT_EQ(Zone().Player.get() == &Object("/Gator"), c.remembered);
        EXPECT_FALSE(Active("/Sparks"));
        EXPECT_EQ(Manager().Enemies, 3);
        EXPECT_TRUE(Active("/Timerbar"));
    }
}

}  // namespace
}  // namespace sj::test
