#pragma once
// The engine: owns the scene's objects, runs the frame, switches scenes.
//
// One frame, in this order (in brackets: the EngineSystem hook that takes its turn there):
//   1. input: devices are polled and pointers routed [PollInput]; sounds move on by the frame's
//      real time [AdvanceAudio]; outside services deliver their due notifications
//      [DeliverNotifications];
//   2. fixed steps, while the scaled-time accumulator holds a fixed step (0.02 s): FixedUpdate,
//      then [FixedStep] (physics step, then its contact and trigger notifications);
//   3. Start for behaviours that have not started, then Update;
//   4. delayed calls that are due, then timed routines whose waits are over;
//   5. navigation agents move [MoveAgents], then animation advances [Animate];
//   6. LateUpdate;
//   7. render [Render] (windowed only);
//   8. end of frame: routines waiting for it, removals due, [EndOfFrame] (the sound device
//      follows the sources), a requested scene switch [SceneUnloading, SceneLoaded], then the
//      removals that the new scene's objects asked for as they woke.
// A delayed call and a removal that fall due in the same frame therefore run call first.
// Once Destroy'd without delay, a behaviour gets no Start and no ticks; its object goes at the
// end of the frame (OnDisable, OnDestroy).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace sj {

// A part of the platform that takes its turn in the frame (physics, navigation, animation,
// input, rendering). Systems are owned by the engine and live across scene loads.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}                           // 1
    virtual void AdvanceAudio(float /*realSeconds*/) {}   // 1
    virtual void DeliverNotifications() {}                // 1
    virtual void FixedStep(float /*dt*/) {}               // 2
    virtual void MoveAgents(float /*dt*/) {}              // 5
    virtual void Animate(float /*dt*/) {}                 // 5
    virtual void Render() {}                              // 7
    virtual void EndOfFrame() {}                          // 8
    virtual void SceneUnloading() {}  // before the old scene's objects go
    virtual void SceneLoaded() {}     // after the new scene's objects are awake
    virtual void Shutdown() {}        // the engine is going: the objects' last callbacks follow
};

struct EngineOptions {
    std::uint64_t seed = 1;
    std::unique_ptr<AppHost> host = nullptr;  // HeadlessHost when none is given
    int screenWidth = 1280, screenHeight = 720;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that game code talks to through the static helpers (one at a time).
    static Engine& Current();
    static Engine* TryCurrent();

    // ---- frames
    void Frame(double realSeconds);
    void RunFrames(int count, double realSeconds);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The last scene that could not be loaded and why (empty when every load worked): a game
    // stuck on the scene before it can tell the player.
    const std::string& sceneLoadFailure() const { return sceneLoadFailure_; }
    bool tearingDown() const { return tearingDown_; }
    TimeState& time() { return time_; }
    bool inEndOfFrame() const { return inEndOfFrame_; }
    AppHost& host() { return *host_; }
    int targetFrameRate = -1;
    int sleepTimeout = Screen::SystemSetting;
    int screenWidth, screenHeight;
    ScreenInsets screenInsets;

    // ---- systems
    template <class S>
    S& AddSystem(std::unique_ptr<S> s) {
        S& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class S>
    S* GetSystem() const {
        // Remembered once found (components ask every frame): systems stay until the engine goes.
        static std::uint64_t foundIn = 0;
        static S* found = nullptr;
        if (foundIn == serial_ && serial_ != 0) return found;
        for (const auto& s : systems_)
            if (auto* p = dynamic_cast<S*>(s.get())) {
                foundIn = serial_;
                found = p;
                return p;
            }
        return nullptr;
    }

    // ---- objects
    GameObject& CreateObject(const std::string& name);
    // A template: never awake, never found by lookups, kept across scene loads; copied by Instantiate.
    GameObject& CreateTemplate(const std::string& name);
    // A deep copy (components, field values, children); Refs into the copied tree point into the copy.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
    GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // Removal at the end of the frame in which `delay` game seconds have passed.
    void Destroy(Object& target, float delay = 0);
    void DontDestroyOnLoad(GameObject& object);
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Every live scene object (not templates), in creation order.
    std::vector<GameObject*> Objects(bool includeInactive) const;

    // Scene loading and copies build whole trees first, then wake them (Awake/OnEnable) in order.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();

    // Runs one callback of a behaviour, logging (not propagating) anything it throws.
    void Call(Behaviour& b, const char* what, const std::function<void()>& fn);

    // ---- scenes
    void SetBuildList(std::vector<SceneEntry> list);
    const std::vector<SceneEntry>& buildList() const { return buildList_; }
    bool RequestScene(int buildIndex);
    std::shared_ptr<AsyncOperation> RequestSceneAsync(int buildIndex);
    int BuildIndexOf(const std::string& name) const;
    const Scene& activeScene() const { return activeScene_; }
    // Switches right now (the program's first scene; tests). Not from inside a frame.
    bool LoadSceneNow(int buildIndex);

private:
    // The object model reaches in here; game code goes through GameObject and Behaviour.
    friend class Behaviour;
    friend class GameObject;
    friend class Transform;
    friend class Routine;
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine, const std::string& name);
    std::shared_ptr<RoutineState> StartRoutineState(Behaviour& owner, Routine routine, const std::string& name);
    void StopRoutines(const Behaviour& owner, const std::string* name);
    void StopRoutine(const std::shared_ptr<RoutineState>& state);
    void AddInvoke(Behaviour& target, const std::string& op, float delay, float rate, bool repeating);
    void CancelInvokes(const Behaviour& target, const std::string* op);
    bool HasInvoke(const Behaviour& target, const std::string* op) const;
    void BehaviourEnabledChanged(Behaviour& b);
    void RefreshActive(GameObject& root);
    int RootIndex(const GameObject& o) const;
    void SetRootIndex(GameObject& o, int index);
    void ParentChanged(GameObject& o);
    void AttachComponent(GameObject& o, Component& c);


    struct Invoke {
        Ref<Behaviour> target;
        std::string op;
        double due;
        float rate;
        bool repeating;
        std::int64_t frame;
        std::uint64_t seq;
    };
    struct Removal {
        RefBase target;
        double due;
        std::uint64_t seq;
        bool now;  // without delay: its target was flagged for no more ticks
    };

    void ForEachSystem(const std::function<void(EngineSystem&)>& fn);
    void RunStartPass();
    void RunTicks(std::vector<Behaviour*>& list, void (Behaviour::*tick)(), const char* what);
    void RunInvokes();
    void RunRoutines(bool endOfFrame);
    void ResumeRoutine(const std::shared_ptr<RoutineState>& s);
    void RunRemovals();
    bool RemovalDue(const Behaviour& b) const;  // it or an object above it was Destroy'd without delay
    void DestroyNow(Object& target);
    void DestroyObjectNow(GameObject& o, bool withCallbacks = true);
    // Every root (but the persistent ones when asked), and whatever their last callbacks make.
    void DestroyRoots(bool keepPersistent);
    void DestroyComponentNow(Component& c);
    bool InBuildList(int buildIndex) const;  // logs when it is not
    SceneBuilder Prepare(int buildIndex) const;  // null, logged, when the scene can't be prepared
    void RunSceneRequests();
    void SwitchScene(int buildIndex, SceneBuilder builder);
    void CollectGarbage();
    void Wake(Behaviour& b);
    void SetLive(Behaviour& b, bool live);
    GameObject& CopyTree(const GameObject& src, Transform* parent, std::vector<std::pair<const Object*, Object*>>& map);

    TimeState time_;
    std::uint64_t serial_;  // one for each engine made in this process; 0 once its systems go
    std::unique_ptr<AppHost> host_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<GameObject*> roots_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<Behaviour*> fixedList_, updateList_, lateList_, startQueue_;
    bool listsDirty_ = false;
    std::vector<GameObject*> constructed_;
    std::vector<Ref<Behaviour>> lateWake_;
    int constructionDepth_ = 0;
    std::vector<Invoke> invokes_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Removal> removals_;
    // Some object may carry removalDue_: only then do ticks walk up the hierarchy to look.
    bool removalFlagged_ = false;
    std::uint64_t seq_ = 0;
    bool inEndOfFrame_ = false;
    bool quitRequested_ = false;
    mutable std::string sceneLoadFailure_;
    bool tearingDown_ = false;

    std::vector<SceneEntry> buildList_;
    Scene activeScene_;
    int pendingScene_ = -1;
    struct AsyncLoad {
        int buildIndex;
        std::shared_ptr<AsyncOperation> op;
        SceneBuilder builder;
        bool prepared = false;
    };
    std::unique_ptr<AsyncLoad> asyncLoad_;

    static Engine* current_;
};

// ---- the helpers game code calls ------------------------------------------------------------

GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// A copy of the component's object; returns the copy's matching component.
template <class T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    GameObject& copy = Instantiate(original.gameObject(), position, rotation, parent);
    return *copy.GetComponent<T>();
}
void Destroy(Object& target, float delay = 0);
void Destroy(const RefBase& target, float delay = 0);  // a null Ref is ignored
void DontDestroyOnLoad(GameObject& object);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* o : Engine::Current().Objects(includeInactive))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* o : Engine::Current().Objects(includeInactive))
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

}  // namespace sj
