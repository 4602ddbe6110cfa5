#include "app/program.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "app/prefs_command.h"
#include "app/script.h"
#include "app/world_setup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace sj {
namespace {

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

int RunProgram(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<Options> parsed = ParseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "swampjaw: %s\n\n%s", error.c_str(), Usage());
        return 2;
    }
    const Options& o = *parsed;
    if (o.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    const std::string prefsPath = o.prefsPath.empty() ? Prefs::DefaultPath() : o.prefsPath;
    if (o.isPrefsCommand) return RunPrefsCommand(o.prefsCommand, prefsPath);

    const std::string assets = o.assetsDir.empty() ? std::string(SWAMPJAW_DEFAULT_ASSETS) : o.assetsDir;
    if (o.checkScenes) return CheckAllScenes(assets);

    Script script;
    if (!o.script.empty()) {
        std::string text;
        if (!ReadFile(o.script, text)) {
            std::fprintf(stderr, "swampjaw: cannot read script %s\n", o.script.c_str());
            return 2;
        }
        if (!ParseScript(o.script, text, script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }

    Prefs::Open(prefsPath);
    World world(o, assets);
    if (!world.Start()) return 1;
    Engine& engine = world.engine();

    int code = 0;
    if (!o.script.empty()) {
        code = RunScript(engine, script);
    } else if (o.frames >= 0) {
        world.RunFrames(o.frames);
    } else {
        world.RunUntilQuit();
    }
    if (!o.screenshot.empty() && !world.Screenshot(o.screenshot)) code = code ? code : 1;
    return code;
}

}  // namespace sj
