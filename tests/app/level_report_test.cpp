// The level report's command line, and what it says of a play scene whose levels cannot be won.
#include "app/level_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/level_chart.h"
#include "app/options.h"

namespace sj {
namespace {

// One error string serves every parse. The good command lines are checked field by field, the bad
// ones by their exact message, so a change of wording in the parser has to be made here too.
TEST(LevelReport, ItsOptionsAndTheirMistakes) {
    std::string error;
    auto o = ParseOptions({"--level-report", "--mode", "2", "--animal", "1"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->levelReport);
    EXPECT_EQ(o->reportMode, 2);
    EXPECT_EQ(o->reportAnimal, 1);
    // Without --mode or --animal both fields stay at -1, which stands for no filter. That is why
    // -1 typed by hand is refused in the table below: mode numbers start at 0.
    o = ParseOptions({"--level-report"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->reportMode, -1) << "every mode";
    EXPECT_EQ(o->reportAnimal, -1) << "every animal";
    // Each row holds the arguments and the whole message they must give. Three kinds of mistake
    // are covered: a value that is malformed, a value that is absent, and an option used without
    // --level-report.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"--level-report", "--mode", "-1"}, "--mode takes a mode number from 0, not \"-1\""},
        {{"--level-report", "--mode", "x"}, "--mode takes a mode number from 0, not \"x\""},
        {{"--level-report", "--mode"}, "--mode needs a value"},
        {{"--mode", "1"}, "--mode goes with --level-report"},
        {{"--level-report", "--animal", "a"}, "--animal takes an animal number from 0, not \"a\""},
        {{"--animal", "2"}, "--animal goes with --level-report"},
        {{"--level-report", "--chart", "report.png"}, "--chart writes an SVG picture: the file name must end in .svg, not \"report.png\""},
        {{"--chart", "report.svg"}, "--chart goes with --level-report"},
    };
    for (const auto& [args, why] : bad) {
        EXPECT_FALSE(ParseOptions(args, error)) << args.back();
        EXPECT_EQ(error, why);
    }
}

// The picture: a panel per animal and mode played, a bar per level won (its time against the
// limit's), a red cross for one not won.
TEST(LevelReport, TheChartDrawsWhatWasPlayed) {
    // Both results belong to animal 1 and mode 2, so they share one panel. The lost level has the
    // longer limit, 210 against 150, and still sets the scale that the last check looks for.
    const std::vector<LevelResult> results = {
        {.animal = 1, .mode = 2, .level = 0, .won = true, .seconds = 30, .limit = 150, .health = 80},
        {.animal = 1, .mode = 2, .level = 1, .won = false, .seconds = 0, .limit = 210, .health = 0},
    };
    // The two lists are indexed by the numbers in the results: animal 1 picks "Croc <&>" and mode
    // 2 picks "Stealth". The animal's name holds three characters that XML reserves, so a name
    // copied in raw would spoil the picture.
    const std::string svg = LevelChartSvg(results, {"Alligator", "Croc <&>"}, {"Beach", "Wild", "Stealth"});
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\"")) << svg;
    EXPECT_NE(svg.find("Croc &lt;&amp;&gt;: Stealth"), std::string::npos) << "the one panel, its name escaped";
    EXPECT_EQ(svg.find("Alligator"), std::string::npos) << "no panel for what was not played";
    EXPECT_NE(svg.find("fill=\"#3b7dd8\""), std::string::npos) << "the won level's bar";
    EXPECT_NE(svg.find("stroke=\"#d62828\" stroke-width=\"2\""), std::string::npos) << "the cross of the lost one";
    EXPECT_NE(svg.find("seconds 0-210.0"), std::string::npos) << "the scale reaches the longest limit";
}

// Runs the report on a throwaway asset directory. SetUp lays out everything but the play scene,
// each test supplies that through Write, and Run then returns the exit code and what was printed.
class LevelReportRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("swampjaw_report_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "templates");
        std::ofstream(dir_ / "build_list.json") << R"({"scenes": ["GamePlay"]})";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // Run reads the file.
    void Write(const std::string& scene) { std::ofstream(dir_ / "scenes" / "GamePlay.json") << scene; }
    int Run(int mode, std::string& out) {
        Options o;
        o.reportMode = mode;
        testing::internal::CaptureStdout();
        const int code = RunLevelReport(o, dir_.string());
        out = testing::internal::GetCapturedStdout();
        return code;
    }
    std::filesystem::path dir_;
};

// A level without stages breaks a rule and cannot be played: both are said, and the run fails.
TEST_F(LevelReportRun, ALevelNotWonAndABrokenRuleFailTheRunByName) {
    // The scene has a single mode with a single level whose list of stages is empty, so both are
    // number 0 in the messages below.
    Write(R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager_Mine",
      "modes": [{"name": "Shore", "AllLevels": [{"name": "Nothing to do", "All": []}]}]}]}]})");
    std::string out;
    EXPECT_EQ(Run(-1, out), 1);
    EXPECT_NE(out.find("catalogue: mode 0 level 0 (\"Nothing to do\"): no stages"), std::string::npos) << out;
    // The spaces are part of the expectation: a change to the table's column widths fails here.
    EXPECT_NE(out.find("   0     0  Nothing to do            NOT WON"), std::string::npos) << out;
    EXPECT_NE(out.find("0 of 1 levels won"), std::string::npos) << out;
    EXPECT_EQ(Run(3, out), 1) << "a mode the scene does not have";
}

TEST_F(LevelReportRun, NoPlaySceneIsAFailure) {
    // The scene file exists but does not parse, which must end in an exit code of 1 like a level
    // that is not won.
    Write("{ not json");
    std::string out;
    EXPECT_EQ(Run(-1, out), 1);
}

}  // namespace
}  // namespace sj
