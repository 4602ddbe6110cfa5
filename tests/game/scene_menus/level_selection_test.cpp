/*
 * Exercises the level grid against a scene generated as JSON. GridScene lays out the buttons,
 * notice and loading screen, LevelGridTest loads that scene beside a few empty ones, and the tests
 * then press buttons or call the component directly. Results are read back from saved prefs,
 * active children, scene names and log lines. Saved progress is the input, so every test that
 * needs particular progress writes its prefs before Boot. Prefs outlive a second Boot, and Fresh
 * wipes them between the cases of a table.
 */
#include "game/scene_menus/level_selection.h"

#include <string>
#include <vector>

#include "game/scene_menus/async_loading.h"
#include "menus_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/packages/pulse_tween.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

using namespace menus;

// The name carries the zero-based level index, so L(7) is "L7", the button whose binding passes 7
// to LoadLevel.
std::string L(int i) { return "L" + std::to_string(i); }

// Fifteen level buttons in three rows of five, each with its pulse (off) and the three
// children the grid uses (all hidden), the grid's own buttons, the notice and a loading screen.
std::string GridScene(const Json& extra = Json::object()) {
    std::vector<ObjectJson> canvas;
    Json holder = Json::array();
    for (int i = 0; i < 15; ++i) {
        // Column is i % 5 and row is i / 5: level 7 lands in column 2, row 1, at x = -400 + 400 =
        // 0 and y = 280 - 80 = 200. Steps of 200 and 80 leave gaps between the 120x60 buttons, so
        // a press reaches just one. The children's order gives them indices 0, 1 and 2.
        canvas.push_back(Btn(L(i), -400 + 200 * (i % 5), 280 - 80 * (i / 5), "/Grid", "LevelSelection", "LoadLevel", i,
                             {ComponentJson("PulseTween").Set("enabled", false)},
                             {Plain("Open", false), Plain("Stars", false), Plain("Next", false)}));
        // Paths go in by level index, so entry i of levelsHolder is the button of level i.
        holder.push_back("/Canvas/" + L(i));
    }
    const auto to = [](const std::string& name, int x, const std::string& op) {
        return Btn(name, x, -100, "/Grid", "LevelSelection", op);
    };
    for (ObjectJson o : {to("Play", -300, "Play"), to("Back", -100, "backbtn"), to("Free", 100, "Freecash"),
                         to("Unlock", 300, "UnlockNextLevel"), Plain("Notice", false), TextAt("NoticeText", -300),
                         TextAt("Coins", 300)})
        canvas.push_back(o);
    // The loading screen starts inactive; the Play test expects the press itself to switch it on.
    canvas.push_back(ObjectJson("Loading").Layer("UI").Active(false)
                         .With(ComponentJson("RectTransform"))
                         .With(ComponentJson("Async_Loading").Set("loadingSlider", "Bar").Set("loadingText", "Percent"))
                         .Children({Plain("Bar", true, {ComponentJson("Image")}), TextAt("Percent")}));
    ComponentJson grid("LevelSelection");
    grid.Set("loading", "/Canvas/Loading").Set("ModeUnlocked", "/Canvas/Notice").Set("ModeText", "/Canvas/NoticeText")
        .Set("TotalEarning", "/Canvas/Coins").Set("MUSIC", "/Music").Set("SoundSource", "/Effects").Set("levelsHolder", holder);
    // Lets a test add fields to the grid component, as the Play test does with InfiniteMode.
    for (const auto& [field, value] : extra.items()) grid.Set(field, value);
    return SceneJson()
        .Add(Canvas(canvas))
        .Add(ObjectJson("Music").With(ComponentJson("AudioSource")))
        .Add(ObjectJson("Effects").With(ComponentJson("AudioSource")))
        .Add(ObjectJson("Grid").With(grid))
        .Text();
}

class LevelGridTest : public GameTest {
protected:
    // The three empty scenes are there as places to land when a test leaves the grid. Calling Boot
    // again within a test counts as the next visit, with the prefs kept.
    void Boot(const Json& extra = Json::object()) {
        LoadScenes({{"Grid", GridScene(extra)}, {"ModeSelecton", kEmpty}, {"GamePlay", kEmpty}, {"Stealth", kEmpty}});
        Frames(1);
    }
    // A new run on fresh saved progress, for each case of a table.
    void Fresh() {
        Prefs::Close();
        Restart();
    }
    LevelSelection& Grid() { return Get<LevelSelection>("/Grid"); }
    bool Interactable(int i) { return Get<Button>("/Canvas/" + L(i)).interactable; }
    bool Shown(int i, const char* child) { return Active("/Canvas/" + L(i) + "/" + child); }
    bool Pulsing(int i) { return Get<PulseTween>("/Canvas/" + L(i)).enabled(); }
    // Which levels are open ("0-3"), and where the next-level marker is (-1: none).
    std::string OpenLevels() {
        // last holds the highest open index so far, and each open level must directly follow it.
        // If 0, 1 and 3 were open, then at 3 last would be 1 instead of 2 and the gap would be
        // reported. The loop also requires the Open child to agree with the button's interactable
        // flag.
        int last = -1;
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(Interactable(i), Shown(i, "Open")) << i;
            if (Interactable(i)) {
                EXPECT_EQ(last, i - 1) << "open levels have a gap before " << i;
                last = i;
            }
        }
        return last < 0 ? "none" : "0-" + std::to_string(last);
    }
    // Scans upward, so if several Next children were shown the highest index would be returned.
    int Marker() {
        int at = -1;
        for (int i = 0; i < 15; ++i)
            if (Shown(i, "Next")) at = i;
        return at;
    }
};

// The mode picks which saved level counts: Case{2, 9, 3, 7} reads the 7 of mode 2, opens 0-7 and
// marks 8. At 14 there is no later level, so no marker is shown. Out-of-range values are clamped:
// mode 7 becomes 2, whose saved 2 opens 0-2 and marks 3.
TEST_F(LevelGridTest, OpensTheSavedLevelsOfTheSavedModeAndMarksTheNextOne) {
    struct Case {
        int mode, saved0, saved1, saved2;
        const char* open;
        int marker;
        const char* warning;  // "" for none
    };
    for (const Case c : {
             Case{0, 0, 0, 0, "0-0", 1, ""},
             Case{0, 5, 0, 0, "0-5", 6, ""},
             Case{0, 13, 0, 0, "0-13", 14, ""},
             Case{0, 14, 0, 0, "0-14", -1, ""},
             Case{1, 9, 3, 0, "0-3", 4, ""},
             Case{2, 9, 3, 7, "0-7", 8, ""},
             // Out of range: the nearest valid value, said once.
             Case{0, 40, 0, 0, "0-14", -1, "Saved UnlockedLevel0 40 is outside 0..14: taken as 14"},
             Case{0, -3, 0, 0, "0-0", 1, "Saved UnlockedLevel0 -3 is outside 0..14: taken as 0"},
             Case{7, 0, 0, 2, "0-2", 3, "Saved Mode 7 is outside 0..2: taken as 2"},
             Case{-1, 4, 0, 0, "0-4", 5, "Saved Mode -1 is outside 0..2: taken as 0"},
         }) {
        // Has to come before the prefs are set, since it starts the case on an empty store.
        Fresh();
        Prefs::SetInt("Mode", c.mode);
        Prefs::SetInt("UnlockedLevel0", c.saved0);
        Prefs::SetInt("UnlockedLevel1", c.saved1);
        Prefs::SetInt("UnlockedLevel2", c.saved2);
        // Created before Boot because the clamping warnings are logged while the grid starts.
        LogCapture log;
        Boot();
        const std::string what = "mode " + std::to_string(c.mode) + " saved " + std::to_string(c.saved0);
        EXPECT_EQ(OpenLevels(), c.open) << what;
        EXPECT_EQ(Marker(), c.marker) << what;
        EXPECT_FALSE(Shown(0, "Stars")) << what;  // child 1 is the scene's own
        int warnings = 0;
        // rfind with position 0 matches just at the start of the line, so this counts lines
        // beginning with "Saved ". Requiring exactly one catches a warning that is repeated.
        for (const std::string& line : log.Lines()) warnings += line.rfind("Saved ", 0) == 0;
        EXPECT_EQ(warnings, *c.warning ? 1 : 0) << what;
        if (*c.warning) {
            EXPECT_TRUE(log.HasLine(c.warning)) << what;
        }
    }
}

TEST_F(LevelGridTest, AFirstVisitWritesLevelZeroOpenAndLogsWhatItRead) {
    Prefs::SetInt("UnlockedLevel", 6);  // the bare key is only logged
    Prefs::SetFloat("Music", 0.3f);
    Prefs::SetFloat("Sounds", 0.6f);
    LogCapture log;
    Boot();
    // The fallback of -1 tells a written 0 from a missing key; a fallback of 0 would pass either
    // way.
    EXPECT_EQ(Prefs::GetInt("UnlockedLevel0", -1), 0);
    EXPECT_EQ(Grid().unlockLevelNum, 0);
    EXPECT_TRUE(log.HasLine("UnlockedLevel :6"));
    EXPECT_TRUE(log.HasLine("Mode :0"));
    EXPECT_TRUE(log.HasLine("UnlockedLevel :6Mode :0"));
    // This 0 comes from the mode's own key, unlike the 6 above, which is the bare key's value.
    EXPECT_TRUE(log.HasLine("UnlockedLevel :0"));
    EXPECT_EQ(LevelSelection::instance.get().get(), &Grid());
    EXPECT_EQ(host().sleepTimeout, Screen::NeverSleep);
    EXPECT_FLOAT_EQ(Get<AudioSource>("/Music").volume(), 0.3f);
    EXPECT_FLOAT_EQ(Get<AudioSource>("/Effects").volume(), 0.6f);
    // The scene sets neither field, so these are the component's own defaults.
    EXPECT_EQ(Grid().MegaRampMode, "GamePlay");
    EXPECT_EQ(Grid().InfiniteMode, "GamePlay");
}

TEST_F(LevelGridTest, TheHighlightFollowsEveryTapButOnlyAnOpenLevelIsChosen) {
    Prefs::SetInt("UnlockedLevel0", 2);
    Prefs::SetInt("Level", 1);
    Boot();
    LogCapture log;
    struct Case {
        int tap, level;
    };
    // Levels 0 to 2 are open and level 1 is already chosen. Tapping 7 moves the pulse but leaves
    // the choice at 1; 2 is taken; 3 is locked, so the choice stays 2; 0 is taken. Each row builds
    // on the one before it.
    for (const Case c : {Case{7, 1}, Case{2, 2}, Case{3, 2}, Case{0, 0}}) {
        // A locked button takes no finger; its call comes from the scene's own binding.
        if (Interactable(c.tap)) ASSERT_TRUE(Press("/Canvas/" + L(c.tap)));
        else Grid().LoadLevel(c.tap);
        EXPECT_EQ(PrefInt("Level"), c.level) << c.tap;
        for (int i = 0; i < 15; ++i) EXPECT_EQ(Pulsing(i), i == c.tap) << c.tap << " " << i;
    }
    EXPECT_TRUE(log.HasLine("Level :2"));
    EXPECT_TRUE(log.HasLine("Level :0"));
    // The last valid index is 14, so 15 is the first one past the end. The pulse stays on level 0,
    // the last tap of the table.
    Grid().LoadLevel(15);  // no such button: said, and nothing changes
    EXPECT_TRUE(log.HasLine("LevelSelection has no level button 15"));
    EXPECT_TRUE(Pulsing(0));
}

// Mode 1 is used so that the raised key, UnlockedLevel1, can be told from mode 0's, which must
// stay 0.
TEST_F(LevelGridTest, UnlockNextLevelOpensOneMoreAndRebuildsTheGrid) {
    Prefs::SetInt("Mode", 1);
    Prefs::SetInt("UnlockedLevel1", 3);
    Boot();
    ASSERT_TRUE(Press("/Canvas/Unlock"));
    EXPECT_EQ(PrefInt("UnlockedLevel1"), 4);
    EXPECT_EQ(PrefInt("UnlockedLevel0"), 0);
    // Gives the reload time to finish, so the checks below read the rebuilt grid and not the old
    // one.
    Frames(2);
    EXPECT_EQ(SceneName(), "Grid");
    EXPECT_EQ(OpenLevels(), "0-4");
    EXPECT_EQ(Marker(), 5);
    EXPECT_EQ(Grid().unlockLevelNum, 4);
}

TEST_F(LevelGridTest, WithEveryLevelOpenUnlockNextLevelDoesNothing) {
    Prefs::SetInt("UnlockedLevel0", 14);
    Boot();
    // Kept just for comparing addresses: a reload would build new objects, so the same address
    // later shows that the scene stayed.
    GameObject* before = &Object("/Canvas/L0");
    LogCapture log;
    ASSERT_TRUE(Press("/Canvas/Unlock"));
    Frames(2);
    EXPECT_EQ(PrefInt("UnlockedLevel0"), 14);
    EXPECT_FALSE(log.Contains("Loaded scene"));
    EXPECT_EQ(&Object("/Canvas/L0"), before);  // not reloaded
    EXPECT_TRUE(log.HasLine("Every level of mode 0 is already unlocked"));
    EXPECT_EQ(OpenLevels(), "0-14");
}

// Levels count from 0, so a saved 5 is the sixth level; 4 is one short and opens nothing. Mode 0
// opens mode 1 and mode 1 opens mode 2, while mode 2 has no successor even at 14.
TEST_F(LevelGridTest, TheSixthLevelOpensTheNextModeWithItsNoticeOnce) {
    struct Case {
        int mode, saved;
        const char* notice;  // "" for none
        const char* opened;  // the key written, "" for none
    };
    for (const Case c : {Case{0, 5, "WILD HUNTING MODE IS UNLOCKED ", "UnlockMode1"}, Case{0, 4, "", ""},
                         Case{1, 5, "STEALTH MODE IS UNLOCKED ", "UnlockMode2"}, Case{1, 4, "", ""},
                         Case{2, 14, "", ""}}) {
        Fresh();
        Prefs::SetInt("Mode", c.mode);
        Prefs::SetInt("UnlockedLevel" + std::to_string(c.mode), c.saved);
        Boot();
        const std::string what = "mode " + std::to_string(c.mode) + " at " + std::to_string(c.saved);
        EXPECT_EQ(Active("/Canvas/Notice"), *c.notice != 0) << what;
        EXPECT_EQ(Get<Text>("/Canvas/NoticeText").text, c.notice) << what;
        // All three keys are read, so a write to the wrong mode's key fails as well as a missing
        // one.
        for (const char* key : {"UnlockMode1", "UnlockMode2", "UnlockMode3"})
            EXPECT_EQ(PrefInt(key), std::string(key) == c.opened ? 1 : 0) << what << " " << key;
        Boot();  // the next visit: no notice again
        EXPECT_FALSE(Active("/Canvas/Notice")) << what;
    }
}

// Level 6 is past the sixth-level mark and still brings the notice up. The bare key holds 3, which
// is the final digit of the expected line.
TEST_F(LevelGridTest, TheNoticeLogsTheBareUnlockModeKey) {
    Prefs::SetInt("UnlockedLevel0", 6);
    Prefs::SetInt("UnlockMode", 3);
    LogCapture log;
    Boot();
    EXPECT_TRUE(log.HasLine("Unlock Mode13"));
}

TEST_F(LevelGridTest, PlayHandsTheModesSceneToTheLoadingScreen) {
    struct Case {
        int mode;
        const char* scene;
        const char* warning;
    };
    for (const Case c : {Case{0, "GamePlay", ""}, Case{1, "GamePlay", ""}, Case{2, "Stealth", ""},
                         Case{3, "Stealth", "Saved Mode 3 is outside 0..2: taken as 2"}}) {
        Fresh();
        Prefs::SetInt("Mode", c.mode);
        // Gives mode 2 a scene different from the default "GamePlay", so the table can tell which
        // field Play used.
        Boot({{"InfiniteMode", "Stealth"}});
        // Starts after Boot, so the warning expected for mode 3 has to come from the Play press
        // itself.
        LogCapture log;
        ASSERT_TRUE(Press("/Canvas/Play"));
        EXPECT_EQ(Async_Loading::scenename.get(), c.scene) << c.mode;
        EXPECT_TRUE(Active("/Canvas/Loading")) << c.mode;
        EXPECT_TRUE(log.HasLine(std::string("name :") + c.scene)) << c.mode;
        if (*c.warning) {
            EXPECT_TRUE(log.HasLine(c.warning)) << c.mode;
        }
        // Longer than the one second the loading bar takes to fill before it lets the scene in.
        Step(1.2);
        EXPECT_EQ(SceneName(), c.scene) << c.mode;
    }
}

// Each press adds 500 and refreshes the text at once: 35 becomes 535, then 1035. No URL may be
// opened on the way.
TEST_F(LevelGridTest, FreeCoinsAndBack) {
    Prefs::SetInt("Cash", 35);
    Boot();
    EXPECT_EQ(Get<Text>("/Canvas/Coins").text, "35");
    ASSERT_TRUE(Press("/Canvas/Free"));
    EXPECT_EQ(PrefInt("Cash"), 535);
    EXPECT_EQ(Get<Text>("/Canvas/Coins").text, "535");
    ASSERT_TRUE(Press("/Canvas/Free"));
    EXPECT_EQ(PrefInt("Cash"), 1035);
    EXPECT_TRUE(host().urls.empty());
    ASSERT_TRUE(Press("/Canvas/Back"));
    Frames(1);
    EXPECT_EQ(SceneName(), "ModeSelecton");
}

}  // namespace
}  // namespace sj::test
