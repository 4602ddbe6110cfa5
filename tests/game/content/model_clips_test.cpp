// The procedural clips and state machines on the real model templates, through scene data.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/content/model_clips.h"
#include "platform/anim/animator.h"
#include "platform/data/assets.h"
#include "platform/data/scene_loader.h"
#include "tests/platform/anim/anim_fixture.h"

namespace sj::test {
namespace {

// Checks that the procedural clips and controllers fit the templates they move. A template is read
// from disk as JSON, stripped to its part tree plus the one component a test wants, and given to
// the scene loader from memory; the test then runs frames and reads back part rotations or state
// names. SetUp registers the clips first, because scene data and tests find them by name. Where
// only state changes matter, a shipped controller is put on an object without any parts.
nlohmann::json ReadTemplate(const std::string& name) {
    std::ifstream in(std::string(SWAMPJAW_ASSETS_DIR) + "/templates/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Every part path below the template's root ("Body/Head/Jaw").
void Paths(const nlohmann::json& object, const std::string& prefix, std::set<std::string>& out) {
    // A part without "children" gives an empty array, which ends the recursion. The root's own
    // name is left out: its child Body is stored as "Body", and the prefix "Body/" then makes
    // "Body/Head".
    for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
        const std::string path = prefix + child.at("name").get<std::string>();
        out.insert(path);
        Paths(child, path + "/", out);
    }
}

// The template's part tree alone: the renderer (another module) stays out of these tests.
std::string Bare(nlohmann::json t, const nlohmann::json& components) {
    // The JSON is taken by value, so the caller's copy stays whole. Only the root's components are
    // replaced; the children keep what they have.
    t.erase("components");
    t["components"] = components;
    return t.dump();
}

class ModelClips : public AnimTest {
protected:
    void SetUp() override { RegisterModelClips(); }
    std::vector<GameObject*> Build(const std::string& scene, const std::string& templateName,
                                   const std::string& templateText) {
        // The template must be in the file set under the name the scene text uses before the scene
        // is prepared, since preparing resolves it.
        auto files = SceneFiles::InMemory();
        files->Add(FileKind::Template, templateName, templateText);
        const PreparedScene prepared = PrepareSceneText(files, "scene", scene);
        // EXPECT and not ASSERT: gtest's fatal checks return without a value, so they do not
        // compile in a function that returns one.
        EXPECT_TRUE(prepared.ok()) << prepared.ErrorText();
        return prepared.Build(engine());
    }
};

TEST_F(ModelClips, EveryClipMovesOnlyPartsItsModelHas) {
    const std::pair<const char*, std::vector<const char*>> models[] = {
        {"alligator", {"alligator"}},
        {"person", {"person_0", "person_1", "person_2", "person_3"}},
        {"deer", {"deer"}},
        {"boar", {"boar"}},
    };
    // All four person templates are held against the same person clips, so a part renamed in just
    // one of them fails here.
    for (const auto& [model, templates] : models) {
        const std::vector<std::string> names = ModelClipNames(model);
        // Without this check an empty list would skip the loops below and pass.
        ASSERT_FALSE(names.empty()) << model;
        for (const char* t : templates) {
            std::set<std::string> parts;
            Paths(ReadTemplate(t), "", parts);
            for (const std::string& name : names) {
                const AnimationClip* clip = Assets::Find<AnimationClip>(name);
                ASSERT_NE(clip, nullptr) << name;
                // The registry name is the model, a slash and the clip's own name:
                // "alligator/idle" holds a clip named "idle", and that short name is what
                // IsPlaying and CrossFade take.
                EXPECT_EQ(name, std::string(model) + "/" + clip->name);
                EXPECT_FALSE(clip->tracks.empty()) << name;
                for (const AnimationTrack& track : clip->tracks)
                    EXPECT_TRUE(parts.count(track.path)) << name << " moves " << track.path << ", not in " << t;
            }
        }
    }
    for (const char* c : {"person/controller", "deer/controller", "boar/controller"}) {
        const AnimatorController* controller = Assets::Find<AnimatorController>(c);
        ASSERT_NE(controller, nullptr) << c;
        // The check returns the problems it found, so empty means the controller is sound; the
        // next line also demands a clip in each state.
        EXPECT_TRUE(CheckController(controller->data).empty()) << c;
        for (const AnimatorState& s : controller->data.states) EXPECT_TRUE(s.motion) << c << " " << s.name;
    }
}

// The clips an enemy cross-fades to: the enemy alligator's names, and the other enemies'.
TEST_F(ModelClips, EnemiesFindTheirClipsByName) {
    // The spelling differs between models, "run" on the alligator but "Run" on the boar and the
    // deer, so each has its own list.
    const std::pair<const char*, std::vector<const char*>> enemies[] = {
        {"alligator", {"run", "idle", "stun2", "Attack", "Death"}},
        {"boar", {"Run", "Idle", "Eating", "Attack Paw", "Death"}},
        {"deer", {"Run", "Idle", "Eating", "Attack Paw", "Death"}},
    };
    for (const auto& [model, clips] : enemies)
        for (const char* clip : clips)
            EXPECT_NE(Assets::Find<AnimationClip>(std::string(model) + "/" + clip), nullptr) << model << "/" << clip;
}

TEST_F(ModelClips, AttackOpensTheJawOfAnAlligatorCopyAndClosesItAgain) {
    // The outer braces make an array holding one component: nlohmann's initializer lists become an
    // object only when each element is a pair that starts with a string.
    const nlohmann::json animation = {{{"type", "Animation"},
                                       {"clip", {{"asset", "alligator/idle"}}},
                                       {"clips", {{{"asset", "alligator/walk"}}, {{"asset", "alligator/Attack"}}}}}};
    const std::vector<GameObject*> roots = Build(
        R"({"objects": [{"template": "alligator", "name": "Player", "transform": {"position": [3, 0, 0]}}]})",
        "alligator", Bare(ReadTemplate("alligator"), animation));
    ASSERT_EQ(roots.size(), 1u);
    GameObject& player = *roots[0];
    Animation* anim = player.GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    Transform& jaw = *player.transform().Find("Body/Head/Jaw");
    // Taken before a frame has run, so the later comparison shows that the bite turns the jaw
    // without shifting it.
    const Vector3 jawRest = jaw.localPosition();
    // Nothing has called Play: the component's main clip starts by itself when the scene is built.
    EXPECT_TRUE(anim->IsPlaying("idle"));

    anim->CrossFade("Attack");
    Frames(5);  // the fade is over and the 0.7 s bite holds its jaw wide open
    // Turning forward by an angle about X gives y = -sin(angle), so the -0.5 below is the same 30
    // degree limit seen as a direction.
    const Vector3 tip = jaw.localRotation() * Vector3::forward();
    EXPECT_GT(XDegrees(jaw), 30);
    EXPECT_LT(tip.y, -0.5f);  // the jaw's tip has dropped
    EXPECT_EQ(jaw.localPosition(), jawRest);
    Frames(8);  // past the bite's end: the jaw is shut again, back with the idle clip
    EXPECT_FALSE(anim->IsPlaying("Attack"));
    // The bite has ended on its own by now. Idle is asked for by name, and the frames that follow
    // give its fade time to finish before the jaw is measured.
    anim->CrossFade("idle");
    Frames(8);
    EXPECT_LT(Quaternion::Angle(jaw.localRotation(), Quaternion::identity()), 1);

    // A second copy has clips of its own: the first one's bite does not move it.
    GameObject& other = Instantiate(player, {-3, 0, 0}, Quaternion::identity());
    Animation& otherAnim = *other.GetComponent<Animation>();
    anim->Play("Attack");
    Frames(4);
    EXPECT_TRUE(otherAnim.IsPlaying("idle"));
    EXPECT_LT(XDegrees(*other.transform().Find("Body/Head/Jaw")), 1);
}

TEST_F(ModelClips, AStateMachineDescribedInSceneDataDrivesAPerson) {
    // The controller is written inline as "controllerData" instead of naming a registered one. A
    // duration of 0 switches states without a blend.
    const nlohmann::json animator = {{{"type", "Animator"},
                                      {"controllerData",
                                       {{"parameters", {{{"name", "walk"}, {"type", "Bool"}}}},
                                        {"states",
                                         {{{"name", "idle"}, {"motion", {{"asset", "person/idle"}}}},
                                          {{"name", "walk"}, {"motion", {{"asset", "person/walk"}}}, {"speed", 1.5}}}},
                                        {"transitions",
                                         {{{"from", "idle"},
                                           {"to", "walk"},
                                           {"duration", 0},
                                           {"conditions", {{{"mode", "If"}, {"parameter", "walk"}}}}}}}}}}};
    const std::vector<GameObject*> roots = Build(R"({"objects": [{"template": "person_0", "name": "Villager"}]})",
                                                 "person_0", Bare(ReadTemplate("person_0"), animator));
    ASSERT_EQ(roots.size(), 1u);
    Animator& a = *roots[0]->GetComponent<Animator>();
    Frames(1);
    // The data names no starting state; the machine begins in idle, the first one listed.
    EXPECT_EQ(a.currentState(), "idle");
    a.SetBool("walk", true);
    Frames(4);
    EXPECT_EQ(a.currentState(), "walk");
    // A quarter into the stride the left leg is swung fully one way, the right the other.
    const float left = roots[0]->transform().Find("Hips/LegL")->localRotation().eulerAngles().x;
    const float right = roots[0]->transform().Find("Hips/LegR")->localRotation().eulerAngles().x;
    // DeltaAngle measures the short way round: legs at 15 and 345 degrees are 30 apart, where
    // plain subtraction would give 330.
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(left, right)), 20);
}

TEST_F(ModelClips, TheShippedControllersFollowTheirParameters) {
    GameObject& deer = GameObject::Create("deer");
    Animator& a = deer.AddComponent<Animator>();
    a.controller = Assets::Find<AnimatorController>("deer/controller");
    Frames(1);
    EXPECT_EQ(a.currentState(), "idle");
    // On the deer a single number picks the gait: 3.5 gives walk and 7 gives run, each within one
    // frame of being set.
    a.SetFloat("Speed", 3.5f);  // a wild animal's walk
    Frames(1);
    EXPECT_EQ(a.currentState(), "walk");
    a.SetFloat("Speed", 7);
    Frames(1);
    EXPECT_EQ(a.currentState(), "run");
    a.SetTrigger("dead");
    Frames(1);
    EXPECT_EQ(a.currentState(), "dead");
    // A speed of 0 must not bring a dead deer back to idle; two frames give a wrong transition the
    // time to show.
    a.SetFloat("Speed", 0);
    Frames(2);
    EXPECT_EQ(a.currentState(), "dead");

    // A kill sets the bools "dead", "idle" and "run" on every victim: on a deer that fires "dead".
    GameObject& boar = GameObject::Create("boar");
    Animator& b = boar.AddComponent<Animator>();
    b.controller = Assets::Find<AnimatorController>("boar/controller");
    b.SetFloat("Speed", 1.5f);
    Frames(1);
    b.SetBool("dead", true);
    b.SetBool("idle", false);
    b.SetBool("run", false);
    Frames(1);
    EXPECT_EQ(b.currentState(), "dead");
    EXPECT_FALSE(b.GetBool("dead"));  // consumed by its transition, as a trigger is

    GameObject& person = GameObject::Create("person");
    Animator& p = person.AddComponent<Animator>();
    p.controller = Assets::Find<AnimatorController>("person/controller");
    p.SetBool("run", true);
    Frames(1);
    EXPECT_EQ(p.currentState(), "run");
    // Both writes fall between two frames, so the machine sees only the final pair, run off and
    // idle on.
    p.SetBool("run", false);
    p.SetBool("idle", true);
    Frames(1);
    EXPECT_EQ(p.currentState(), "idle");
    // "idle" is still true here, so death has to win over a parameter that also holds.
    p.SetBool("dead", true);
    Frames(1);
    EXPECT_EQ(p.currentState(), "dead");
}

}  // namespace
}  // namespace sj::test
