/*
 * Registers the test enum, records, components and assets under the names that scene data uses for
 * them. It all happens in the initialiser of one constant, which runs during static
 * initialisation, ahead of the tests. Each registration ties a text name to a member pointer, so a
 * field or operation left out here can't be reached from scene data even though the C++ member
 * exists.
 */
#include "tests/platform/data/data_fixture.h"

#include "platform/data/assets.h"

namespace sj::test {
namespace {

const bool registered = [] {
    // The gap between 1 and 5 keeps values and list positions apart: Scared is the third name but
    // not the value 2.
    RegisterEnum<Mood>("Mood", {{"Calm", 0}, {"Angry", 1}, {"Scared", 5}});
    RegisterRecord<Stage>("Stage", [](auto& r) {
        r.Field("kind", &Stage::kind);
        r.Field("count", &Stage::count);
        r.Field("objects", &Stage::objects);
        r.Field("spawn", &Stage::spawn);
    });
    RegisterRecord<Level>("Level", [](auto& r) {
        r.Field("name", &Level::name);
        r.Field("All", &Level::All);
        r.Field("consumeHealth", &Level::consumeHealth);
    });
    // The members calls, awakes and targetAtAwake are left unregistered: they record what
    // happened, for tests to read.
    RegisterComponent<Probe>("Probe", [](auto& t) {
        t.Field("count", &Probe::count);
        t.Field("speed", &Probe::speed);
        t.Field("flag", &Probe::flag);
        t.Field("label", &Probe::label);
        t.Field("size", &Probe::size);
        t.Field("offset", &Probe::offset);
        t.Field("turn", &Probe::turn);
        t.Field("tint", &Probe::tint);
        t.Field("mood", &Probe::mood);
        t.Field("target", &Probe::target);
        t.Field("spawn", &Probe::spawn);
        t.Field("other", &Probe::other);
        t.Field("anyBehaviour", &Probe::anyBehaviour);
        t.Field("clip", &Probe::clip);
        t.Field("prefab", &Probe::prefab);
        t.Field("numbers", &Probe::numbers);
        t.Field("levels", &Probe::levels);
        t.Field("onClick", &Probe::onClick);
        t.Op("Hit", &Probe::Hit);
        t.Op("SetCount", &Probe::SetCount);
        t.Op("SetSpeed", &Probe::SetSpeed);
        t.Op("SetFlag", &Probe::SetFlag);
        t.Op("SetLabel", &Probe::SetLabel);
        t.Op("Close", &Probe::Close);
        t.Op("Follow", &Probe::Follow);
        t.Op("Wear", &Probe::Wear);
    });
    RegisterComponent<BigProbe>("BigProbe", [](auto& t) {
        // Brings in what Probe registered, so a BigProbe in a scene can set count as well as
        // extra. The template keyword is needed because the type of t depends on the lambda's
        // parameter.
        t.template Base<Probe>();
        t.Field("extra", &BigProbe::extra);
    });
    RegisterComponent<Marker>("Marker", [](auto& t) { t.Field("probe", &Marker::probe); });
    RegisterRecord<Gate>("Gate", [](auto& r) {
        r.Field("id", &Gate::id);
        r.Field("door", &Gate::door).Required();
    });
    RegisterComponent<Guard>("Guard", [](auto& t) {
        t.Field("panel", &Guard::panel).Required();
        t.Field("probe", &Guard::probe).Required();
        t.Field("gates", &Guard::gates);
    });
    RegisterComponent<Plain>("Plain", [](auto& t) { t.Field("value", &Plain::value); });
    Assets::Add("bite", std::make_unique<Clip>());
    Assets::Add("sea", std::make_unique<Material>());
    // Two assets share a name but differ in type, so a lookup has to use both to pick the right
    // one.
    Assets::Add("twin", std::make_unique<Clip>());
    Assets::Add("twin", std::make_unique<Material>());
    return true;
}();

}  // namespace
}  // namespace sj::test
