#include "game/content/model_clips.h"

#include <cmath>
#include <functional>
#include <memory>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator_controller.h"
#include "platform/data/assets.h"

namespace sj {
namespace {

// Angles in degrees. +X pitches a part's far end down (a jaw opens, a leg swings back), +Y turns
// it right, +Z rolls it.
constexpr float kTau = 6.2831853f;
// One key every 45 degrees of the sine, so a swing with phase 0, 0.25 or 0.5 has keys exactly on
// its peaks.
constexpr int kKeysPerCycle = 8;

using Make = std::function<void(AnimationClip&)>;

// A clip before it is made. The function receives a clip that already has its length, since the
// helpers turn fractions into times with it.
struct ClipDef {
    std::string name;
    float length;
    WrapMode wrap;
    Make make;
};

// A sine swing of one part: rotation = offset + amplitude × sin(2π (cycles · t/length + phase)).
void Swing(AnimationClip& c, const std::string& path, const Vector3& amplitude, float phase = 0, int cycles = 1,
           const Vector3& offset = {}) {
    // The last key falls on the clip's end and, as cycles is a whole number, repeats the first, so
    // a loop closes without a jump. Amplitude 25 over one cycle gives 0, 17.7, 25, 17.7, 0, -17.7,
    // -25, -17.7, 0. Cycles must be at least 1: zero would divide zero by zero.
    const int n = kKeysPerCycle * cycles;
    for (int i = 0; i <= n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        c.Rotation(path, f * c.length, offset + amplitude * std::sin(kTau * (f * static_cast<float>(cycles) + phase)));
    }
}

// A sine bob of one part's position about its rest.
void Bob(AnimationClip& c, const std::string& path, const Vector3& amplitude, float phase = 0, int cycles = 1) {
    // Sampled like Swing, with the same need for at least one cycle. The vector is how far the
    // part moves to each side, so the whole travel is twice that.
    const int n = kKeysPerCycle * cycles;
    for (int i = 0; i <= n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        c.Position(path, f * c.length, amplitude * std::sin(kTau * (f * static_cast<float>(cycles) + phase)));
    }
}

// Rotation keys at fractions of the clip's length.
void Pose(AnimationClip& c, const std::string& path, std::initializer_list<std::pair<float, Vector3>> keys) {
    // Fractions run upwards from 0 to 1, so a pose keeps its shape if the clip's length changes:
    // 0.3 of a 0.7 s clip is 0.21 s. In a looping clip the first and last keys must match.
    for (const auto& [f, euler] : keys) c.Rotation(path, f * c.length, euler);
}
void Move(AnimationClip& c, const std::string& path, std::initializer_list<std::pair<float, Vector3>> keys) {
    for (const auto& [f, offset] : keys) c.Position(path, f * c.length, offset);
}

// ---- alligator: Body, Body/Head, Body/Head/Jaw, Body/Tail1..Tail4, Body/LegFL/FR/BL/BR

const char* const kTail[] = {"Body/Tail1", "Body/Tail1/Tail2", "Body/Tail1/Tail2/Tail3", "Body/Tail1/Tail2/Tail3/Tail4"};

// A wave down the tail: each segment a little later and a little wider.
void TailWave(AnimationClip& c, float degrees, int cycles = 1) {
    // Degrees are scaled by 0.6, 0.8, 1.0 and 1.2 from root to tip, so 10 gives 6, 8, 10 and 12.
    // The segments are nested, so each also carries the turns of those before it. The tip runs
    // 0.36 of a cycle behind the root.
    for (int i = 0; i < 4; ++i)
        Swing(c, kTail[i], {0, degrees * (0.6f + 0.2f * static_cast<float>(i)), 0}, -0.12f * static_cast<float>(i), cycles);
}

// Diagonal pairs together, as a lizard walks.
void LizardLegs(AnimationClip& c, float degrees, int cycles = 1) {
    // Half a cycle of phase makes the second pair the mirror of the first: when these two are
    // furthest back, the other two are furthest forward.
    Swing(c, "Body/LegFL", {degrees, 0, 0}, 0, cycles);
    Swing(c, "Body/LegBR", {degrees, 0, 0}, 0, cycles);
    Swing(c, "Body/LegFR", {degrees, 0, 0}, 0.5f, cycles);
    Swing(c, "Body/LegBL", {degrees, 0, 0}, 0.5f, cycles);
}

// Two equal keys hold the legs at one angle for the whole clip.
void LegsFolded(AnimationClip& c, float degrees) {
    for (const char* leg : {"Body/LegFL", "Body/LegFR", "Body/LegBL", "Body/LegBR"})
        Pose(c, leg, {{0, {degrees, 0, 0}}, {1, {degrees, 0, 0}}});
}

// Names are matched exactly, capitals included, so "idle" and "Attack" must stay as they are
// spelled here.
const std::vector<ClipDef>& AlligatorClips() {
    static const std::vector<ClipDef> clips = {
        {"idle", 3.0f, WrapMode::Loop,
         [](AnimationClip& c) {
             TailWave(c, 4);
             Bob(c, "Body", {0, 0.006f, 0});
         }},
        {"walk", 1.0f, WrapMode::Loop,
         [](AnimationClip& c) {
             LizardLegs(c, 25);
             TailWave(c, 10);
             Swing(c, "Body", {0, 3, 0});
         }},
        {"swim", 1.4f, WrapMode::Loop,
         [](AnimationClip& c) {
             LegsFolded(c, 60);
             TailWave(c, 20);
             // A quarter cycle ahead of the tail's root, so the body is at its widest turn as the
             // root passes the middle.
             Swing(c, "Body", {0, 5, 0}, 0.25f);
         }},
        {"swim_idle", 3.0f, WrapMode::Loop,
         [](AnimationClip& c) {
             LegsFolded(c, 40);
             TailWave(c, 6);
             Bob(c, "Body", {0, 0.01f, 0});
         }},
        {"run", 0.6f, WrapMode::Loop,
         [](AnimationClip& c) {
             LizardLegs(c, 40);
             TailWave(c, 14);
             // Two bobs for one leg cycle, one for each diagonal pair.
             Bob(c, "Body", {0, 0.02f, 0}, 0, 2);
         }},
        // Held open long enough to show through the default cross-fade, then snapped shut.
        {"Attack", 0.7f, WrapMode::Once,
         [](AnimationClip& c) {
             // Open by 0.21 s, held until 0.42 s, shut by 0.525 s. The head rises as the jaw
             // drops, dips 8 degrees past rest on the bite, then settles.
             Pose(c, "Body/Head/Jaw", {{0, {0, 0, 0}}, {0.3f, {35, 0, 0}}, {0.6f, {35, 0, 0}}, {0.75f, {0, 0, 0}}, {1, {0, 0, 0}}});
             Pose(c, "Body/Head", {{0, {0, 0, 0}}, {0.3f, {-12, 0, 0}}, {0.6f, {-12, 0, 0}}, {0.75f, {8, 0, 0}}, {1, {0, 0, 0}}});
             // The forward push peaks at 0.42 s, just as the jaw starts to close.
             Move(c, "Body", {{0, {0, 0, 0}}, {0.6f, {0, 0, 0.12f}}, {1, {0, 0, 0}}});
         }},
        {"Eat", 0.8f, WrapMode::Loop,
         [](AnimationClip& c) {
             Pose(c, "Body/Head/Jaw", {{0, {0, 0, 0}}, {0.3f, {25, 0, 0}}, {0.6f, {4, 0, 0}}, {1, {0, 0, 0}}});
             Swing(c, "Body/Head", {0, 0, 10});
             TailWave(c, 5);
         }},
        // What a beaten enemy alligator plays while it is eaten, as every eatable animal has:
        // a slow, weak chomp.
        {"Eating", 2.0f, WrapMode::Loop,
         [](AnimationClip& c) {
             Pose(c, "Body/Head/Jaw", {{0, {0, 0, 0}}, {0.5f, {12, 0, 0}}, {1, {0, 0, 0}}});
             TailWave(c, 2);
         }},
        {"Death", 1.2f, WrapMode::ClampForever,
         [](AnimationClip& c) {
             // Rolls past its final angle and falls back from 95 to 85 degrees. ClampForever then
             // holds the last key, so the body stays down.
             Pose(c, "Body", {{0, {0, 0, 0}}, {0.7f, {0, 0, 95}}, {1, {0, 0, 85}}});
             Move(c, "Body", {{0, {0, 0, 0}}, {1, {0, -0.08f, 0}}});
             Pose(c, "Body/Head/Jaw", {{0, {0, 0, 0}}, {1, {15, 0, 0}}});
             // Each segment's 6 degrees adds to its parent's, so the tail ends in a curl of 24
             // degrees at the tip.
             for (const char* t : kTail) Pose(c, t, {{0, {0, 0, 0}}, {1, {0, 6, 0}}});
         }},
        {"Kick", 1.0f, WrapMode::Once,
         [](AnimationClip& c) {
             for (int i = 0; i < 4; ++i) {
                 // 12, 18, 24 and 30 degrees from root to tip. Through the nesting they add up to
                 // 84 at the tip, so small changes here are felt strongly.
                 const float d = 12 + 6 * static_cast<float>(i);
                 Pose(c, kTail[i], {{0, {0, 0, 0}}, {0.3f, {0, -d, 0}}, {0.55f, {0, d, 0}}, {1, {0, 0, 0}}});
             }
             // The body turns against the tail at both extremes, as a counterweight to the whip.
             Pose(c, "Body", {{0, {0, 0, 0}}, {0.3f, {0, 8, 0}}, {0.55f, {0, -8, 0}}, {1, {0, 0, 0}}});
         }},
        // Dazed: the head wobbles and the body sways while the tail hangs slack (the enemy
        // alligator's long idle, and what it shows when the player vanishes).
        {"stun2", 2.0f, WrapMode::Loop,
         [](AnimationClip& c) {
             // The three angles share one sine, so the head rocks along a single slanted path,
             // twice for each sway of the body.
             Swing(c, "Body/Head", {4, 14, 6}, 0, 2);
             Swing(c, "Body", {0, 0, 4}, 0.25f);
             Pose(c, "Body/Head/Jaw", {{0, {6, 0, 0}}, {0.5f, {10, 0, 0}}, {1, {6, 0, 0}}});
             TailWave(c, 3);
         }},
        {"Up", 2.7f, WrapMode::Once,
         [](AnimationClip& c) {
             // Body and head tilts add up to 35 degrees nose up, held from 0.81 s to 1.89 s while
             // the jaw opens and closes.
             Pose(c, "Body", {{0, {0, 0, 0}}, {0.3f, {-15, 0, 0}}, {0.7f, {-15, 0, 0}}, {1, {0, 0, 0}}});
             Pose(c, "Body/Head", {{0, {0, 0, 0}}, {0.3f, {-20, 0, 0}}, {0.7f, {-20, 0, 0}}, {1, {0, 0, 0}}});
             Pose(c, "Body/Head/Jaw", {{0, {0, 0, 0}}, {0.4f, {20, 0, 0}}, {0.6f, {20, 0, 0}}, {1, {0, 0, 0}}});
         }},
    };
    return clips;
}

// ---- person: Hips, Hips/Torso, Hips/Torso/Head, Hips/Torso/ArmL/ArmR, Hips/LegL/LegR

void Stride(AnimationClip& c, float legDegrees, float armDegrees) {
    // Each arm shares its phase with the opposite leg, so left arm and right leg move together.
    Swing(c, "Hips/LegL", {legDegrees, 0, 0});
    Swing(c, "Hips/LegR", {legDegrees, 0, 0}, 0.5f);
    Swing(c, "Hips/Torso/ArmL", {armDegrees, 0, 0}, 0.5f);
    Swing(c, "Hips/Torso/ArmR", {armDegrees, 0, 0});
}

const std::vector<ClipDef>& PersonClips() {
    static const std::vector<ClipDef> clips = {
        {"idle", 3.0f, WrapMode::Loop,
         [](AnimationClip& c) {
             Swing(c, "Hips/Torso", {1.5f, 0, 0});
             // The offset keeps the arm away from the body: it swings between -7 and -1 degrees.
             // The right arm has both signs turned round and mirrors it.
             Swing(c, "Hips/Torso/ArmL", {0, 0, 3}, 0.25f, 1, {0, 0, -4});
             Swing(c, "Hips/Torso/ArmR", {0, 0, -3}, 0.25f, 1, {0, 0, 4});
             Swing(c, "Hips/Torso/Head", {0, 6, 0}, 0, 1);
         }},
        {"walk", 1.0f, WrapMode::Loop,
         [](AnimationClip& c) {
             Stride(c, 25, 20);
             // Two bobs a cycle, starting at the top: the hips are highest as the legs pass each
             // other and lowest at full stride.
             Bob(c, "Hips", {0, 0.02f, 0}, 0.25f, 2);
         }},
        {"run", 0.6f, WrapMode::Loop,
         [](AnimationClip& c) {
             Stride(c, 45, 40);
             Bob(c, "Hips", {0, 0.04f, 0}, 0.25f, 2);
             Pose(c, "Hips/Torso", {{0, {12, 0, 0}}, {1, {12, 0, 0}}});
         }},
        {"dead", 1.0f, WrapMode::ClampForever,
         [](AnimationClip& c) {
             Pose(c, "Hips", {{0, {0, 0, 0}}, {0.6f, {-70, 0, 0}}, {1, {-88, 0, 0}}});
             // The turn alone would leave the body lying in the air at hip height, so the hips are
             // also lowered as it falls back.
             Move(c, "Hips", {{0, {0, 0, 0}}, {0.6f, {0, -0.5f, -0.2f}}, {1, {0, -0.76f, -0.3f}}});
             Pose(c, "Hips/Torso/ArmL", {{0, {0, 0, 0}}, {1, {0, 0, -70}}});
             Pose(c, "Hips/Torso/ArmR", {{0, {0, 0, 0}}, {1, {0, 0, 70}}});
             Pose(c, "Hips/Torso/Head", {{0, {0, 0, 0}}, {1, {0, 25, 0}}});
         }},
        {"Eating", 2.0f, WrapMode::Loop,
         [](AnimationClip& c) {
             // Leans forward by 25 degrees and nods 6 to either side of that, between 19 and 31.
             Swing(c, "Hips/Torso", {6, 0, 0}, 0, 2, {25, 0, 0});
             Pose(c, "Hips/Torso/ArmL", {{0, {-50, 0, 0}}, {1, {-50, 0, 0}}});
             Pose(c, "Hips/Torso/ArmR", {{0, {-50, 0, 0}}, {1, {-50, 0, 0}}});
         }},
    };
    return clips;
}

// ---- four-legged animals: Body, a head (with a neck for the deer), Body/Tail, Body/LegFL/FR/BL/BR

struct Quadruped {
    std::string head;  // "Body/Neck/Head" or "Body/Head"
    std::string neck;  // the part that lowers the head to graze: "Body/Neck" or the head itself
    float bodyHeight;  // rest height of Body above the feet
};

std::vector<ClipDef> QuadrupedClips(const Quadruped& q) {
    // These functions copy q because they are stored in the table and run later, when the caller's
    // temporary no longer exists.
    const auto death = [q](AnimationClip& c) {
        Pose(c, "Body", {{0, {0, 0, 0}}, {0.6f, {0, 0, 70}}, {1, {0, 0, 88}}});
        // The drop follows the animal's height: 0.7 of it is about 0.67 for the deer and 0.35 for
        // the boar, so both come down in proportion.
        Move(c, "Body", {{0, {0, 0, 0}}, {0.6f, {0, -0.4f * q.bodyHeight, 0}}, {1, {0, -0.7f * q.bodyHeight, 0}}});
        for (const char* leg : {"Body/LegFL", "Body/LegFR", "Body/LegBL", "Body/LegBR"})
            Pose(c, leg, {{0, {0, 0, 0}}, {1, {-10, 0, 0}}});
        Pose(c, q.head, {{0, {0, 0, 0}}, {1, {10, 0, 0}}});
    };
    const auto idle = [q](AnimationClip& c) {
        Swing(c, q.head, {0, 10, 0});
        Swing(c, "Body/Tail", {0, 15, 0}, 0, 4);
    };
    const auto run = [q](AnimationClip& c) {
        // A gallop: front legs together, back legs together, half a beat apart.
        Swing(c, "Body/LegFL", {40, 0, 0});
        // The right leg of each pair runs 0.08 of a cycle ahead, 0.04 s here, so the pair does not
        // move as one.
        Swing(c, "Body/LegFR", {40, 0, 0}, 0.08f);
        Swing(c, "Body/LegBL", {40, 0, 0}, 0.5f);
        Swing(c, "Body/LegBR", {40, 0, 0}, 0.58f);
        Swing(c, "Body", {5, 0, 0}, 0.25f);
        Bob(c, "Body", {0, 0.05f * q.bodyHeight, 0}, 0.25f);
    };
    // Enemy animals name their clips "Idle", "Run", "Attack Paw"; herds use the lower-case ones.
    return {
        {"idle", 4.0f, WrapMode::Loop, idle},
        {"Idle", 4.0f, WrapMode::Loop, idle},
        {"walk", 1.0f, WrapMode::Loop,
         [q](AnimationClip& c) {
             // Quarter-cycle steps give a four-beat walk: one leg at a time reaches its furthest
             // back, in the order back right, front left, back left, front right.
             Swing(c, "Body/LegFL", {20, 0, 0});
             Swing(c, "Body/LegBR", {20, 0, 0}, 0.25f);
             Swing(c, "Body/LegFR", {20, 0, 0}, 0.5f);
             Swing(c, "Body/LegBL", {20, 0, 0}, 0.75f);
             Swing(c, q.head, {4, 0, 0}, 0, 2);
         }},
        {"run", 0.5f, WrapMode::Loop, run},
        {"Run", 0.5f, WrapMode::Loop, run},
        {"dead", 1.0f, WrapMode::ClampForever, death},
        {"Death", 1.0f, WrapMode::ClampForever, death},
        {"Eating", 2.0f, WrapMode::Loop,
         [q](AnimationClip& c) {
             // Lowered by 40 degrees and nodding between 35 and 45. For the boar this part is the
             // head itself, so keys for q.head in this clip would land on the same part.
             Swing(c, q.neck, {5, 0, 0}, 0, 2, {40, 0, 0});
             Swing(c, "Body/Tail", {0, 10, 0}, 0, 2);
         }},
        {"Attack", 0.6f, WrapMode::Once,
         [q](AnimationClip& c) {
             // The head dips by 0.18 s, then tosses up by 0.33 s, while the body draws back a
             // little before it drives forward.
             Pose(c, q.head, {{0, {0, 0, 0}}, {0.3f, {25, 0, 0}}, {0.55f, {-20, 0, 0}}, {1, {0, 0, 0}}});
             Move(c, "Body", {{0, {0, 0, 0}}, {0.3f, {0, 0, -0.05f}}, {0.55f, {0, 0, 0.15f}}, {1, {0, 0, 0}}});
         }},
        // A strike with a front leg and a lunge of the head, over and over while the player is close.
        {"Attack Paw", 0.8f, WrapMode::Loop,
         [q](AnimationClip& c) {
             // The leg reaches forward by 0.24 s and strikes back by 0.4 s; the head comes down
             // just after it, at 0.44 s. All parts end at rest so that the loop can repeat.
             Pose(c, "Body/LegFL", {{0, {0, 0, 0}}, {0.3f, {-55, 0, 0}}, {0.5f, {20, 0, 0}}, {1, {0, 0, 0}}});
             Pose(c, q.head, {{0, {0, 0, 0}}, {0.35f, {-15, 0, 0}}, {0.55f, {25, 0, 0}}, {1, {0, 0, 0}}});
             Move(c, "Body", {{0, {0, 0, 0}}, {0.35f, {0, 0.04f * q.bodyHeight, -0.05f}}, {0.55f, {0, 0, 0.12f}}, {1, {0, 0, 0}}});
         }},
    };
}

// What a four-legged animal needs besides when the player drives it: eating its kill, and
// swimming with its head up (paddling, and treading water on the spot).
std::vector<ClipDef> PlayableQuadrupedClips(const Quadruped& q) {
    const auto paddle = [](AnimationClip& c, float degrees, int cycles) {
        // Front and back legs in turn, short strokes under a body sunk a little lower.
        Swing(c, "Body/LegFL", {degrees, 0, 0}, 0, cycles, {-20, 0, 0});
        Swing(c, "Body/LegFR", {degrees, 0, 0}, 0.5f, cycles, {-20, 0, 0});
        Swing(c, "Body/LegBL", {degrees, 0, 0}, 0.25f, cycles, {20, 0, 0});
        Swing(c, "Body/LegBR", {degrees, 0, 0}, 0.75f, cycles, {20, 0, 0});
    };
    return {
        {"Eat", 0.8f, WrapMode::Loop,
         [q](AnimationClip& c) {
             // Head down into the kill, tugging and shaking.
             Swing(c, q.neck, {8, 0, 0}, 0, 2, {30, 0, 0});
             Swing(c, q.head, {0, 0, 12}, 0.25f);
             Move(c, "Body", {{0, {0, 0, 0}}, {0.5f, {0, 0, -0.06f}}, {1, {0, 0, 0}}});
             Swing(c, "Body/Tail", {0, 20, 0}, 0, 4);
         }},
        {"swim", 1.0f, WrapMode::Loop,
         [q, paddle](AnimationClip& c) {
             paddle(c, 30, 2);
             Pose(c, q.head, {{0, {-15, 0, 0}}, {1, {-15, 0, 0}}});
             Bob(c, "Body", {0, 0.03f * q.bodyHeight, 0}, 0, 2);
             Swing(c, "Body", {0, 4, 0});
         }},
        {"swim_idle", 3.0f, WrapMode::Loop,
         [q, paddle](AnimationClip& c) {
             paddle(c, 12, 2);
             Pose(c, q.head, {{0, {-15, 0, 0}}, {1, {-15, 0, 0}}});
             Bob(c, "Body", {0, 0.04f * q.bodyHeight, 0});
         }},
        // The fight won: the head tosses up from low and the hind legs lash out.
        {"Kick", 1.0f, WrapMode::Once,
         [q](AnimationClip& c) {
             Pose(c, q.head, {{0, {0, 0, 0}}, {0.3f, {30, 0, 0}}, {0.55f, {-25, 0, 0}}, {1, {0, 0, 0}}});
             Pose(c, "Body", {{0, {0, 0, 0}}, {0.3f, {6, 0, 0}}, {0.55f, {-4, 0, 0}}, {1, {0, 0, 0}}});
             for (const char* leg : {"Body/LegBL", "Body/LegBR"})
                 Pose(c, leg, {{0, {0, 0, 0}}, {0.35f, {-40, 0, 0}}, {0.6f, {-40, 0, 0}}, {1, {0, 0, 0}}});
             Swing(c, "Body/Tail", {0, 25, 0}, 0, 3);
         }},
        // Revived: from lying on its side as the death left it, it rolls up onto its legs.
        {"Up", 2.7f, WrapMode::Once,
         [q](AnimationClip& c) {
             Pose(c, "Body", {{0, {0, 0, 88}}, {0.4f, {0, 0, 40}}, {0.75f, {-8, 0, 0}}, {1, {0, 0, 0}}});
             Move(c, "Body", {{0, {0, -0.7f * q.bodyHeight, 0}}, {0.4f, {0, -0.4f * q.bodyHeight, 0}},
                              {0.75f, {0, 0, 0}}, {1, {0, 0, 0}}});
             for (const char* leg : {"Body/LegFL", "Body/LegFR", "Body/LegBL", "Body/LegBR"})
                 Pose(c, leg, {{0, {-10, 0, 0}}, {0.5f, {-10, 0, 0}}, {0.8f, {0, 0, 0}}});
             Pose(c, q.head, {{0, {10, 0, 0}}, {0.6f, {-15, 0, 0}}, {1, {0, 0, 0}}});
         }},
    };
}

std::vector<ClipDef> Joined(std::vector<ClipDef> a, const std::vector<ClipDef>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Model {
    std::string name;
    std::vector<ClipDef> clips;
};

const Quadruped kBoar = {"Body/Head", "Body/Head", 0.5f};

const std::vector<Model>& Models() {
    static const std::vector<Model> models = {
        {"alligator", AlligatorClips()},
        {"person", PersonClips()},
        {"deer", QuadrupedClips({"Body/Neck/Head", "Body/Neck", 0.95f})},
        {"boar", Joined(QuadrupedClips(kBoar), PlayableQuadrupedClips(kBoar))},
    };
    return models;
}

// ---- state machines

AnimatorParameter Param(const std::string& name, AnimatorParameterType type, float defaultFloat = 0) {
    // Only the float default can be chosen. It matters for "speed", which starts at 1 so that
    // states play at their normal rate until something changes it.
    return {name, type, defaultFloat, 0, false};
}
AnimatorCondition If(const std::string& p) { return {AnimatorConditionMode::If, p, 0}; }
AnimatorCondition IfNot(const std::string& p) { return {AnimatorConditionMode::IfNot, p, 0}; }
AnimatorCondition Above(const std::string& p, float v) { return {AnimatorConditionMode::Greater, p, v}; }
AnimatorCondition Below(const std::string& p, float v) { return {AnimatorConditionMode::Less, p, v}; }

// Each name serves as both the state's name and the clip's, so the two must be spelled alike. The
// clips must be registered first, or the states are left without motion.
std::vector<AnimatorState> States(const std::string& model, std::initializer_list<const char*> names) {
    std::vector<AnimatorState> out;
    for (const char* n : names) {
        AnimatorState s;
        s.name = n;
        s.motion = Assets::Find<AnimationClip>(model + "/" + n);
        s.speedParameter = "speed";
        // Everything repeats except dying, which has to stop on its last pose.
        s.loop = std::string(n) != "dead";
        out.push_back(s);
    }
    return out;
}

AnimatorControllerData PersonController() {
    using T = AnimatorParameterType;
    AnimatorControllerData d;
    d.parameters = {Param("idle", T::Bool), Param("walk", T::Bool), Param("run", T::Bool), Param("dead", T::Bool),
                    Param("speed", T::Float, 1)};
    d.states = States("person", {"idle", "walk", "run", "dead"});
    d.defaultState = "idle";
    // The conditions rank the bools: run beats idle, and idle beats walk. With idle and walk both
    // set, a walker stops. Clearing a bool is not enough to change state: with all of them false a
    // walker keeps walking, so callers must set the one they want. No transition leads out of
    // "dead".
    d.transitions = {
        {kAnyState, "dead", {If("dead")}, 0.15f, false, 1},
        {"idle", "run", {If("run")}, 0.2f, false, 1},
        {"idle", "walk", {If("walk"), IfNot("idle")}, 0.25f, false, 1},
        {"walk", "run", {If("run")}, 0.2f, false, 1},
        {"walk", "idle", {If("idle"), IfNot("run")}, 0.25f, false, 1},
        {"run", "idle", {If("idle"), IfNot("run")}, 0.25f, false, 1},
        {"run", "walk", {If("walk"), IfNot("run"), IfNot("idle")}, 0.25f, false, 1},
    };
    return d;
}

AnimatorControllerData WildlifeController(const std::string& model) {
    using T = AnimatorParameterType;
    // Speed is the agent's: wild animals walk at 3.5 and run at 7 unless a scene says otherwise
    // (herds walk slower and run at 5 or more).
    constexpr float kMoving = 0.1f, kRunning = 4.5f;
    AnimatorControllerData d;
    // "dead" is a trigger that a kill's SetBool fires too; "idle" and "run" are the bools the kill
    // path clears on every victim, here driving nothing.
    d.parameters = {Param("Speed", T::Float), Param("speed", T::Float, 1), Param("dead", T::Trigger),
                    Param("Hit", T::Trigger),   Param("idle", T::Bool),         Param("run", T::Bool)};
    d.states = States(model, {"idle", "walk", "run", "dead"});
    d.defaultState = "idle";
    // At 3.5 an animal walks and at 7 it runs; at exactly 4.5 neither test holds and it keeps its
    // gait. Where two tests hold at once, the stricter is listed first: at 7 from idle, run comes
    // before walk, and at 0 from run, idle comes before walk.
    d.transitions = {
        {kAnyState, "dead", {If("dead")}, 0.15f, false, 1},
        {"idle", "run", {Above("Speed", kRunning)}, 0.2f, false, 1},
        {"idle", "walk", {Above("Speed", kMoving)}, 0.25f, false, 1},
        {"walk", "run", {Above("Speed", kRunning)}, 0.2f, false, 1},
        {"walk", "idle", {Below("Speed", kMoving)}, 0.25f, false, 1},
        {"run", "idle", {Below("Speed", kMoving)}, 0.25f, false, 1},
        {"run", "walk", {Below("Speed", kRunning)}, 0.25f, false, 1},
    };
    return d;
}

}  // namespace

void RegisterModelClips() {
    for (const Model& m : Models())
        for (const ClipDef& def : m.clips) {
            const std::string name = m.name + "/" + def.name;
            // A clip already under this name is kept, which makes repeated calls harmless.
            if (Assets::Find<AnimationClip>(name)) continue;
            auto clip = std::make_unique<AnimationClip>(def.name, def.length, def.wrap);
            // Keys are differences from each part's rest, so a zero key means the rest pose. Read
            // as absolute values, they would pull the parts to their parents' origins.
            clip->relativeToRest = true;
            // The keys are written before the clip is handed over; after the move the pointer here
            // is empty.
            def.make(*clip);
            Assets::Add(name, std::move(clip));
        }
    // Takes a function rather than finished data, so the states and transitions are built only if
    // the name is not yet registered.
    const auto controller = [](const std::string& name, const std::function<AnimatorControllerData()>& make) {
        if (!Assets::Find<AnimatorController>(name)) Assets::Add(name, std::make_unique<AnimatorController>(name, make()));
    };
    controller("person/controller", PersonController);
    controller("deer/controller", [] { return WildlifeController("deer"); });
    controller("boar/controller", [] { return WildlifeController("boar"); });
}

// Reads the tables, not the registry, so it works before registration too. The names come in table
// order with the model's prefix; an unknown model gives an empty list.
std::vector<std::string> ModelClipNames(const std::string& model) {
    std::vector<std::string> out;
    for (const Model& m : Models())
        if (m.name == model)
            for (const ClipDef& def : m.clips) out.push_back(m.name + "/" + def.name);
    return out;
}

}  // namespace sj
