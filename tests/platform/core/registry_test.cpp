// The registry as game code meets it: a missing reference names its field, private operations
// are reached by name, and operations take objects.
#include "platform/core/event.h"
#include "tests/platform/core/core_fixture.h"

namespace sj::test {
namespace {

using ::testing::ElementsAre;

// A record inside a list, so that a report has to spell out the index as well:
// Keeper.doors[1].panel.
struct Door {
    int number = 0;
    Ref<GameObject> panel;
};

// Offers operations of differing access and parameter types, which write what they received to
// got. Lock and Blink are private, so the tests can reach them by registered name alone.
class Keeper : public Behaviour {
public:
    Ref<GameObject> panel;
    std::vector<Door> doors;
    Event onClose;
    std::vector<std::string> got;
    // Runs a test's code inside Update, which is why the expected messages end in "(in
    // Keeper.Update on Canvas)".
    std::function<void(Keeper&)> onUpdate;

    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
    void Close(Ref<GameObject> o) { got.push_back("Close " + (o ? o->name() : std::string("null"))); }
    // Goes straight through r, unlike Close, which accepts an empty reference and writes "null".
    void Follow(const Ref<Recorder>& r) { got.push_back("Follow " + r->gameObject().name()); }
    // The parameter is taken by value so that the coroutine keeps its own copy across the wait; a
    // reference to the caller's Ref could dangle by the time it resumes.
    Routine Chase(Ref<GameObject> o) {
        co_await Wait(0.05);
        got.push_back("caught " + o->name());
    }

private:
    // Friendship lets Register take the addresses of the private Lock and Blink.
    friend void Register(TypeBuilder<Keeper>& t);
    void Lock() { got.push_back("Lock"); }
    Routine Blink() {
        got.push_back("blink");
        co_await NextFrame();
        got.push_back("blink again");
    }
};

// Runs during static initialisation, so the type is known before a test adds the component.
static const bool registered = RegisterComponent<Keeper>("Keeper");

void Register(TypeBuilder<Keeper>& t) {
    // Describes Door's own fields, which the doors field reaches through its element type.
    RegisterRecord<Door>("Door", [](auto& r) {
        r.Field("number", &Door::number);
        r.Field("panel", &Door::panel).Required();
    });
    // Required() marks the field just before it and hands the chain on: panel is required, doors
    // is not.
    t.Field("panel", &Keeper::panel).Required().Field("doors", &Keeper::doors);
    t.Field("onClose", &Keeper::onClose);
    t.Op("Close", &Keeper::Close);
    t.Op("Follow", &Keeper::Follow);
    t.Op("Chase", &Keeper::Chase);
    t.Op("Lock", &Keeper::Lock);
    t.Op("Blink", &Keeper::Blink);
}

class Registrations : public CoreTest {
protected:
    // Members are built in order of declaration, after the CoreTest base: the component exists
    // before log starts to capture.
    Keeper& keeper = GameObject::Create("Canvas").AddComponent<Keeper>();
    LogCapture log;
};

TEST_F(Registrations, FieldsMarkedRequiredAndChainedRegistrationsArriveInOrder) {
    const ComponentType& t = keeper.Type();
    // Three fields from two statements, as the chained one adds both panel and doors.
    ASSERT_EQ(t.fields.size(), 3u);
    EXPECT_EQ(t.fields[0].name, "panel");
    EXPECT_TRUE(t.fields[0].required);
    EXPECT_EQ(t.fields[1].name, "doors");
    EXPECT_FALSE(t.fields[1].required);
    const ValueType& door = *t.fields[1].type->element;
    EXPECT_EQ(door.name, "Door");
    EXPECT_FALSE(door.fields[0].required);
    EXPECT_TRUE(door.fields[1].required);
}

TEST_F(Registrations, AMissingReferenceNamesItsFieldTypeAndObject) {
    GameObject& gone = GameObject::Create("Daily");
    keeper.doors.resize(2);
    // This reference is set and then loses its object, while keeper.panel is never set; the two
    // must be reported in different words.
    keeper.doors[1].panel = &gone;
    Destroy(gone);
    Frames(1);
    struct Case {
        std::function<void(Keeper&)> use;
        std::string line;
    };
    Ref<GameObject> local;
    // The third reference is a local variable that belongs to no component, so its message can
    // give only the type, with no field or owner.
    const Case cases[] = {
        {[](Keeper& k) { k.panel->SetActive(true); },
         "MissingReference: Keeper.panel (a GameObject) on Canvas is not set (in Keeper.Update on Canvas)"},
        {[](Keeper& k) { k.doors[1].panel->SetActive(true); },
         "MissingReference: Keeper.doors[1].panel (a GameObject) on Canvas was used after its object was destroyed "
         "(in Keeper.Update on Canvas)"},
        {[&](Keeper&) { local->SetActive(true); },
         "MissingReference: a GameObject reference is not set (in Keeper.Update on Canvas)"},
    };
    for (const Case& c : cases) {
        log.Clear();
        keeper.onUpdate = c.use;
        Frames(1);
        EXPECT_THAT(log.Lines(), ElementsAre(c.line));
    }
}

TEST_F(Registrations, AnUnregisteredTypeIsNamedWithoutItsNamespace) {
    Recorder& r = GameObject::Create("r").AddComponent<Recorder>();
    EXPECT_EQ(r.Type().name, "Recorder");
    EXPECT_EQ(ReadableTypeName(typeid(GameObject)), "GameObject");
    // Keeper lies in an unnamed namespace within sj::test, and that part is dropped too.
    EXPECT_EQ(ReadableTypeName(typeid(Keeper)), "Keeper");
}

TEST_F(Registrations, PrivateOperationsRunByDelayedCallAndRoutineName) {
    keeper.Invoke("Lock", 0.05f);
    keeper.StartRoutine("Blink");
    Frames(4);
    // Lock was asked for first but comes last: Blink writes at once and again in the first frame,
    // while 0.05 s is reached only in the third, at 0.06 s.
    EXPECT_THAT(keeper.got, ElementsAre("blink", "blink again", "Lock"));
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(Registrations, OperationsTakeObjectsAndComponentsAndRefuseOtherTypes) {
    GameObject& daily = GameObject::Create("Daily");
    Recorder& rec = GameObject::Create("Rec").AddComponent<Recorder>();
    EXPECT_TRUE(keeper.CallOperation("Close", RefBase(&daily)));
    EXPECT_TRUE(keeper.CallOperation("Close", RefBase()));
    EXPECT_TRUE(keeper.CallOperation("Follow", RefBase(&rec)));
    EXPECT_THAT(keeper.got, ElementsAre("Close Daily", "Close null", "Follow Rec"));
    EXPECT_TRUE(log.Lines().empty());

    // Still true, because Follow does take a reference and is called; the wrong type comes to
    // light inside it, as "in Keeper.Follow" in the log shows. A number for Close is turned away
    // before the call and gives false.
    EXPECT_TRUE(keeper.CallOperation("Follow", RefBase(&daily)));  // an object, not a Recorder
    EXPECT_FALSE(keeper.CallOperation("Close", Arg{3}));
    // Still the three entries from above: neither of the last two calls wrote anything.
    EXPECT_EQ(keeper.got.size(), 3u);
    EXPECT_THAT(log.Lines(), ElementsAre("an operation taking a Recorder was given Daily (in Keeper.Follow on Canvas)",
                                         "Operation Keeper.Close takes a reference"));
}

TEST_F(Registrations, ARoutineKeepsTheObjectItWasGiven) {
    GameObject& prey = GameObject::Create("Prey");
    keeper.StartRoutine("Chase", RefBase(&prey));
    Frames(4);
    EXPECT_THAT(keeper.got, ElementsAre("caught Prey"));
}

TEST_F(Registrations, ABoundCallPassesItsObjectAndACopyPointsIntoItself) {
    GameObject& root = engine().CreateTemplate("Menu");
    GameObject& panel = engine().CreateTemplate("Panel");
    panel.transform().SetParent(&root.transform());
    GameObject& outside = GameObject::Create("Outside");
    Keeper& k = root.AddComponent<Keeper>();
    // Both the target and the argument of this call lie within the tree to be copied, so both must
    // move to the copy. The next call's argument lies outside the tree and must stay as it is.
    k.onClose.calls.push_back({Ref<GameObject>(&root), "Keeper", "Close", RefBase(&panel)});
    k.onClose.calls.push_back({Ref<GameObject>(&root), "Keeper", "Close", RefBase(&outside)});
    GameObject& copy = Instantiate(root);
    Keeper& made = *copy.GetComponent<Keeper>();
    made.onClose.Invoke();
    // The entries are in made.got, so the calls ran on the copy although they were bound to root.
    EXPECT_THAT(made.got, ElementsAre("Close Panel", "Close Outside"));
    const auto* arg = std::get_if<RefBase>(&made.onClose.calls[0].arg);
    // get_if gives null when arg holds another kind of value, so this must stop the test before
    // the dereference below.
    ASSERT_NE(arg, nullptr);
    // The text "Close Panel" would read the same for the template's panel, so only comparing
    // addresses proves that the argument points into the copy.
    EXPECT_EQ(arg->object(), &copy.transform().GetChild(0)->gameObject());
}

}  // namespace
}  // namespace sj::test
