// The whole-assets check behind `swampjaw --check-scenes`, and the build list.
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/data/build_list.h"
#include "platform/data/check_scenes.h"
#include "tests/platform/data/data_fixture.h"

namespace sj::test {
namespace {

// Splits at newlines without giving an empty last line for a trailing one: "a\nb\n" yields "a" and
// "b". Blank lines in the middle are kept, and empty text yields an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end - start));
        // The last piece has no newline. Leaving here matters, since npos + 1 wraps to 0 and the
        // loop would start over from the beginning.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// Runs the check with stderr captured and returns its exit code, replacing whatever printed held.
// Reading the capture also ends it, which has to happen before another can start.
int Check(const std::string& dir, std::vector<std::string>& printed) {
    ::testing::internal::CaptureStderr();
    const int code = CheckScenes(dir);
    printed = Lines(::testing::internal::GetCapturedStderr());
    return code;
}

TEST(CheckScenes, PassesCleanDataWithEveryFileChecked) {
    std::vector<std::string> printed;
    EXPECT_EQ(Check(DATA_FIXTURES "/good", printed), 0) << ::testing::PrintToString(printed);
    // Three scenes are counted although the build list in the same folder names two: scene files
    // outside the list are checked too.
    EXPECT_THAT(printed, ::testing::ElementsAre("Scene data under " DATA_FIXTURES "/good is fine: 3 scenes, 2 templates"));
}

// The exact order is part of the expectation: build list, templates, scenes, then the total, here
// 3 + 2 + 3 = 8. A problem inside a file carries line and column, while a bad file name has no
// place to give. Field problems don't stop the check, so Privacy reports two.
TEST(CheckScenes, ListsEveryProblemInEveryFileAndFails) {
    const std::string bad = DATA_FIXTURES "/bad";
    std::vector<std::string> printed;
    EXPECT_EQ(Check(bad, printed), 1);
    EXPECT_THAT(printed,
                ::testing::ElementsAre(
                    bad + "/build_list.json:1:24: \"../etc/passwd\" is not a plain name (letters, digits, space, '_' and '-')",
                    bad + "/build_list.json:1:41: scene \"Privacy\" is listed twice",
                    bad + "/build_list.json:1:52: scene \"Gone\" has no file " + bad + "/scenes/Gone.json",
                    bad + "/templates/loop.json:2:31: template: template cycle: loop -> loop",
                    bad + "/templates/odd.name.json: a template's file name must be plain (letters, digits, space, '_' and '-')",
                    bad + "/scenes/Privacy.json:2:69: /Canvas: Probe.speed: expected a number, got text",
                    bad + "/scenes/Privacy.json:2:79: /Canvas: Guard.panel: a required GameObject reference is not given",
                    bad + "/scenes/Unlisted.json:2:19: expected ',' or '}', found '\"'",
                    "8 problems in the scene data under " + bad));
}

TEST(CheckScenes, FailsWithoutABuildList) {
    const std::string empty = std::string(SWAMPJAW_BINARY_DIR) + "/data_tests_empty_assets";
    std::filesystem::create_directories(empty);
    std::vector<std::string> printed;
    EXPECT_EQ(Check(empty, printed), 1);
    // Looks for this one line among those printed, leaving room for others such as a total.
    EXPECT_THAT(printed, ::testing::Contains(empty + "/build_list.json: no such file"));
}

TEST(BuildList, GivesTheScenesInOrderAndLoadsThemByName) {
    const auto files = SceneFiles::Directory(DATA_FIXTURES "/good");
    std::vector<SceneEntry> entries;
    std::vector<LoadError> errors;
    ASSERT_TRUE(ReadBuildList(files, entries, errors)) << FormatErrors(errors);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Privacy");
    EXPECT_EQ(entries[1].name, "MainMenu");
    Engine engine;
    engine.SetBuildList(entries);
    // The index is the position in the build list, so 1 is MainMenu.
    ASSERT_TRUE(engine.LoadSceneNow(1));
    GameObject* villager = GameObject::Find("Villager 1");
    ASSERT_NE(villager, nullptr);
    EXPECT_EQ(villager->GetComponent<Probe>()->target.get(), GameObject::Find("Player"));
    EXPECT_EQ(GameObject::Find("Boat 1")->GetComponent<Probe>()->target.get(), GameObject::Find("Boat 1/Seat/Head"));
}

TEST(BuildList, KeepsOnlyTheGoodEntriesOfABadList) {
    const auto files = SceneFiles::Directory(DATA_FIXTURES "/bad");
    std::vector<SceneEntry> entries;
    std::vector<LoadError> errors;
    EXPECT_FALSE(ReadBuildList(files, entries, errors));
    // The same three entries that the whole-assets check complains about: a bad name, a repeat and
    // a missing file. The first listing of Privacy survives its repeat.
    EXPECT_EQ(errors.size(), 3u) << FormatErrors(errors);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Privacy");

    const auto memory = SceneFiles::InMemory();
    // In turn: a bare list instead of an object, no scenes, a number as a name, and an unknown
    // key.
    for (const char* text : {"[\"Privacy\"]", "{\"scenes\": []}", "{\"scenes\": [1]}", "{\"scenes\": [\"a\"], \"extra\": 1}"}) {
        memory->SetBuildList(text);
        // Emptied each round, so every text has to produce an error of its own.
        errors.clear();
        EXPECT_FALSE(ReadBuildList(memory, entries, errors)) << text;
        EXPECT_FALSE(errors.empty()) << text;
    }
}

}  // namespace
}  // namespace sj::test
