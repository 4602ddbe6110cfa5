// Contact a player can trust: in the shipped play scene, the animal is set down a few metres from
// a target and driven at it through the keys alone, from several sides, walking and running, head
// on and passing it close by. Every such pass is a bite.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/npc/npc_health_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs.h"
#include "tests/support/game_test.h"

namespace sj {
namespace {

struct Pass {
    const char* victim;  // tag of the target walked into
    int level;           // of the village shore, from 0
    float from;          // degrees about the victim from its facing: 0 ahead of it, 180 behind
    float aside;         // metres the line of approach passes beside the victim's centre
    bool run;
};

class ContactTest : public test::GameTest {
protected:
    void OpenLevel(int level) {
        RestartAsFirstRun();
        LoadShippedGame(SWAMPJAW_ASSETS_DIR);
        Prefs::SetInt("CurrentLevel", level);
        ASSERT_TRUE(engine().LoadSceneNow(engine().BuildIndexOf("GamePlay")));
        Frames(1);
        Press("/HUD/MissionPanel/Close");
        if (Active("/HUD/ControlsTutorial")) Press("/HUD/ControlsTutorial/Close");
        Frames(1);
    }

    NpcHealthManager* Target(const std::string& tag) {
        for (NpcHealthManager* h : FindObjectsOfType<NpcHealthManager>())
            if (h->StillToCatch() && h->gameObject().CompareTag(tag)) return h;
        return nullptr;
    }

    // Sets the animal down 5 m from the victim on the side `from`, facing along a line that passes
    // `aside` metres beside it.
    void SetDown(const Transform& victim, float from, float aside) {
        const float a = (victim.eulerAngles().y + from) * Mathf::Deg2Rad;
        const Vector3 out{std::sin(a), 0, std::cos(a)}, side{out.z, 0, -out.x};
        const Vector3 at = victim.position() + out * 5 + side * aside;
        auto& body = *Object("/Players/Alligator").GetComponent<Rigidbody>();
        body.SetPosition({at.x, 4.3f, at.z});
        body.SetRotation(Quaternion::LookRotation(-out));
        Frames(1);
    }
};

TEST_F(ContactTest, WalkingOrRunningIntoATargetBitesIt) {
    const Pass passes[] = {
        {"Human", 0, 0, 0, false},   {"Human", 0, 0, 0, true},     {"Human", 0, 90, 0, false},
        {"Human", 0, 180, 0, true},  {"Human", 0, 45, 0.9f, false}, {"Human", 0, -90, -0.9f, true},
        {"Animal", 2, 0, 0, true},   {"Animal", 2, 90, 0.9f, false}, {"Animal", 2, 180, -0.9f, true},
        {"Animal", 2, -90, 0, false},
    };
    for (const Pass& p : passes) {
        SCOPED_TRACE(std::string(p.victim) + " from " + std::to_string(p.from) + " aside " + std::to_string(p.aside) +
                     (p.run ? " running" : " walking"));
        OpenLevel(p.level);
        NpcHealthManager* victim = Target(p.victim);
        ASSERT_TRUE(victim);
        SetDown(victim->transform(), p.from, p.aside);
        Input::InjectKey("w", true);
        Input::InjectKey("left shift", p.run);
        for (int frame = 0; frame < 150 && victim->IsAlive; ++frame) Frames(1);
        Input::InjectKey("w", false);
        Input::InjectKey("left shift", false);
        EXPECT_FALSE(victim->IsAlive);
    }
}

}  // namespace
}  // namespace sj
