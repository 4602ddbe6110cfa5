/*
 * Switches between scenes and checks what goes, what stays and what is refused. An entry in the
 * build list first prepares a builder, which then fills the scene once it is activated.
 * SceneManager only takes the request, and the switch comes as a frame ends, so the tests run a
 * frame before looking; LoadSceneNow switches without one. Counts that must outlast a scene are
 * kept in ClassWide values, because the objects that raise them are removed with it.
 */
#include "tests/platform/core/core_fixture.h"

namespace sj::test {
namespace {

class Looper : public Behaviour {
public:
    static inline ClassWide<int> loads{0};
    static inline ClassWide<int> pings{0};
    // Counts objects, not scene loads: a copy made by Instantiate adds one too.
    void Awake() override { loads = loads + 1; }
    Routine Tick() {
        for (;;) {
            pings = pings + 1;
            co_await NextFrame();
        }
    }
    // Adds 100 where a step of Tick adds 1, so a stray delayed call would stand out from a stray
    // routine.
    void Ping() { pings = pings + 100; }
};
const bool registered = RegisterComponent<Looper>("Looper", [](auto& t) {
    t.Op("Tick", &Looper::Tick);
    t.Op("Ping", &Looper::Ping);
});

class Scenes : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        auto scene = [](const std::string& name) {
            // Both lambdas hold their own copy of name, as they run after this helper has
            // returned.
            return SceneEntry{name, [name](std::string&) -> SceneBuilder {
                                  return [name](Engine&) { GameObject::Create(name + " root").AddComponent<Looper>(); };
                              }};
        };
        // A null builder means that preparing failed; the text put into error turns up in the log.
        SceneEntry broken{"Broken", [](std::string& error) -> SceneBuilder {
                              error = "bad data";
                              return nullptr;
                          }};
        engine().SetBuildList({scene("Privacy"), scene("MainMenu"), scene("GamePlay"), broken});
        // Leaves Privacy active with its one Looper, the state from which the tests set out.
        ASSERT_TRUE(engine().LoadSceneNow(0));
    }
};

TEST_F(Scenes, ALoadSwitchesAtTheEndOfTheFrameAndClearsTheOldScene) {
    Looper& l = *FindObjectOfType<Looper>();
    l.StartRoutine("Tick");
    // Due after 1 s, or 50 frames. The 61 frames run below go past that, so a call that had
    // survived would show in pings.
    l.Invoke("Ping", 1.0f);
    GameObject& keep = GameObject::Create("Services");
    DontDestroyOnLoad(keep);
    Ref<GameObject> old(&l.gameObject());
    Instantiate(l.gameObject());  // copies belong to the scene too
    SceneManager::LoadScene("GamePlay");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Privacy");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
    EXPECT_FALSE(old);
    EXPECT_EQ(FindObjectsOfType<Looper>().size(), 1u);
    EXPECT_NE(GameObject::Find("GamePlay root"), nullptr);
    EXPECT_NE(GameObject::Find("Services"), nullptr);
    const int pings = Looper::pings;
    Frames(60);
    EXPECT_EQ(Looper::pings.get(), pings);  // the old routine and delayed call went with the scene
    // One from Privacy's root, one from its copy and one from GamePlay's root.
    EXPECT_EQ(Looper::loads.get(), 3);      // class-wide values outlive the switch
}

TEST_F(Scenes, UnknownNamesAndIndicesAreRefused) {
    LogCapture log;
    SceneManager::LoadScene("../../etc/passwd");
    // The build list has four entries, so the valid indices are 0 to 3.
    SceneManager::LoadScene(7);
    // An unknown scene gives no operation at all, whereas one that fails to prepare gives an
    // operation with failed() set.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Privacy");
    EXPECT_TRUE(log.Contains("\"../../etc/passwd\" couldn't be loaded: it is not in the build list"));
    EXPECT_TRUE(log.Contains("build index 7"));
}

TEST_F(Scenes, ASceneThatFailsToPrepareLeavesTheCurrentOne) {
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Broken");
    Frames(1);
    EXPECT_TRUE(op->failed());
    // A failed load does not count as done, so code that polls isDone() has to look at failed() as
    // well.
    EXPECT_FALSE(op->isDone());
    SceneManager::LoadScene("Broken");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Privacy");
    EXPECT_NE(GameObject::Find("Privacy root"), nullptr);
    EXPECT_TRUE(log.Contains("bad data"));
}

TEST_F(Scenes, AsyncLoadReportsProgressAndWaitsForActivation) {
    auto op = SceneManager::LoadSceneAsync("MainMenu");
    ASSERT_NE(op, nullptr);
    // Has to be set before the next frame, which would otherwise go on to switch the scene.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0.0f);
    Frames(1);
    // Progress stops at 0.9 once the scene is prepared; the last tenth stands for the activation
    // held back here.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    Frames(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Privacy");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(Scenes, ReloadMakesAFreshCopyOfTheActiveScene) {
    Ref<GameObject> before(GameObject::Find("Privacy root"));
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    Frames(1);
    // The new root has the same name, so only the emptied reference shows that the old object was
    // replaced.
    EXPECT_FALSE(before);
    EXPECT_NE(GameObject::Find("Privacy root"), nullptr);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
}

// Leaves a successor behind when it goes, `left` more times (-1: forever).
class Heir : public Behaviour {
public:
    static inline ClassWide<int> destroyed{0};
    int left = 0;
    void OnDestroy() override {
        ++destroyed;
        if (left == 0) return;
        // A negative count stays at -1 and so never reaches the 0 that ends the chain, while 3
        // leaves heirs with 2, 1 and 0.
        GameObject::Create("heir").AddComponent<Heir>().left = left < 0 ? -1 : left - 1;
    }
};

TEST_F(Scenes, ObjectsMadeWhileTheSceneIsTornDownGoWithIt) {
    struct Case {
        int chain;
        bool logged;
    };
    // The finite chain must be cleared away quietly, while the endless one must hit the limit on
    // passes and be logged.
    for (const Case c : {Case{3, false}, Case{-1, true}}) {
        Heir::destroyed = 0;
        GameObject::Create("first").AddComponent<Heir>().left = c.chain;
        LogCapture log;
        SceneManager::LoadScene("MainMenu");
        Frames(1);
        EXPECT_EQ(FindObjectsOfType<Heir>(true).size(), 0u) << c.chain;
        EXPECT_EQ(GameObject::Find("heir"), nullptr);
        if (c.chain >= 0) {
            // A chain of 3 makes four objects, the first and three heirs. The endless chain has no
            // such fixed number and is left out.
            EXPECT_EQ(Heir::destroyed, c.chain + 1);
        }
        EXPECT_EQ(log.Contains("still making more after 8 passes; removed without their callbacks: heir"), c.logged);
        Frames(1);
    }
}

// The usual persistent manager: the first one stays, every later copy removes itself at once.
class Keeper : public Behaviour {
public:
    static inline ClassWide<Ref<Keeper>> instance;
    static inline ClassWide<int> starts{0}, updates{0};
    void Awake() override {
        // An empty instance is taken over by whoever wakes first; a later copy finds it set to
        // another and asks for its own removal.
        if (instance && instance != this) Destroy(gameObject());
        else instance = this;
        // Reached by the later copy as well, so it is the Destroy above that removes it, not a
        // change of scene.
        DontDestroyOnLoad(gameObject());
    }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

TEST_F(Scenes, APersistentManagersLaterCopyIsGoneByTheEndOfItsFrame) {
    engine().SetBuildList({SceneEntry{"Home", [](std::string&) -> SceneBuilder {
                            return [](Engine&) { GameObject::Create("Manager").AddComponent<Keeper>(); };
                        }}});
    ASSERT_TRUE(engine().LoadSceneNow(0));
    const Ref<Keeper> first = Keeper::instance;
    Frames(1);
    for (int load = 0; load < 2; ++load) {
        SceneManager::LoadScene("Home");
        Frames(1);
        // The frame that switches scenes also makes the new Manager, and by its end only the first
        // is left.
        EXPECT_THAT(FindObjectsOfType<Keeper>(), ::testing::ElementsAre(first.get())) << load;
        Frames(1);
    }
    EXPECT_EQ(Keeper::starts, 1);
    // One frame before the loop and two in each of its two rounds, all from the first manager; a
    // copy goes before it can start or tick.
    EXPECT_EQ(Keeper::updates, 5);
    // Loading it directly is no different.
    ASSERT_TRUE(engine().LoadSceneNow(0));
    // No frame has run since the load, so the copy was already removed when LoadSceneNow returned.
    EXPECT_EQ(FindObjectsOfType<Keeper>().size(), 1u);
}

}  // namespace
}  // namespace sj::test
