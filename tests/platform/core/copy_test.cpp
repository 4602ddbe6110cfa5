/*
 * Checks what Instantiate does with a tree of objects whose component refers to its own tree and
 * to the scene around it. Linker holds such references directly, in a list of records and in an
 * event, and its registration tells the copier which fields exist. MakeTemplate fills these with
 * values unlike the defaults, so a field that wasn't copied shows. The tests then look at the
 * copy, at copies of copies, at waking, at lookups, and at the registry's own description of
 * Linker.
 */
#include "platform/core/event.h"
#include "tests/platform/core/core_fixture.h"

namespace sj::test {
namespace {

// Puts references two levels down, inside a record inside a list, where a copy that only looked at
// direct fields would miss them.
struct Stage {
    int count = 0;
    std::vector<Ref<GameObject>> objects;
};

enum class Kind { Secure = 0, Kill = 1, Rescue = 2 };

// A component whose fields point inside and outside its own tree.
class Linker : public Behaviour {
public:
    int speed = 1;
    Kind kind = Kind::Secure;
    std::string label;
    Ref<GameObject> inside;       // a child of the template
    Ref<Transform> insideTransform;
    Ref<Linker> self;
    Ref<GameObject> outside;      // a scene object
    std::vector<Stage> stages;
    int awakes = 0;
    int notRegistered = 5;        // not a field: copies start from the default
    Event onHit;                  // bound to this object's Hit
    std::vector<float> hits;
    void Awake() override { ++awakes; }
    void Hit(float v) { hits.push_back(v); }
};

// The lambda is called at once to set this constant, so the types are registered during static
// initialization, before the tests run.
const bool registered = [] {
    RegisterRecord<Stage>("Stage", [](auto& r) {
        r.Field("count", &Stage::count);
        r.Field("objects", &Stage::objects);
    });
    RegisterEnum<Kind>("Kind", {{"Secure", 0}, {"Kill", 1}, {"Rescue", 2}});
    return RegisterComponent<Linker>("Linker", [](auto& t) {
        t.Field("speed", &Linker::speed);
        t.Field("kind", &Linker::kind);
        t.Field("label", &Linker::label);
        t.Field("inside", &Linker::inside);
        t.Field("insideTransform", &Linker::insideTransform);
        t.Field("self", &Linker::self);
        t.Field("outside", &Linker::outside);
        t.Field("stages", &Linker::stages);
        t.Field("onHit", &Linker::onHit);
        // Events and other callers by name can reach only what is registered: "Hit" works through
        // this line, while an unknown name is merely logged.
        t.Op("Hit", &Linker::Hit);
    });
}();

class Copies : public CoreTest {
protected:
    // template "villager" with a child "Head"; its Linker points at the head, itself and "Boat".
    GameObject& MakeTemplate() {
        GameObject& t = engine().CreateTemplate("villager");
        GameObject& head = engine().CreateTemplate("Head");
        head.transform().SetParent(&t.transform());
        // A copy placed at (5, 0, 0) must therefore have its head at (5, 2, 0).
        head.transform().SetLocalPosition({0, 2, 0});
        Linker& l = t.AddComponent<Linker>();
        l.speed = 7;
        l.kind = Kind::Kill;
        l.label = "v";
        l.inside = Ref<GameObject>(&head);
        l.insideTransform = Ref<Transform>(&head.transform());
        l.self = Ref<Linker>(&l);
        l.outside = Ref<GameObject>(&boat);
        // One Stage holding a reference into the tree and one out of it, so a single list shows
        // both outcomes.
        l.stages = {{2, {Ref<GameObject>(&head), Ref<GameObject>(&boat)}}};
        // Neither the default 5 nor registered, so a copy that shows 9 would have copied too much.
        l.notRegistered = 9;
        // The first call carries its own argument, 2; the second has none and takes whatever
        // Invoke is given.
        l.onHit.calls = {{Ref<GameObject>(&t), "Linker", "Hit", Arg{2}}, {Ref<GameObject>(&t), "Linker", "Hit", Arg{}}};
        return t;
    }
    // Initialized once the base fixture is constructed, and before SetUp runs.
    GameObject& boat = GameObject::Create("Boat");
};

TEST_F(Copies, ADeepCopyRemapsInternalReferencesAndKeepsExternalOnes) {
    GameObject& tmpl = MakeTemplate();
    Linker& original = *tmpl.GetComponent<Linker>();
    EXPECT_EQ(original.awakes, 0);  // templates never wake
    GameObject& copy = Instantiate(tmpl, Vector3{5, 0, 0}, Quaternion::identity());
    Linker& l = *copy.GetComponent<Linker>();
    Transform* head = copy.transform().Find("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(copy.name(), "villager(Clone)");
    EXPECT_EQ(head->position(), (Vector3{5, 2, 0}));
    EXPECT_EQ(l.speed, 7);
    EXPECT_EQ(l.kind, Kind::Kill);
    EXPECT_EQ(l.label, "v");
    EXPECT_EQ(l.inside.get(), &head->gameObject());
    // The same object as above, reached through its component: a Ref to a Transform has to be
    // remapped as one to a GameObject is.
    EXPECT_EQ(l.insideTransform.get(), head);
    EXPECT_EQ(l.self.get(), &l);
    EXPECT_EQ(l.outside.get(), &boat);
    ASSERT_EQ(l.stages.size(), 1u);
    EXPECT_EQ(l.stages[0].objects[0].get(), &head->gameObject());  // inside a list of records
    EXPECT_EQ(l.stages[0].objects[1].get(), &boat);
    EXPECT_EQ(l.notRegistered, 5);
    // The counter isn't registered, so the copy starts at 0 and its own Awake makes it 1.
    EXPECT_EQ(l.awakes, 1);
    // Remapping must change the copy alone: the template still points to its own head.
    EXPECT_EQ(original.inside.get(), tmpl.transform().Find("Head") ? &tmpl.transform().Find("Head")->gameObject() : nullptr);
}

TEST_F(Copies, BoundEventsCallTheCopyWithTheirArguments) {
    GameObject& copy = Instantiate(MakeTemplate());
    Linker& l = *copy.GetComponent<Linker>();
    int listened = 0;
    l.onHit.AddListener([&](const Arg&) { ++listened; });
    l.onHit.Invoke(Arg{0.5f});  // the second call has no argument of its own: it gets the value
    // Both bound calls ran on the copy, in order: 2 from the stored argument, then 0.5 from
    // Invoke. The listener ran once for the Invoke, not once for each call.
    EXPECT_EQ(l.hits, (std::vector<float>{2.0f, 0.5f}));
    EXPECT_EQ(listened, 1);
    LogCapture log;
    l.onHit.calls.push_back({Ref<GameObject>(&copy), "Linker", "Nope", Arg{}});
    l.onHit.Invoke(Arg{1.0f});
    EXPECT_TRUE(log.Contains("Linker.Nope couldn't be called"));
}

TEST_F(Copies, CopiesOfACopyAreIndependent) {
    GameObject& tmpl = MakeTemplate();
    GameObject& a = Instantiate(tmpl);
    // The references in a already point into a, so this copy has to remap them again, from a to b.
    GameObject& b = Instantiate(a);
    EXPECT_EQ(b.GetComponent<Linker>()->self.get(), b.GetComponent<Linker>());
    Destroy(a);
    Frames(1);
    // Had b still pointed into a, this reference would be empty now that a is destroyed.
    EXPECT_EQ(b.GetComponent<Linker>()->inside.get(), &b.transform().Find("Head")->gameObject());
}

TEST_F(Copies, AnInactiveOriginalGivesAnInactiveCopyThatWakesOnActivation) {
    GameObject& tmpl = MakeTemplate();
    tmpl.SetActive(false);
    GameObject& copy = Instantiate(tmpl, &boat.transform());
    EXPECT_EQ(copy.transform().parent(), &boat.transform());
    // The new parent is active, so it is the copy's own inactive state, taken from the template,
    // that holds Awake back.
    EXPECT_EQ(copy.GetComponent<Linker>()->awakes, 0);
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Linker>()->awakes, 1);
}

TEST_F(Copies, LookupsFindSceneObjectsNotTemplates) {
    MakeTemplate();
    EXPECT_EQ(GameObject::Find("villager"), nullptr);
    EXPECT_EQ(FindObjectOfType<Linker>(), nullptr);
    GameObject& c = Instantiate(*GameObject::Find("Boat"));  // a plain scene object copies too
    c.SetTag("Boats");
    EXPECT_EQ(GameObject::FindWithTag("Boats"), &c);
    // The scene has two objects, Boat and its copy. The copy has just been tagged, which leaves
    // one, and the template and its head aren't counted.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 1u);
}

// Needs no engine: the descriptions come from the registration alone.
TEST(Registry, DescribesFieldsAndOperations) {
    const ComponentType* t = Registry::Find("Linker");
    ASSERT_NE(t, nullptr);
    const FieldInfo* stages = t->FindField("stages");
    ASSERT_NE(stages, nullptr);
    EXPECT_EQ(stages->type->kind, ValueKind::List);
    // A list describes its elements through a nested type, here the record Stage with its two
    // fields.
    EXPECT_EQ(stages->type->element->name, "Stage");
    EXPECT_EQ(stages->type->element->fields.size(), 2u);
    EXPECT_EQ(t->FindField("kind")->type->enumerators.size(), 3u);
    EXPECT_EQ(t->FindField("outside")->type->target, ValueType::Target::GameObject);
    EXPECT_EQ(t->FindField("self")->type->target, ValueType::Target::Component);
    EXPECT_EQ(t->FindField("notRegistered"), nullptr);
    EXPECT_TRUE(t->isBehaviour);
    // Linker overrides Awake but not Update, and the registry can tell.
    EXPECT_FALSE(t->hasUpdate);
}

}  // namespace
}  // namespace sj::test
