/*
 * Follows levels of a test play scene from the saved choice to the win. Play starts the scene with
 * a mode, level and animal, BeginPlay takes it past the mission text into the first stage, and the
 * tests then report to the manager directly instead of having an animal eat. EnemyKilled counts
 * towards a Kill stage, while Progressed ends the current stage outright. A later stage comes up
 * behind a fade, so the clock must be stepped before its objects are checked. Progress counts the
 * stages ended, Enemies the kills still needed in this stage, and currentKills those of the whole
 * level.
 */
#include "game/level/game_manager_mine.h"

#include <set>

#include "game/common/pref_keys.h"
#include "game/npc/npc_health_manager.h"
#include "platform/core/engine.h"
#include "platform/packages/minimap.h"
#include "platform/packages/path_follower.h"
#include "platform/packages/typewriter.h"
#include "platform/packages/waypoint_path.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_settings.h"
#include "platform/ui/image.h"
#include "tests/game/level/play_scene.h"

namespace sj::test {
namespace {

using LevelManager = PlaySceneTest;

std::vector<GameObject*> Victims() {
    std::vector<GameObject*> out;
    for (NpcHealthManager* npc : FindObjectsOfType<NpcHealthManager>()) out.push_back(&npc->gameObject());
    return out;
}

TEST_F(LevelManager, OneKillStageOfThreeEndsInTheSuccessPanel) {
    LogCapture log;
    Play(0, 0);
    EXPECT_TRUE(log.HasLine("level01"));
    EXPECT_TRUE(Active("/Modes/Mode0/L0"));
    EXPECT_EQ(Level().CurrentLevelData()->Levelobj.get(), &Object("/Modes/Mode0/L0"));
    EXPECT_EQ(Get<Typewriter>("/Canvas/MissionPanel/TutorialText").message(), "Eat the three fishermen");
    EXPECT_TRUE(Victims().empty()) << "nothing spawns before the player closes the mission text";

    BeginPlay();
    ASSERT_TRUE(Level().HasStarted());
    EXPECT_EQ(Level().Enemies, 3);
    EXPECT_TRUE(Active("/Canvas/Timerbar"));
    // The first three children of the level object, not the fourth and fifth.
    std::set<float> xs;
    for (GameObject* v : Victims()) {
        xs.insert(v->transform().position().x);
        EXPECT_TRUE(v->GetComponent<NpcHealthManager>()->ItemOflevel);
    }
    // The set drops equal positions, so three values mean that three different spawn points were
    // used.
    EXPECT_EQ(xs, (std::set<float>{10, 11, 12}));

    // The reports go straight to the manager and the victims stay where they are; the stage ends
    // by its count, not by who is left in the scene.
    for (int i = 0; i < 3; ++i) Level().EnemyKilled();
    EXPECT_EQ(Level().Progress, 1);
    EXPECT_EQ(TextOf("/Canvas/EnemyBar/Kill"), "3");
    EXPECT_FALSE(Active("/Canvas/Timerbar")) << "the success panel hides the HUD at once";
    // The panel follows the win after a delay, which this step waits out.
    Step(7.1);
    EXPECT_TRUE(Active("/Canvas/SuccessStore"));
}

TEST_F(LevelManager, TheSecondKillStageKeepsTheKillsOfTheFirst) {
    Play(0, 1);
    BeginPlay();
    Step(2.5);  // the opening fade in and out
    EXPECT_FALSE(Active("/Canvas/Fade"));
    Level().EnemyKilled();
    EXPECT_EQ(Level().Progress, 1);
    EXPECT_TRUE(Active("/Canvas/Fade"));
    EXPECT_FALSE(Active("/World/Boat1")) << "the next stage comes up behind the fade";
    // The fade takes about a second to rise and another to fall, so 1.2 seconds is just past full
    // cover, and the 1.5 seconds stepped further down bring it to its end.
    Step(1.2);
    EXPECT_TRUE(Active("/World/Boat1"));
    EXPECT_TRUE(Active("/World/Boat2"));
    EXPECT_EQ(TextOf("/Canvas/EnemyBar/Kill"), "1");
    EXPECT_EQ(TextOf("/Canvas/EnemyBar/TotalKill"), "3") << "one kill so far, of three that end this stage";
    EXPECT_EQ(Level().Enemies, 2);
    Step(1.5);
    EXPECT_FALSE(Active("/Canvas/Fade"));
    Level().EnemyKilled();
    Level().EnemyKilled();
    EXPECT_EQ(Level().Progress, 2);
    // Enemies starts again with each Kill stage, but this total runs on: one kill from the first
    // stage and two from the second.
    EXPECT_EQ(Level().currentKills, 3);
    EXPECT_FALSE(Active("/Canvas/Timerbar"));
}

TEST_F(LevelManager, ReportsThatAreNotKillsOfTheCurrentStageChangeNothing) {
    Play(0, 2);  // a Secure stage, then a Kill stage of one boat
    Level().EnemyKilled();  // before play began
    BeginPlay();
    EXPECT_TRUE(Active("/NPCs"));
    Level().EnemyKilled();  // during the Secure stage: Enemies is 0
    EXPECT_EQ(Level().currentKills, 0);
    EXPECT_EQ(Level().Progress, 0);
    Step(2.5);
    EXPECT_TRUE(Active("/World/Gate"));

    LogCapture log;
    // A Secure stage has no kills to count, so it is ended by this call.
    Level().Progressed();
    EXPECT_TRUE(log.HasLine("prog1"));
    Step(1.2);
    EXPECT_TRUE(Active("/World/Boat3")) << "a marked object of the new stage is left active";
    EXPECT_FALSE(Active("/World/Gate")) << "a marked object of the stage that ended goes with it";
    Level().EnemyKilled();
    EXPECT_EQ(Level().Progress, 2);
    Level().EnemyKilled();  // after the last stage ended
    Level().EnemyKilled();
    // Only the boat counts: one kill, with the reports before play, during the Secure stage and
    // after the end all left out.
    EXPECT_EQ(Level().currentKills, 1);
    EXPECT_EQ(Level().Progress, 2);
}

TEST_F(LevelManager, AKillDuringTheOpeningFadeStillCounts) {
    Play(0, 0);
    BeginPlay();
    Level().EnemyKilled();  // a victim spawned right beside the animal
    Step(2.5);
    // Two are left of three, so nothing that happens during or after the fade may set the count
    // back. TotalKill is the kills made plus those left, 1 + 2.
    EXPECT_EQ(Level().Enemies, 2);
    EXPECT_EQ(TextOf("/Canvas/EnemyBar/TotalKill"), "3");
    Level().EnemyKilled();
    Level().EnemyKilled();
    EXPECT_EQ(Level().Progress, 1);
}

TEST_F(LevelManager, ProgressedOnTheLastStagePutsTheAnimalBackAndWins) {
    Play(0, 0);
    BeginPlay();
    GameObject& animal = *Level().Player;
    // Moves the animal far from its spawn point, so that its return to x 10 and z 20 can be seen.
    animal.transform().SetPosition({40, 0, 40});
    LogCapture log;
    Level().Progressed();
    EXPECT_TRUE(log.HasLine("prog1"));
    EXPECT_TRUE(log.HasLine("proggg1"));
    EXPECT_FLOAT_EQ(animal.transform().position().x, 10);
    EXPECT_FLOAT_EQ(animal.transform().position().z, 20);
    // The level is won: no mission text over the win, whose closing would start it again.
    EXPECT_FALSE(Active("/Canvas/MissionPanel"));
    EXPECT_FALSE(Active("/Canvas/Timerbar"));
    // Holding the last place reports it again: the won level stays won.
    Level().Progressed();
    EXPECT_EQ(log.Count("prog2"), 0);
    EXPECT_EQ(Level().Progress, 1);
    EXPECT_FALSE(Active("/Canvas/MissionPanel"));
    // The repeated report must neither hold back the success panel nor bring the HUD up again.
    Step(7.1);
    EXPECT_TRUE(Active("/Canvas/SuccessStore"));
    EXPECT_FALSE(Active("/Canvas/Timerbar"));
}

TEST_F(LevelManager, LevelLineSpawnPointAndLevelObjectFollowTheSavedChoice) {
    struct Case {
        int mode, level;
        const char* line;
        const char* levelObject;
        float spawnX;
    };
    // In these cases the line is the level's index followed by a 1, whichever the mode: index 0
    // gives level01, 2 gives level21 and 12 gives level121. The spawn points stand at x = 10 plus
    // the index, so level 12 starts at 22.
    for (const Case c : {Case{0, 0, "level01", "/Modes/Mode0/L0", 10}, Case{1, 2, "level21", "/Modes/Mode1/L2", 12},
                         Case{1, 12, "level121", "/Modes/Mode1/L12", 22}}) {
        Restart();
        LogCapture log;
        Play(c.mode, c.level);
        EXPECT_TRUE(log.HasLine(c.line)) << c.line;
        EXPECT_TRUE(Active(c.levelObject)) << c.line;
        EXPECT_FLOAT_EQ(Level().Player->transform().position().x, c.spawnX) << c.line;
    }
}

TEST_F(LevelManager, TheChosenAnimalAloneIsActiveWithTheLevelsDrain) {
    const char* animals[] = {"/Animals/Gator", "/Animals/Croc", "/Animals/Shark"};
    for (int chosen = 0; chosen < 3; ++chosen) {
        Restart();
        // An animal that is not owned is replaced by animal 0, so without this the cases for 1 and
        // 2 would play the Gator.
        Prefs::SetInt(keys::PlayerOwned(chosen), 1);
        Play(0, 0, chosen);
        for (int a = 0; a < 3; ++a) EXPECT_EQ(Active(animals[a]), a == chosen) << chosen;
        EXPECT_EQ(Level().Player.get(), &Object(animals[chosen]));
        EXPECT_FLOAT_EQ(Get<DamageGiver>(animals[chosen]).Deducthealth, 1.5f);
        // The map must follow the animal that was chosen, not one fixed in the scene.
        EXPECT_EQ(FindObjectOfType<Minimap>()->player.get(), &Object(animals[chosen]).transform());
    }
}

TEST_F(LevelManager, PathFollowersGetAnyPathButTheLast) {
    struct Case {
        int paths;
        std::set<std::string> expected;
    };
    // With three paths the last, P2, is left out; a single path is both first and last and must
    // still be given, or the followers would have none.
    for (const Case& c : {Case{3, {"P0", "P1"}}, Case{1, {"P0"}}}) {
        Restart();
        Play(0, 3);
        // The list is cut after the scene starts but before play begins, because the followers
        // spawn and receive their paths when play begins.
        Level().path.resize(c.paths);
        BeginPlay();
        std::set<std::string> seen;
        int followers = 0;
        for (PathFollower* f : FindObjectsOfType<PathFollower>()) {
            ++followers;
            seen.insert(f->path->gameObject().name());
            EXPECT_GE(f->speed, 2.0f);
            EXPECT_LE(f->speed, 7.0f);
            EXPECT_TRUE(f->moveToPath);
        }
        EXPECT_EQ(followers, 12);
        // Followers may share a path, so what is compared is the set of paths used, not how many
        // took each.
        EXPECT_EQ(seen, c.expected) << c.paths << " paths";
    }
}

TEST_F(LevelManager, ControlsTutorialOnlyOnTheFirstLevelTheFirstTimeInARun) {
    Play(0, 0);
    // The panels are closed one press at a time here, without BeginPlay, so that the state between
    // the mission text and the tutorial can be checked.
    Press("/Canvas/MissionPanel/Close");
    Frames(1);
    EXPECT_FALSE(Active("/Canvas/MissionPanel"));
    EXPECT_TRUE(Active("/Canvas/ControlsTutorial"));
    EXPECT_FALSE(Level().HasStarted());
    Press("/Canvas/ControlsTutorial/Close");
    Frames(1);
    EXPECT_TRUE(Level().HasStarted());

    // Played again in the same run: the restart button reloads the scene.
    Hud().RestartButton();
    Frames(2);
    Press("/Canvas/MissionPanel/Close");
    Frames(1);
    // The button reloads the scene but stays in the same run, so closing the mission text now
    // leads straight into play.
    EXPECT_FALSE(Active("/Canvas/ControlsTutorial"));
    EXPECT_TRUE(Level().HasStarted());

    // Another mode never shows it, even in a fresh run.
    Restart();
    Play(1, 0);
    Press("/Canvas/MissionPanel/Close");
    Frames(1);
    EXPECT_FALSE(Active("/Canvas/ControlsTutorial"));
    EXPECT_TRUE(Level().HasStarted());
}

TEST_F(LevelManager, ClosingTheMissionTextAfterProgressedRestartsTheStages) {
    Play(0, 1);
    BeginPlay();
    Step(2.5);
    Level().Progressed();
    EXPECT_EQ(Level().Progress, 1);
    // On a stage that is not the last, Progressed puts the mission text up again, which a stage
    // ended by kills does not need. Closing it starts the level over, so Progress goes from 1 back
    // to 0.
    EXPECT_TRUE(Active("/Canvas/MissionPanel"));
    Press("/Canvas/MissionPanel/Close");
    Frames(1);
    EXPECT_EQ(Level().Progress, 0);
    EXPECT_EQ(Level().Enemies, 1);
    // One victim is from the first start, where it was not killed, and one from the second.
    EXPECT_EQ(Victims().size(), 2u) << "the first stage's victim spawned anew";
}

TEST_F(LevelManager, FadeRisesAndFallsWithGameTime) {
    Play(1, 1);
    BeginPlay();
    Image& fade = Get<Image>("/Canvas/Fade");
    Step(0.5);
    // The alpha climbs by about 1 a second, so half a second gives about 0.5.
    EXPECT_NEAR(fade.color.a, 0.5f, 0.05f);
    Time::SetTimeScale(0);
    // With the time scale at 0 this second adds no game time, and the alpha must stay where it
    // was.
    Step(1);
    EXPECT_NEAR(fade.color.a, 0.5f, 0.05f);
    Time::SetTimeScale(1);
    // This brings the game time to 1.5 seconds: past the peak, with the fade on its way down. The
    // 0.7 after it make 2.2, beyond the end at about 2.
    Step(1);
    EXPECT_TRUE(Active("/Canvas/Fade"));
    EXPECT_LT(fade.color.a, 1.0f);
    Step(0.7);
    EXPECT_FALSE(Active("/Canvas/Fade"));
}

TEST_F(LevelManager, SkyboxSwitchesOnlyToAListedSky) {
    Play(1, 1);
    Level().skyboxOn(1);
    EXPECT_EQ(RenderSettings::skybox.get(), Level().otherskybox[1]);
    LogCapture log;
    // The list has skies 0 and 1, so 2 is the first index past its end and -1 the first before its
    // start. Both must be refused and leave sky 1 in place.
    for (int sky : {2, -1}) Level().skyboxOn(sky);
    EXPECT_TRUE(log.HasLine("sky2"));
    EXPECT_TRUE(log.Contains("otherskybox has no sky 2"));
    EXPECT_EQ(RenderSettings::skybox.get(), Level().otherskybox[1]);
}

// Saved values come from a file the player can edit.
TEST_F(LevelManager, SavedChoicesOutsideTheScenesListsPlayTheNearestEntry) {
    struct Case {
        int mode, level, player;
        const char* line;
        int playedMode, playedLevel, playedPlayer;
    };
    // Modes and levels are clamped: 5 becomes 1, the last mode, 57 becomes 3, the last level of
    // mode 0, and a negative value becomes 0. The animal is not clamped, as the last of the list
    // might not be owned; 9, -2 and the unowned 2 all become 0.
    for (const Case& c : {
             Case{5, 0, 0, "Saved Mode 5 is not a mode of this scene; playing mode 1", 1, 0, 0},
             Case{-3, 0, 0, "Saved Mode -3 is not a mode of this scene; playing mode 0", 0, 0, 0},
             Case{0, 57, 0, "Saved CurrentLevel 57 is not a level of mode 0; playing level 3", 0, 3, 0},
             Case{1, -1, 0, "Saved CurrentLevel -1 is not a level of mode 1; playing level 0", 1, 0, 0},
             // Never an animal not bought: out of the list or not owned, the first animal plays.
             Case{0, 1, 9, "Saved CurrentPlayer 9 is not an animal of Playerlist; playing animal 0", 0, 1, 0},
             Case{0, 1, -2, "Saved CurrentPlayer -2 is not an animal of Playerlist; playing animal 0", 0, 1, 0},
             Case{0, 1, 2, "Saved CurrentPlayer 2 is an animal not owned; playing animal 0", 0, 1, 0},
         }) {
        Restart();
        LogCapture log;
        Play(c.mode, c.level, c.player);
        BeginPlay();
        Step(1);
        int saved = 0;
        // Adds 1 for each line that starts with "Saved ". The sum must be 1, so the correction is
        // logged once and the two values that were in range are not reported.
        for (const std::string& l : log.Lines()) saved += l.starts_with("Saved ");
        EXPECT_EQ(saved, 1) << c.line;
        EXPECT_TRUE(log.HasLine(c.line)) << c.line;
        EXPECT_EQ(Level().currentMode, c.playedMode) << c.line;
        EXPECT_EQ(Level().currentLevel, c.playedLevel) << c.line;
        EXPECT_EQ(Level().CurrentPlayerIndex(), c.playedPlayer) << c.line;
        EXPECT_TRUE(Level().HasStarted()) << c.line;
    }
}

TEST_F(LevelManager, EmptyListsLeaveTheLevelManagerInert) {
    struct Case {
        PlaySceneData data;
        const char* line;
    };
    // Each of the four scenes keeps the default data except for one list, emptied one step further
    // in: modes, levels, stages, and then the animals.
    PlaySceneData noModes;
    noModes.modes = Json::array();
    PlaySceneData noLevels;
    noLevels.modes = Json::array({{{"name", "Empty"}}});
    PlaySceneData noStages;
    noStages.modes = Json::array({{{"name", "Bare"}, {"AllLevels", Json::array({{{"name", "Nothing"}}})}}});
    PlaySceneData noAnimals;
    noAnimals.playerlist = Json::array();
    for (const Case& c : {Case{noModes, "The play scene has no modes; no level is played"},
                          Case{noLevels, "Mode 0 has no levels; no level is played"},
                          Case{noStages, "Level 0 of mode 0 has no stages; no level is played"},
                          Case{noAnimals, "The play scene has no Playerlist; no level is played"}}) {
        Restart();
        LogCapture log;
        Play(0, 0, 0, c.data);
        // The calls that would normally move a level on are all tried here. With nothing to play,
        // each must return without starting the level or reaching into an empty list.
        Press("/Canvas/MissionPanel/Close");
        Level().EnemyKilled();
        Level().Progressed();
        Level().level_caseScenerio();
        Step(1);
        EXPECT_TRUE(log.HasLine(c.line)) << c.line;
        EXPECT_FALSE(Level().HasStarted()) << c.line;
    }
}

}  // namespace
}  // namespace sj::test
