#include "game/util/destroy_after_time.h"

#include "platform/core/time.h"
#include "tests/game/util/scene_fixture.h"

namespace sj::test {
namespace {

class DestroyAfterTimeTest : public SceneFixture {};

TEST_F(DestroyAfterTimeTest, GoesAfterItsTimeCountedInGameTime) {
    struct Case {
        const char* component;
        double seconds;
    };
    for (const Case c : {Case{R"({ "type": "DestroyAfterTime" })", 2.0},  // no scene value: 2 s
                         Case{R"({ "type": "DestroyAfterTime", "time": 0.5 })", 0.5}}) {
        SCOPED_TRACE(c.component);
        files->Add(FileKind::Scene, "Lake",
                   std::string(R"({ "objects": [ { "name": "Carcass", "components": [ )") + c.component + " ] } ] }");
        names = {"Lake"};
        Boot("Lake");
        Frames(1);  // it first runs here
        Seconds(c.seconds / 2);
        Time::SetTimeScale(0);  // a paused game keeps it
        Seconds(5);
        Time::SetTimeScale(1);
        Seconds(c.seconds / 2 - 0.04);
        EXPECT_EQ(Named("Carcass").size(), 1u);
        Seconds(0.06);
        EXPECT_TRUE(Named("Carcass").empty());
    }
}

}  // namespace
}  // namespace sj::test
