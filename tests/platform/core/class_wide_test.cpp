/*
 * Checks that a ClassWide static can be used like the plain value it wraps: references, numbers,
 * flags and strings work with the usual operators and no explicit get. The values are shared by
 * the whole program, so ResetAll is what puts them back to their initial values between runs.
 */
#include <sstream>

#include "tests/platform/core/core_fixture.h"

namespace sj::test {
namespace {

class Manager : public Behaviour {
public:
    static inline ClassWide<Ref<Manager>> instance;
    // The value in braces is also the one ResetAll returns to.
    static inline ClassWide<int> lives{3};
    static inline ClassWide<float> speed{1.5f};
    static inline ClassWide<bool> muted{false};
    static inline ClassWide<std::string> title{"Level"};
};

using ClassWides = CoreTest;

TEST_F(ClassWides, AnInstanceReadsLikeARef) {
    EXPECT_TRUE(!Manager::instance);
    EXPECT_TRUE(Manager::instance == nullptr);
    Manager& m = GameObject::Create("m").AddComponent<Manager>();
    Manager::instance = &m;
    EXPECT_FALSE(!Manager::instance);
    EXPECT_TRUE(Manager::instance == &m);
    EXPECT_TRUE(&m == Manager::instance);
    EXPECT_TRUE(Manager::instance != nullptr);
    if (Manager::instance) Manager::instance->gameObject().SetName("kept");
    EXPECT_EQ(m.gameObject().name(), "kept");
    Destroy(m.gameObject());
    Frames(1);
    // Nothing assigned null here: the reference empties by itself once its object has been
    // destroyed.
    EXPECT_TRUE(!Manager::instance);  // the target went
}

TEST_F(ClassWides, CountersAndTextsNeedNoGet) {
    EXPECT_EQ(++Manager::lives, 4);
    // The postfix forms return the old value: lives goes 3, 4, 5, 4, 3 over these four lines.
    EXPECT_EQ(Manager::lives++, 4);
    EXPECT_EQ(Manager::lives--, 5);
    EXPECT_EQ(--Manager::lives, 3);
    Manager::lives += 10;
    Manager::lives -= 2;
    EXPECT_TRUE(Manager::lives == 11);
    EXPECT_TRUE(11 == Manager::lives);
    EXPECT_TRUE(Manager::lives != 3);
    EXPECT_TRUE(Manager::lives > 10 && Manager::lives <= 11 && 12 > Manager::lives);
    // Gives a plain 12 and leaves lives at 11, which the text output further down relies on.
    EXPECT_EQ(Manager::lives + 1, 12);
    Manager::speed *= 2;
    EXPECT_TRUE(Manager::speed == 3.0f);
    EXPECT_TRUE(!Manager::muted);
    Manager::muted = true;
    EXPECT_TRUE(Manager::muted && Manager::muted == true);

    Manager::title += " 2";
    EXPECT_TRUE(Manager::title == "Level 2");
    EXPECT_TRUE(Manager::title != std::string("Level"));
    EXPECT_TRUE(Manager::title < "M");
    EXPECT_EQ(Manager::title + "!", "Level 2!");
    EXPECT_EQ("Go: " + Manager::title, "Go: Level 2");
    std::ostringstream out;
    out << Manager::title << " " << Manager::lives;
    EXPECT_EQ(out.str(), "Level 2 11");

    // Undoes every change made above; without such a reset the next test to use Manager would
    // start from 11 lives.
    ClassWideBase::ResetAll();
    EXPECT_TRUE(Manager::lives == 3 && Manager::title == "Level" && !Manager::muted && Manager::speed == 1.5f);
}

}  // namespace
}  // namespace sj::test
