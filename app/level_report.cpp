/*
 * Plays levels one after another without a window and turns the outcomes into a table, an optional
 * chart and an exit code. RunLevelReport first loads the play scene once to learn its modes,
 * animals and time limits, then has Play run a new World for each chosen level and keeps the
 * returned rows for the count and the chart. The worlds share the class-wide state, the prefs and
 * the `instance` pointers, so they run one at a time, each after ClassWideBase::ResetAll and
 * Prefs::Close. Play hands its choice of level over through the prefs, set before World::Start.
 */
#include "app/level_report.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/level_chart.h"
#include "app/script_ui.h"
#include "app/stop_signal.h"
#include "app/world_setup.h"
#include "game/level/catalogue_rules.h"
#include "game/level/game_manager_mine.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "game/level/time_controller.h"
#include "game/level/ui_manager.h"
#include "game/player/damage_giver.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_script.h"

namespace sj {
namespace {

// A fixed step of game time, so the times do not hang on the machine's speed; at this step the
// 43200 frames of kMaxFrames are 720 seconds.
constexpr double kFrame = 1.0 / 60.0;
// A level that takes longer than this much game time is counted as not won: every level's
// countdown runs out well before.
constexpr int kMaxFrames = 60 * 60 * 12;

// One line of the table. `seconds` stays 0 unless the last stage was reached, and `outcome` is not
// printed for a won level.
struct Row {
    int animal = 0, mode = 0, level = 0;
    std::string name;
    bool won = false;
    std::string outcome;  // why not won
    double seconds = 0;   // from the end of the mission text to the last stage's end
    float health = 0;
    int kills = 0, coins = 0;
};

// What the play scene holds: its levels per mode and its playable animals.
struct Catalogue {
    std::vector<int> levels;            // per mode
    std::vector<std::string> modes;     // their names
    std::vector<std::string> animals;   // Playerlist, by name
    // Empty when the scene has no countdown. Indexed by level alone, so the modes share it.
    std::vector<int> limits;            // the countdown's seconds, by level index
};

// Read from a copy of the play scene loaded once; `broken` gets the catalogue's broken rules.
std::optional<Catalogue> ReadCatalogue(const Options& options, const std::string& assets,
                                       std::vector<std::string>& broken) {
    ClassWideBase::ResetAll();
    Prefs::Close();
    World world(options, assets);
    if (!world.Start()) return std::nullopt;
    world.engine().Frame(kFrame);
    const GameManager_Mine* gm = GameManager_Mine::instance.get().get();
    if (!gm) return std::nullopt;
    // The countdown wakes with the HUD's timer bar, when play begins: found where it sleeps.
    const std::vector<TimeController*> timers = FindObjectsOfType<TimeController>(true);
    const TimeController* timer = timers.empty() ? nullptr : timers.front();
    broken = CheckCatalogue(*gm, timer, {});
    // Names and numbers are copied out because the World ends with this function.
    Catalogue c;
    for (const Mode& m : gm->modes) {
        c.levels.push_back(static_cast<int>(m.AllLevels.size()));
        c.modes.push_back(m.name);
    }
    if (timer) c.limits = timer->timeToCompleteLevels;
    // An empty entry still gets a name, which keeps an animal's number equal to its place in
    // Playerlist.
    for (const Ref<GameObject>& a : gm->Playerlist) c.animals.push_back(a ? a->name() : "?");
    return c;
}

// An object that does not exist counts as not active.
bool Active(Engine& engine, const char* path) {
    const GameObject* o = FindByPath(engine, path);
    return o && o->activeInHierarchy();
}

bool Press(Engine& engine, const char* path, std::string& failure) {
    GameObject* o = FindByPath(engine, path);
    if (!o) {
        failure = std::string("no ") + path;
        return false;
    }
    return UiPress(*o, failure);
}

// One level, as the menus leave it chosen: animal, mode, level, its time limit.
Row Play(const Options& options, const std::string& assets, int animal, int mode, int level) {
    Row row;
    row.animal = animal;
    row.mode = mode;
    row.level = level;
    ClassWideBase::ResetAll();
    Prefs::Close();
    Prefs::SetInt(keys::PolicyAgreed, 1);
    Prefs::SetInt(keys::Mode, mode);
    Prefs::SetInt(keys::CurrentLevel, level);
    Prefs::SetInt(keys::Level, level);
    Prefs::SetInt(keys::UnlockedLevels(mode), level);
    Prefs::SetInt(keys::CurrentPlayer, animal);
    World world(options, assets);
    if (!world.Start()) {
        row.outcome = "no play scene";
        return row;
    }
    Engine& engine = world.engine();
    engine.Frame(kFrame);
    if (GameManager_Mine* gm = GameManager_Mine::instance.get().get())
        if (const Level* l = gm->CurrentLevelData()) row.name = l->name;
    std::string failure;
    if (!Press(engine, "/HUD/MissionPanel/Close", failure)) {
        row.outcome = "mission text: " + failure;
        return row;
    }
    // The tutorial is looked for one frame after the mission text closes, and a run without it is
    // no failure.
    engine.Frame(kFrame);
    if (Active(engine, "/HUD/ControlsTutorial") && !Press(engine, "/HUD/ControlsTutorial/Close", failure)) {
        row.outcome = "controls tutorial: " + failure;
        return row;
    }
    Autopilot pilot;
    pilot.SetGoal(Autopilot::Goal::Hunt);
    pilot.SetTactics(true);
    bool ended = false;
    for (int frame = 0; frame < kMaxFrames && KeepRunning(engine); ++frame) {
        pilot.Drive(engine);
        engine.Frame(kFrame);
        // Looked up anew after each frame, as the manager may be gone by then.
        GameManager_Mine* gm = GameManager_Mine::instance.get().get();
        if (!gm) {
            row.outcome = "the level manager is gone";
            return row;
        }
        // `ended` lets this run once, so the frames between the last stage and the success panel
        // add no time. Reached at frame 599, it gives 600 / 60 = 10 seconds.
        if (!ended && gm->Progress >= gm->StageCount()) {
            ended = true;
            row.seconds = (frame + 1) * kFrame;
            const DamageGiver* damage = DamageGiver::instance.get().get();
            row.health = damage ? damage->Health : 0;
            row.kills = gm->currentKills;
            const UiManager* ui = UiManager::instance.get().get();
            row.coins = ui ? ui->CollectedCoins() : 0;
        }
        // Tested after the stage check, so a panel that opens in the very frame of the last stage
        // still counts as won.
        if (Active(engine, "/HUD/SuccessPanel")) {
            row.won = ended;
            if (!ended) row.outcome = "success panel before the last stage";
            return row;
        }
        // Losing breaks out instead of returning, so that the stage, kills and health are filled
        // in below. Death is tested before the clock and is what gets reported when both panels
        // show.
        if (Active(engine, "/HUD/RevivePanel") || Active(engine, "/HUD/FailPanel")) {
            row.outcome = "died";
            break;
        }
        if (Active(engine, "/HUD/OutOfTimePanel")) {
            row.outcome = "out of time";
            break;
        }
    }
    // Still empty when no panel ended the loop. Below, Progress 1 with three stages adds ", stage
    // 2 of 3".
    if (row.outcome.empty()) row.outcome = StopRequested() ? "stopped" : "not done in time";
    if (GameManager_Mine* gm = GameManager_Mine::instance.get().get()) {
        row.kills = gm->currentKills;
        row.outcome += ", stage " + std::to_string(gm->Progress + 1) + " of " + std::to_string(gm->StageCount());
    }
    if (const DamageGiver* damage = DamageGiver::instance.get().get()) row.health = damage->Health;
    return row;
}

// The widths match the heading in RunLevelReport, so change both together; longer names and
// results are cut to 24 and 34 characters. The flush shows a row as soon as its level is done.
void Print(const Row& r) {
    char line[256];
    std::snprintf(line, sizeof line, "%4d %5d  %-24.24s %-34.34s %6.1f %6.0f %5d %5d\n", r.mode, r.level,
                  r.name.c_str(), r.won ? "won" : ("NOT WON: " + r.outcome).c_str(), r.seconds, r.health, r.kills,
                  r.coins);
    std::fputs(line, stdout);
    std::fflush(stdout);
}

bool WriteChart(const std::string& path, const std::vector<Row>& rows, const Catalogue& c) {
    std::vector<LevelResult> results;
    for (const Row& r : rows) {
        // A level past the end of the list gets 0, which the chart takes as unknown and draws no
        // grey bar for.
        const double limit = r.level < static_cast<int>(c.limits.size()) ? c.limits[r.level] : 0;
        results.push_back({r.animal, r.mode, r.level, r.won, r.seconds, limit, r.health});
    }
    std::vector<std::string> animals = c.animals, modes = c.modes;
    if (animals.empty()) animals.push_back("none");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << LevelChartSvg(results, animals, modes);
    // Closed before the test, so that a failure to write out buffered text is seen as well as a
    // failed open.
    out.close();
    if (!out) {
        std::fprintf(stderr, "swampjaw: cannot write the chart %s: %s\n", EscapeForLog(path).c_str(), std::strerror(errno));
        return false;
    }
    std::printf("chart written to %s\n", path.c_str());
    return true;
}

}  // namespace

int RunLevelReport(const Options& given, const std::string& assetsDir) {
    Options options = given;
    options.headless = true;
    options.scene = scenes::GamePlay;
    std::vector<std::string> broken;
    const std::optional<Catalogue> catalogue = ReadCatalogue(options, assetsDir, broken);
    if (!catalogue) {
        std::fprintf(stderr, "swampjaw: the level report cannot load \"%s\"\n", scenes::GamePlay);
        return 1;
    }
    // Broken rules do not stop the play, but they make the exit code 1.
    for (const std::string& line : broken) std::printf("catalogue: %s\n", line.c_str());
    const int modes = static_cast<int>(catalogue->levels.size());
    // A scene without animals is still played (and fails) as the first.
    const int animals = std::max(1, static_cast<int>(catalogue->animals.size()));
    // Numbers count from 0, so with three modes 2 is the last; the default of -1 passes as no
    // choice.
    if (given.reportMode >= modes) {
        std::fprintf(stderr, "swampjaw: \"%s\" has no mode %d (it has %d)\n", scenes::GamePlay, given.reportMode, modes);
        return 1;
    }
    if (given.reportAnimal >= animals) {
        std::fprintf(stderr, "swampjaw: \"%s\" has no animal %d (it has %d)\n", scenes::GamePlay, given.reportAnimal,
                     animals);
        return 1;
    }
    std::vector<Row> rows;
    // A stop request ends the loops early, yet the count and the chart below are still made from
    // the rows so far.
    for (int animal = 0; animal < animals && !StopRequested(); ++animal) {
        if (given.reportAnimal >= 0 && animal != given.reportAnimal) continue;
        const bool named = animal < static_cast<int>(catalogue->animals.size());
        std::printf("animal %d (%s)\n", animal, named ? catalogue->animals[animal].c_str() : "none");
        std::fputs("mode level  name                     result                               time health kills coins\n", stdout);
        for (int mode = 0; mode < modes; ++mode) {
            if (given.reportMode >= 0 && mode != given.reportMode) continue;
            for (int level = 0; level < catalogue->levels[mode] && !StopRequested(); ++level) {
                rows.push_back(Play(options, assetsDir, animal, mode, level));
                Print(rows.back());
            }
        }
    }
    const auto won = std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.won; });
    std::printf("%d of %zu levels won\n", static_cast<int>(won), rows.size());
    // Stays true without --chart, so that only a failed write counts against the result.
    bool charted = true;
    if (!given.chart.empty()) charted = WriteChart(given.chart, rows, *catalogue);
    if (!broken.empty()) std::printf("%zu rule%s of the catalogue broken\n", broken.size(), broken.size() == 1 ? "" : "s");
    Prefs::Close();
    // No rows at all is a failure too, although 0 of 0 levels were won.
    return won == static_cast<long>(rows.size()) && !rows.empty() && broken.empty() && charted && !StopRequested() ? 0 : 1;
}

}  // namespace sj
