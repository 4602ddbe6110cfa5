/*
 * Runs lerpDOF beside a DepthOfFieldEffect on one object and judges it by the focal distance it
 * leaves in the effect. Scene builds the JSON for each setup, and the fixture's accessors look the
 * two components up again on each call. The tests cover the endless swing, the single run that
 * disables the component, and an object that has no effect.
 */
#include "game/util/lerp_dof.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/packages/depth_of_field_effect.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {
namespace {

std::string Scene(float focalDistance, const Json& fields) {
    ComponentJson lerp("lerpDOF");
    for (const auto& [field, value] : fields.items()) lerp.Set(field, value);
    return SceneJson()
        .Add(ObjectJson("Cam").With(ComponentJson("DepthOfFieldEffect").Set("focalDistance", focalDistance)).With(lerp))
        .Text();
}

class LerpDOFTest : public GameTest {
protected:
    float Focus() { return Get<DepthOfFieldEffect>("/Cam").focalDistance; }
    lerpDOF& Lerp() { return Get<lerpDOF>("/Cam"); }
};

// The focus goes back and forth, turning just inside the arrival band of each end.
TEST_F(LerpDOFTest, PingPongsBetweenWhereItStartedAndLerpTo) {
    struct Case {
        const char* name;
        float focus;
        Json fields;
        // With no startFL the low end is the effect's own 2; with startFL 3 it is 3, although the
        // effect still begins at 2.
        float low;  // the end it came from
    };
    const Case cases[] = {
        {"from the effect's focus", 2, Json::object(), 2},
        {"from a set start", 2, {{"startFL", 3}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        LoadScene(Scene(c.focus, c.fields));
        std::vector<float> turns;  // focal distances where the direction changed
        float before = Focus();
        bool rising = true;
        for (int i = 0; i < 3000; ++i) {
            Frames(1);
            const float now = Focus();
            // A frame that leaves the focus unchanged must not count as a turn, since now > before
            // is false then too. The value stored is the previous frame's, the extreme itself.
            if (rising != (now > before) && now != before) {
                turns.push_back(before);
                rising = now > before;
            }
            before = now;
        }
        ASSERT_GE(turns.size(), 3u);
        for (std::size_t i = 0; i < turns.size(); ++i) {
            SCOPED_TRACE(i);
            // Rising starts true, so even entries are tops and odd ones bottoms.
            if (i % 2 == 0) {  // the top
                EXPECT_GT(turns[i], 7.75f);
                EXPECT_LT(turns[i], 8);
            } else {
                EXPECT_GT(turns[i], c.low);
                EXPECT_LT(turns[i], c.low + 0.25f);
            }
        }
        EXPECT_TRUE(Lerp().enabled());
    }
}

TEST_F(LerpDOFTest, WithoutPingPongItStopsOnArrival) {
    LoadScene(Scene(2, {{"PingPong", false}}));
    Step(20);
    EXPECT_FALSE(Lerp().enabled());
    const float arrived = Focus();
    EXPECT_GT(arrived, 7.75f);
    EXPECT_LT(arrived, 8.25f);
    Step(5);
    // Exact equality holds only if nothing writes the focus after the component is disabled.
    EXPECT_EQ(Focus(), arrived);
}

TEST_F(LerpDOFTest, WithoutAnEffectItSaysSoOnce) {
    LogCapture log;
    LoadScene(R"({ "objects": [ { "name": "Cam", "components": [ { "type": "lerpDOF" } ] } ] })");
    Step(1);
    EXPECT_EQ(log.Count("lerpDOF"), 1);
}

}  // namespace
}  // namespace sj::test
