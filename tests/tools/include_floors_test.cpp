/*
 * Checks the include rules as functions of path strings, then runs CheckTree over a small source
 * tree written to disk. The first three tests open no file: the paths in their tables are just
 * text, and an empty reason means that the include is allowed. The last test writes its own files
 * and covers what the tables cannot: line numbers, the order of the faults and the finding of
 * private headers from their names.
 */
#include "tools/include_floors/include_floors.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sj::floors {
namespace {

TEST(IncludeFloors, DownAFloorOrOnItsOwnFolderOnly) {
    struct Case {
        const char* file;
        const char* included;
        bool allowed;
    };
    // The floors come from kGameFloors. For example, npc is 4 and player is 5, so npc may not
    // include damage_giver.h, while player may include npc_health_manager.h.
    const Case cases[] = {
        {"game/npc/enemy_attack_ai.cpp", "game/common/hunt_events.h", true},
        {"game/npc/enemy_attack_ai.cpp", "game/npc/enemy_attack_ai.h", true},
        {"game/npc/enemy_attack_ai.cpp", "game/player/damage_giver.h", false},  // up a floor
        {"game/player/damage_giver.cpp", "game/npc/npc_health_manager.h", true},
        {"game/player/damage_giver.cpp", "game/level/ui_manager.h", false},
        {"game/ads/medation_calling.cpp", "game/menus/level_selection_mine.h", false},
        {"game/menus/menu_calls.h", "game/scene_menus/main_menu.h", false},  // one floor, two folders
        {"game/level/ui_manager.cpp", "game/ads/medation_calling.h", true},
        {"game/common/coin_balance.cpp", "game/util/utility_manager.h", false},
        {"game/util/rotate.cpp", "game/content/models.h", false},  // content is registration's
        {"game/content/sounds.cpp", "game/common/pref_keys.h", true},
        {"game/content/sounds.cpp", "game/level/ui_manager.h", false},
        {"game/newfolder/x.cpp", "game/common/pref_keys.h", false},  // on no floor until it is given one
        {"game/level/x.cpp", "app/options.h", false},
        {"platform/render/renderer.cpp", "game/common/pref_keys.h", false},
        {"platform/render/renderer.cpp", "app/options.h", false},
        {"platform/render/renderer.cpp", "platform/core/log.h", true},
        {"app/main.cpp", "game/content/content.h", true},
        {"app/main.cpp", "tools/scene_format/scene_format.h", false},
        {"tools/model_templates/model_templates.cpp", "game/content/model_list.h", true},
        {"tools/model_templates/model_templates.cpp", "app/options.h", false},
    };
    // The false says that the header is not private, so the rules on trees and floors alone decide
    // each row.
    for (const Case& c : cases)
        EXPECT_EQ(WhyNot(c.file, c.included, false).empty(), c.allowed) << c.file << " -> " << c.included;
}

TEST(IncludeFloors, GameIncludesNoLibraryHeader) {
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    };
    // A slash or a dot in the name marks a library header: SDL2/SDL.h has both, sqlite3.h a dot,
    // vector neither. The last two rows pass because the rule covers files under game/ alone.
    const Case cases[] = {
        {"game/level/ui_manager.cpp", "vector", true},
        {"game/level/ui_manager.cpp", "cmath", true},
        {"game/level/ui_manager.cpp", "SDL2/SDL.h", false},
        {"game/npc/npc_controller.cpp", "DetourCrowd.h", false},
        {"game/common/coin_balance.cpp", "sqlite3.h", false},
        {"game/player/chase_camera.cpp", "glm/vec3.hpp", false},
        {"platform/render/window.cpp", "SDL2/SDL.h", true},
        {"app/main.cpp", "SDL2/SDL.h", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WhyNotLibrary(c.file, c.header).empty(), c.allowed) << c.file << " -> <" << c.header << ">";
}

TEST(IncludeFloors, APrivateHeaderIsForItsOwnFolder) {
    // The empty texts show that the name's ending is enough by itself; gl_util.h needs the words
    // in its opening comment.
    EXPECT_TRUE(IsPrivateHeader("platform/core/engine_detail.h", ""));
    EXPECT_TRUE(IsPrivateHeader("platform/physics/physics_world_impl.h", ""));
    EXPECT_TRUE(IsPrivateHeader("platform/render/gl_util.h", "#pragma once\n// GL helpers (internal to platform/render):\n"));
    // The #include ends the opening comment, so the "internal to" below it does not count.
    EXPECT_FALSE(IsPrivateHeader("platform/render/renderer.h", "#pragma once\n// The renderer.\n#include <x>\n// internal to\n"));
    EXPECT_EQ(WhyNot("platform/render/renderer.cpp", "platform/render/gl_util.h", true), "");
    EXPECT_EQ(WhyNot("platform/packages/minimap.cpp", "platform/render/gl_util.h", true),
              "platform/render/gl_util.h is private to platform/render/");
}

TEST(IncludeFloors, ATreeIsReadIncludeByIncludeAndEachFaultNamesFileAndLine) {
    const std::filesystem::path root = std::filesystem::path(SWAMPJAW_BINARY_DIR) / "include_floors_fixture";
    // Files left by an earlier run that stopped early would be read too and could change the
    // number of faults.
    std::filesystem::remove_all(root);
    const auto write = [&](const std::string& file, const std::string& text) {
        // An ofstream does not create missing folders. The stream below is a temporary, so the
        // text is flushed and the file closed by the end of that statement, before CheckTree reads
        // it.
        std::filesystem::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("game/npc/bite.cpp",
          "#include \"game/npc/bite.h\"\n\n  #include \"game/level/manager.h\"\n#include <vector>\n#include <SDL2/SDL.h>\n");
    write("game/npc/bite.h", "#pragma once\n");
    write("game/level/manager.h", "#pragma once\n#include \"game/npc/bite.h\"\n");
    write("platform/core/core_detail.h", "#pragma once\n");
    write("platform/ui/ui.cpp", "// #include \"game/npc/bite.h\" in a comment is no include\n#include \"platform/core/core_detail.h\"\n");
    const std::vector<Fault> faults = CheckTree(root);
    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0].file, "game/npc/bite.cpp");
    EXPECT_EQ(faults[0].line, 3);
    EXPECT_EQ(faults[0].included, "game/level/manager.h");
    EXPECT_EQ(faults[0].why, "game/level is a floor above game/npc");
    EXPECT_EQ(faults[1].file, "game/npc/bite.cpp");
    EXPECT_EQ(faults[1].line, 5);
    EXPECT_EQ(faults[1].included, "SDL2/SDL.h");
    EXPECT_EQ(faults[2].file, "platform/ui/ui.cpp");
    EXPECT_EQ(faults[2].line, 2);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace sj::floors
