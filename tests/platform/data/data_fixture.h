#pragma once
// Components, records and assets that the data tests load, covering every kind of field value.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/data/scene_files.h"
#include "platform/data/scene_loader.h"

namespace sj::test {

enum class Mood { Calm = 0, Angry = 1, Scared = 5 };

struct Stage {
    Mood kind = Mood::Calm;
    int count = 0;
    std::vector<Ref<GameObject>> objects;
    Ref<Transform> spawn;
};

struct Level {
    std::string name;
    std::vector<Stage> All;
    float consumeHealth = 0;
};

class Clip : public Object {
public:
    std::string DebugName() const override { return "clip"; }
};
class Material : public Object {
public:
    std::string DebugName() const override { return "material"; }
};

class Probe : public Behaviour {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vector2 size;
    Vector3 offset;
    Quaternion turn;
    Color tint;
    Mood mood = Mood::Calm;
    Ref<GameObject> target;
    Ref<Transform> spawn;
    Ref<Probe> other;
    Ref<Behaviour> anyBehaviour;
    Ref<Clip> clip;
    Ref<GameObject> prefab;
    std::vector<int> numbers;
    std::vector<Level> levels;
    Event onClick;

    std::vector<std::string> calls;
    int awakes = 0;
    std::string targetAtAwake;  // fields are set before anything wakes
    void Awake() override {
        ++awakes;
        if (target) targetAtAwake = target->name();
    }
    void Hit() { calls.push_back("Hit"); }
    void SetCount(int n) { calls.push_back("SetCount " + std::to_string(n)); }
    void SetSpeed(float v) { calls.push_back("SetSpeed " + std::to_string(v)); }
    void SetFlag(bool b) { calls.push_back(std::string("SetFlag ") + (b ? "true" : "false")); }
    void SetLabel(const std::string& s) { calls.push_back("SetLabel " + s); }
    void Close(Ref<GameObject> o) { calls.push_back("Close " + (o ? o->name() : std::string("null"))); }
    void Follow(Ref<Probe> p) { calls.push_back("Follow " + p->gameObject().name()); }
    void Wear(Ref<Material> m) { calls.push_back(std::string("Wear ") + (m ? "material" : "null")); }
};

// A probe with a little more: its fields and operations include Probe's.
class BigProbe : public Probe {
public:
    int extra = 0;
};

class Marker : public Behaviour {
public:
    Ref<Probe> probe;
};

struct Gate {
    int id = 0;
    Ref<GameObject> door;  // required
};

// Its references are required: scene data must give them, and not as null.
class Guard : public Behaviour {
public:
    Ref<GameObject> panel;
    Ref<Probe> probe;
    std::vector<Gate> gates;
};

// Not a behaviour: no enabled flag, no operations to call.
class Plain : public Component {
public:
    int value = 0;
};

// Scene files held in memory, with the given templates.
inline std::shared_ptr<SceneFiles> Files(const std::map<std::string, std::string>& templates = {}) {
    auto f = SceneFiles::InMemory();
    for (const auto& [name, text] : templates) f->Add(FileKind::Template, name, text);
    return f;
}

}  // namespace sj::test
