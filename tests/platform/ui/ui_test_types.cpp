/*
 * Registers the fixture's behaviours during static initialisation, so that scene files can name
 * them and bind Counter's operations.
 */
#include "tests/platform/ui/ui_fixture.h"

namespace sj::test {

const bool registered = [] {
    RegisterComponent<Probe>("Probe");
    return RegisterComponent<Counter>("Counter", [](auto& t) {
        t.Op("Add", &Counter::Add);
        t.Op("Ping", &Counter::Ping);
        t.Op("SetVolume", &Counter::SetVolume);
    });
}();

}  // namespace sj::test
