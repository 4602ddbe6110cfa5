// The exact contact callbacks of a scripted scene, frame by frame, against a recorded copy
// (contact_events.golden): boxes fall onto a floor and through triggers, come to rest and
// sleep; a collider is disabled and enabled again, a body is destroyed mid-contact, a body's
// object is destroyed mid-contact, a behaviour that only hears stays is added between frames and
// another in a callback, while the step's contacts are being delivered. Any
// change to what is delivered, to whom, in which order or in which frame shows as a diff.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/engine_test.h"

namespace sj {
namespace {

std::vector<std::string>* journal = nullptr;

void Note(const Behaviour& self, const char* what, const GameObject& other, size_t contacts = 0) {
    std::string line = self.gameObject().name() + "." + self.Type().name + " " + what + " " + other.name();
    if (contacts) line += " x" + std::to_string(contacts);
    journal->push_back(line);
}

// Hears everything.
class Recorder : public Behaviour {
public:
    void OnTriggerEnter(Collider& c) override { Note(*this, "TriggerEnter", c.gameObject()); }
    void OnTriggerStay(Collider& c) override { Note(*this, "TriggerStay", c.gameObject()); }
    void OnTriggerExit(Collider& c) override { Note(*this, "TriggerExit", c.gameObject()); }
    void OnCollisionEnter(const Collision& c) override { Note(*this, "CollisionEnter", *c.gameObject, c.contacts.size()); }
    void OnCollisionStay(const Collision& c) override { Note(*this, "CollisionStay", *c.gameObject, c.contacts.size()); }
    void OnCollisionExit(const Collision& c) override { Note(*this, "CollisionExit", *c.gameObject, c.contacts.size()); }
};
// Hears only the start of contacts.
class EnterRecorder : public Behaviour {
public:
    void OnTriggerEnter(Collider& c) override { Note(*this, "TriggerEnter", c.gameObject()); }
    void OnCollisionEnter(const Collision& c) override { Note(*this, "CollisionEnter", *c.gameObject, c.contacts.size()); }
};
// Hears only trigger stays.
class StayRecorder : public Behaviour {
public:
    void OnTriggerStay(Collider& c) override { Note(*this, "TriggerStay", c.gameObject()); }
};
// When "g" enters, gives its object a StayRecorder, which hears the stays later in that step.
class Switch : public Behaviour {
public:
    void OnTriggerEnter(Collider& c) override {
        if (c.gameObject().name() != "g" || GetComponent<StayRecorder>()) return;
        Note(*this, "TriggerEnter", c.gameObject());
        gameObject().AddComponent<StayRecorder>();
    }
};

class ContactEvents : public test::EngineTest {
protected:
    ContactEvents() { journal = &lines_; }
    ~ContactEvents() override {
        StopEngine();
        journal = nullptr;
    }

    GameObject& Box(const std::string& name, Vector3 at, Vector3 size, bool trigger) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }
    GameObject& Crate(const std::string& name, Vector3 at) {
        GameObject& o = Box(name, at, {1, 1, 1}, false);
        o.AddComponent<Rigidbody>();
        return o;
    }

    // Runs frames, writing one line per frame that heard anything; runs of equal frames are
    // written once with their range.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            lines_.clear();
            Frames(1);
            std::string heard;
            for (const std::string& l : lines_) heard += (heard.empty() ? "" : "; ") + l;
            Add(heard);
            ++frame_;
        }
    }
    void Add(const std::string& heard) {
        if (!heard.empty() && heard == lastHeard_ && runEnd_ == frame_ - 1) {
            runEnd_ = frame_;
            return;
        }
        Flush();
        if (heard.empty()) return;
        lastHeard_ = heard;
        runStart_ = runEnd_ = frame_;
    }
    void Flush() {
        if (lastHeard_.empty()) return;
        out_ << runStart_;
        if (runEnd_ != runStart_) out_ << "-" << runEnd_;
        out_ << ": " << lastHeard_ << "\n";
        lastHeard_.clear();
    }
    std::string Text() {
        Flush();
        return out_.str();
    }

private:
    std::vector<std::string> lines_;
    std::ostringstream out_;
    std::string lastHeard_;
    int frame_ = 0, runStart_ = 0, runEnd_ = -2;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST_F(ContactEvents, ScriptedSceneHearsExactlyTheRecordedCallbacks) {
    GameObject& floor = Box("floor", {0, -0.5f, 0}, {30, 1, 30}, false);
    floor.AddComponent<Recorder>();
    // A high trigger the crates fall through, one on the floor that two of them land in, and
    // one nobody listens to.
    Box("gate", {0, 4, 0}, {12, 1, 4}, true).AddComponent<EnterRecorder>();
    GameObject& pond = Box("pond", {8, 0.5f, 0}, {4, 1, 4}, true);
    pond.AddComponent<Recorder>();
    Box("mute", {-8, 1, 0}, {4, 2, 4}, true);
    // A zone with a crate resting in it that nobody hears, until "g" falls in.
    Box("lamp", {-8, 0.5f, 8}, {4, 1, 4}, true).AddComponent<Switch>();
    Crate("f", {-8.5f, 0.5f, 8.5f});

    GameObject& a = Crate("a", {-4, 6, 0});
    a.AddComponent<Recorder>();
    GameObject& b = Crate("b", {0, 7, 0});
    b.AddComponent<EnterRecorder>();
    GameObject& c = Crate("c", {4, 8, 0});
    c.AddComponent<Recorder>();
    GameObject& d = Crate("d", {8, 3, 0});  // into the pond, silent itself
    Crate("e", {-8, 5, 0});                 // through the mute trigger: nobody hears it
    // A ball whose collider sits on a child of its body: both objects hear it.
    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition({8, 6, 1});
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<Recorder>();
    GameObject& shell = GameObject::Create("shell");
    shell.transform().SetParent(&ball.transform(), false);
    shell.AddComponent<SphereCollider>().radius = 0.5f;
    shell.AddComponent<Recorder>();

    Run(60);   // falling, landing, settling
    a.GetComponent<BoxCollider>()->SetEnabled(false);
    Run(20);   // a falls through the floor and away
    a.GetComponent<BoxCollider>()->SetEnabled(true);
    a.transform().SetPosition({-4, 0.5f, 0});
    Run(20);
    Destroy(*c.GetComponent<Rigidbody>());  // c stays as a static box where it rests
    Run(10);
    pond.AddComponent<StayRecorder>();      // the pond now hears its stays twice
    Run(10);
    Destroy(b);                             // b goes in the middle of its contact with the floor
    Run(10);
    Destroy(*shell.GetComponent<SphereCollider>());
    Run(10);
    d.GetComponent<Rigidbody>()->AddForce({0, 300, 0}, ForceMode::Impulse);  // d leaves the pond
    Run(80);   // everything left comes to rest and sleeps
    Crate("g", {-7.5f, 3, 7.5f});           // into the lamp, on top of f
    Run(40);

    const std::string got = Text();
    const std::filesystem::path golden = std::filesystem::path(SWAMPJAW_ASSETS_DIR).parent_path() / "tests/platform/physics/contact_events.golden";
    std::ifstream in(golden);
    ASSERT_TRUE(in) << "no " << golden << "; what was heard:\n" << got;
    std::stringstream want;
    want << in.rdbuf();
    const std::vector<std::string> g = Lines(got), w = Lines(want.str());
    for (size_t i = 0; i < std::max(g.size(), w.size()); ++i) {
        const std::string gi = i < g.size() ? g[i] : "(nothing)", wi = i < w.size() ? w[i] : "(nothing)";
        ASSERT_EQ(gi, wi) << "line " << i + 1 << " of " << golden << "; all that was heard:\n" << got;
    }
}

}  // namespace
}  // namespace sj
