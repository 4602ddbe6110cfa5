/*
 * Synthesises the game's sound effects, ambience and music from sines, saws, triangles and
 * filtered noise. Each generator sums its layers into a Wave through Add, which calls a function
 * of local time once per sample. Recipes ties a sound name to its generator and a loop flag, and
 * Finish turns the raw sum into the samples a clip is built from. MakeSound renders a named sound
 * at once, while RegisterSounds hands the asset store clips that render later. The generators
 * share no mutable state, so sounds can be rendered in any order with the same result.
 */
#include "game/content/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/log.h"
#include "platform/data/assets.h"

namespace sj {
namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A buffer of mono samples being built up; time in seconds.
struct Wave {
    // Layers are summed here without clipping, so values may pass 1 until Finish rescales them.
    std::vector<float> s;
    explicit Wave(double seconds) : s(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f) {}
    // Clamps to 0..size, so the result may be one past the last sample: fine as an end bound, not
    // as a subscript.
    std::size_t Index(double t) const { return std::min(s.size(), static_cast<std::size_t>(std::max(0.0, t) * kRate)); }
    // Adds fn(local time) from `start` for `length` seconds (clipped to the buffer).
    void Add(double start, double length, const std::function<double(double)>& fn) {
        // Index truncates, so the first local time can be a fraction of a sample below zero: a
        // start of 0.07 gives sample 1543 and t of about -0.00002. Samples are visited in time
        // order, which the functions that carry a phase or filter state depend on.
        const std::size_t a = Index(start), b = Index(start + length);
        for (std::size_t i = a; i < b; ++i) s[i] += static_cast<float>(fn(static_cast<double>(i) / kRate - start));
    }
};

// Repeatable noise: every build of the game makes the same sounds.
class Noise {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 becomes 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 4294967295, which maps to just above -1 up to exactly 1.
        return state_ / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

// One-pole low-pass: a = 0..1, smaller is darker.
struct LowPass {
    double y = 0;
    // Returns the smoothed value and keeps it for the next call, so one filter must be fed
    // successive samples of one signal. Callers get the high part by subtracting the result from
    // the input.
    double operator()(double x, double a) { return y += a * (x - y); }
};

double Sine(double f, double t) { return std::sin(2 * kPi * f * t); }
// Phase counts cycles, not radians, and needs no wrapping: 0.25 gives 0.5, and at 0.5 the wave
// drops from nearly 1 to -1.
double Saw(double phase) { return 2.0 * (phase - std::floor(phase + 0.5)); }
// Starts at its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
double Tri(double phase) { return 1.0 - 4.0 * std::abs(phase - std::floor(phase + 0.5)); }
double Decay(double t, double tau) { return std::exp(-t / tau); }
// Rises over `attack`, holds, and falls to exactly 0 at `length` over `release`.
double Envelope(double t, double length, double attack, double release) {
    if (t < 0 || t >= length) return 0;
    // A zero attack or release skips that ramp instead of dividing by zero. With length 0.25 and
    // both ramps 0.12, t = 0.06 gives 0.5 on the way up and t = 0.19 gives 0.5 on the way down.
    const double up = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    const double down = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
    return up * down;
}
double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Peak to 0.9, soft edges on one-shots so they neither click in nor out.
std::vector<float> Finish(Wave w, bool loops) {
    float peak = 0;
    for (float v : w.s) peak = std::max(peak, std::abs(v));
    // An all-silent wave has no peak to divide by and stays silent.
    const float gain = peak > 0 ? 0.9f / peak : 0.0f;
    for (float& v : w.s) v *= gain;
    if (!loops) {
        // kRate / 200 is 110 samples, about 5 ms; the quarter-length cap keeps the two fades from
        // overlapping in a very short sound. Loops skip this, since a fade would be heard as a dip
        // at every repeat.
        const std::size_t fade = std::min(w.s.size() / 4, static_cast<std::size_t>(kRate / 200));
        for (std::size_t i = 0; i < fade; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(fade);
            w.s[i] *= k;
            w.s[w.s.size() - 1 - i] *= k;
        }
    }
    // The samples are a member of the parameter, so a plain return would copy them.
    return std::move(w.s);
}

Wave Bite() {
    Wave w(0.25);
    Noise n(11);
    LowPass lp;
    // Jaws: a low thump, then the teeth snapping shut.
    w.Add(0, 0.12, [](double t) { return 0.8 * Sine(110 - 300 * t, t) * Decay(t, 0.03); });
    // Subtracting the low-passed noise leaves only its bright part. The sample is drawn once into
    // x because both terms must use the same value.
    for (double at : {0.0, 0.07}) {
        w.Add(at, 0.06, [&](double t) { const double x = n.Next(); return (x - lp(x, 0.3)) * Decay(t, 0.008); });
    }
    return w;
}

Wave Splash() {
    Wave w(0.8);
    Noise n(23);
    LowPass lp;
    w.Add(0, 0.8, [&](double t) {
        const double a = 0.6 * std::exp(-t * 4) + 0.03;  // bright impact settling to a hiss
        return lp(n.Next(), a) * Envelope(t, 0.8, 0.01, 0.5) * 2.0;
    });
    // A separate generator places the bubbles, so changing them leaves the hiss as it was. The
    // last starts by 0.61 s at the latest and so fits whole in the 0.8 s.
    Noise bubbles(5);
    for (int i = 0; i < 7; ++i) {
        const double at = 0.1 + 0.08 * i + 0.03 * bubbles.Next();
        const double f = 500 + 250 * bubbles.Next();
        w.Add(at, 0.06, [=](double t) { return 0.25 * Sine(f * (1 + 3 * t), t) * Decay(t, 0.015); });
    }
    return w;
}

Wave Roar(double seconds, double baseHz, std::uint32_t seed) {
    Wave w(seconds);
    Noise n(seed);
    LowPass body, breath;
    double phase = 0;
    w.Add(0, seconds, [&](double t) {
        const double u = t / seconds;
        const double f = baseHz * (1.15 - 0.35 * u) * (1 + 0.04 * Sine(7, t) + 0.02 * n.Next());
        // The pitch changes every sample, so phase is accumulated; f * t would jump with each
        // jitter. For a base of 85 Hz the glide runs from about 98 to 68 Hz before the wobble.
        phase += f / kRate;
        const double throat = body(Saw(phase) + 0.5 * Saw(phase * 2.01), 0.25);
        const double air = breath(n.Next(), 0.15);
        // tanh squashes the driven mix smoothly towards ±1, which adds the rasp; the envelope
        // comes after it so that the fade stays clean.
        return std::tanh(2.5 * (throat + 0.6 * air)) * Envelope(t, seconds, 0.15, 0.45);
    });
    return w;
}

Wave Eat() {
    Wave w(0.4);
    Noise n(37), when(3);
    for (int i = 0; i < 6; ++i) {
        const double at = 0.02 + 0.06 * i + 0.015 * when.Next();
        LowPass lp;
        // The filter is captured by value, so each crunch starts from a fresh one, while the noise
        // is shared by reference and runs on, making the crunches differ.
        w.Add(at, 0.05, [&n, lp](double t) mutable {
            const double x = n.Next();
            return (x - lp(x, 0.2)) * Decay(t, 0.012);
        });
    }
    return w;
}

Wave Coin() {
    Wave w(0.35);
    // The inner lambda copies f, because ping has returned by the time Add calls it.
    auto ping = [](double f) { return [f](double t) { return (Sine(f, t) + 0.3 * Sine(2 * f, t)) * Decay(t, 0.08); }; };
    w.Add(0, 0.08, ping(988));
    w.Add(0.08, 0.27, ping(1319));
    return w;
}

Wave Blip(double seconds, double fromHz, double toHz) {
    Wave w(seconds);
    double phase = 0;
    w.Add(0, seconds, [&](double t) {
        // Summing the frequency step by step gives a true linear glide; putting the moving
        // frequency straight into Sine(f, t) would sweep twice as far.
        phase += (fromHz + (toHz - fromHz) * t / seconds) / kRate;
        return Tri(phase) * Envelope(t, seconds, 0.005, seconds * 0.6);
    });
    return w;
}

Wave Click() {
    Wave w(0.06);
    Noise n(41);
    w.Add(0, 0.06, [&](double t) { return (Sine(1500, t) + 0.3 * n.Next()) * Decay(t, 0.008); });
    return w;
}

Wave OpenPanel() {
    Wave w(0.25);
    Noise n(43);
    LowPass lp;
    w.Add(0, 0.25, [&](double t) { return lp(n.Next(), 0.05 + 0.4 * t) * Envelope(t, 0.25, 0.12, 0.12) * 2; });
    w.Add(0.12, 0.13, [](double t) { return 0.5 * Sine(880, t) * Decay(t, 0.04); });
    return w;
}

Wave Arpeggio(double seconds, const std::vector<int>& notes, double step) {
    Wave w(seconds);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double f = NoteHz(notes[i]);
        const double at = step * static_cast<double>(i);
        // Each note rings to the end of the sound, so the notes pile up into a chord. With a step
        // of 0.07 in 0.6 s, the fifth starts at 0.28 and lasts 0.32. A note due after the end adds
        // nothing.
        const double len = seconds - at;
        w.Add(at, len, [=](double t) { return (Tri(f * t) + 0.25 * Sine(2 * f, t)) * Envelope(t, len, 0.005, len * 0.7); });
    }
    return w;
}

Wave Scream() {
    Wave w(1.0);
    double phase = 0;
    w.Add(0, 1.0, [&](double t) {
        const double f = 750 + 350 * std::sin(kPi * t) + 40 * Sine(6, t);
        phase += f / kRate;
        // Wrapping to 0..1 is harmless because each term below repeats over a whole cycle; the
        // last one is the third harmonic.
        const double p = phase - std::floor(phase);
        return (Saw(p) * 0.5 + std::sin(2 * kPi * p) + 0.4 * std::sin(6 * kPi * p)) * Envelope(t, 1.0, 0.05, 0.3);
    });
    return w;
}

Wave Death() {
    Wave w(1.2);
    Noise n(53);
    LowPass lp, air;
    double phase = 0;
    w.Add(0, 1.2, [&](double t) {
        // The pitch falls from 400 Hz towards 80, reaching about 96 Hz at the end.
        phase += (80 + 320 * std::exp(-t * 2.5)) / kRate;
        return (lp(Saw(phase), 0.2) + 0.3 * air(n.Next(), 0.1)) * Envelope(t, 1.2, 0.02, 0.8);
    });
    return w;
}

Wave Footsteps() {
    Wave w(1.0);
    Noise n(61);
    // Steps half a second apart in a one-second loop keep an even pace across the join, and each
    // has faded to zero long before the next.
    for (double at : {0.0, 0.5}) {
        LowPass lp;
        w.Add(at, 0.2, [&n, lp](double t) mutable {
            return (0.7 * Sine(60, t) + lp(n.Next(), 0.1) * 3) * Envelope(t, 0.2, 0.004, 0.19) * Decay(t, 0.05);
        });
    }
    return w;
}

Wave Swim() {
    Wave w(1.6);
    Noise n(67);
    LowPass lp;
    w.Add(0, 1.6, [&](double t) {
        // The squared sine is zero at 0, 0.8 and 1.6 s, so the loop joins where the water is
        // quietest. Stroke raises both the brightness and the loudness.
        const double stroke = std::pow(std::sin(kPi * t / 0.8), 2);  // two strokes a loop
        return lp(n.Next(), 0.04 + 0.1 * stroke) * (0.2 + 0.8 * stroke) * 3;
    });
    return w;
}

// The swamp at rest: a low bed of lapping water, insects trilling in waves, and frogs croaking
// back and forth across it. Every event sits whole inside the loop so that it joins seamlessly.
Wave SwampAmbience() {
    // The 3 s laps and 2 s insect swells both divide 6; another length would need to be a multiple
    // of both to keep the join smooth.
    const double seconds = 6.0;
    Wave w(seconds);
    Noise n(71);
    LowPass water;
    w.Add(0, seconds, [&](double t) {
        const double lap = 0.6 + 0.4 * std::sin(2 * kPi * t / 3.0);  // two slow swells a loop
        return water(n.Next(), 0.02) * 2.2 * lap;
    });
    Noise bugs(73);
    w.Add(0, seconds, [&](double t) {
        const double trill = 0.5 + 0.5 * std::sin(2 * kPi * 23 * t);  // the wings' pulse
        const double swell = std::pow(std::sin(kPi * t / 2.0), 2);     // three swells a loop
        return 0.05 * Sine(4200 + 150 * Sine(0.5, t), t) * trill * swell + 0.01 * bugs.Next() * swell;
    });
    // Frogs: a deep one and a higher one, each croak a few quick rasps of a falling tone.
    const struct { double at, hz; int rasps; } croaks[] = {
        {0.3, 130, 3}, {1.1, 210, 2}, {2.4, 125, 4}, {3.2, 220, 2}, {3.6, 215, 2}, {4.7, 135, 3},
    };
    // Rasps start 0.09 s apart and last 0.08 s, leaving short gaps that break up the croak. The
    // latest ends at 4.96 s.
    for (const auto& c : croaks)
        for (int r = 0; r < c.rasps; ++r)
            w.Add(c.at + r * 0.09, 0.08, [=](double t) {
                const double f = c.hz * (1 - 0.8 * t);
                return 0.3 * (Saw(f * t) + 0.5 * Sine(2 * f, t)) * Envelope(t, 0.08, 0.01, 0.05);
            });
    return w;
}

// A four-bar loop: one chord a bar (pad and bass), kick, snare and hats on the beat grid.
Wave Music(double beat, const std::vector<std::vector<int>>& chords, bool driving) {
    // The loop's length follows from the chords: four bars at a beat of 0.4 s last 6.4 s.
    const double bar = beat * 4;
    Wave w(bar * static_cast<double>(chords.size()));
    Noise n(71);
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const double at = bar * static_cast<double>(c);
        for (int note : chords[c]) {
            const double f = NoteHz(note);
            w.Add(at, bar, [=](double t) { return 0.18 * (Tri(f * t) + 0.4 * Sine(f * 1.005, t)) * Envelope(t, bar, 0.08, 0.3); });
        }
        // The bass plays two octaves below the first note listed, so every chord needs at least
        // one note and its root must come first.
        const double root = NoteHz(chords[c][0] - 24);
        const int hits = driving ? 8 : 4;
        for (int i = 0; i < hits; ++i) {
            const double len = bar / hits;
            w.Add(at + len * i, len, [=](double t) { return 0.35 * Tri(root * t) * Envelope(t, len, 0.005, len * 0.5); });
        }
        for (int b = 0; b < 4; ++b) {
            const double t0 = at + beat * b;
            // The kick lands on all four beats when driving, otherwise on the first and third; the
            // snare fills the second and fourth only when driving.
            if (driving || b % 2 == 0)
                w.Add(t0, beat, [=](double t) { return 0.8 * Sine(55 + 90 * Decay(t, 0.02), t) * Decay(t, 0.08) * Envelope(t, beat, 0, 0.01); });
            if (driving && b % 2 == 1)
                w.Add(t0, beat * 0.5, [&n](double t) { return 0.35 * n.Next() * Decay(t, 0.05); });
            w.Add(t0 + beat * 0.5, beat * 0.5, [&n](double t) { return 0.12 * n.Next() * Decay(t, 0.012); });
        }
    }
    return w;
}

struct Recipe {
    bool loops;
    std::function<Wave()> make;
};

// Built on the first call and kept until the program exits, so references to its entries stay
// valid for the deferred clips.
const std::map<std::string, Recipe>& Recipes() {
    // Notes in semitones from A4 (C4 = -9).
    static const std::map<std::string, Recipe> recipes = {
        {"bite", {false, Bite}},
        {"splash", {false, Splash}},
        {"roar", {false, [] { return Roar(1.5, 85, 13); }}},
        {"growl", {false, [] { return Roar(1.0, 55, 17); }}},
        {"eat", {false, Eat}},
        {"coin", {false, Coin}},
        {"click", {false, Click}},
        {"back", {false, [] { return Blip(0.12, 700, 400); }}},
        {"next", {false, [] { return Blip(0.15, 500, 900); }}},
        {"open_panel", {false, OpenPanel}},
        {"power_up", {false, [] { return Arpeggio(0.6, {-9, -5, -2, 3, 7}, 0.07); }}},
        {"scream", {false, Scream}},
        {"death", {false, Death}},
        {"level_win", {false, [] { return Arpeggio(1.2, {-9, -5, -2, 3}, 0.15); }}},
        {"level_fail", {false, [] { return Arpeggio(1.2, {-2, -6, -9, -14}, 0.2); }}},
        {"footsteps", {true, Footsteps}},
        {"swim", {true, Swim}},
        {"swamp", {true, SwampAmbience}},
        {"music_menu", {true, [] { return Music(0.5, {{-9, -5, -2}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}}, false); }}},
        {"music_level", {true, [] { return Music(0.4, {{0, 3, 7}, {-4, 0, 3}, {-9, -5, -2}, {-5, -1, 2}}, true); }}},
    };
    return recipes;
}

}  // namespace

// Renders afresh on each call. An unknown name gives null without a log entry; a clip that cannot
// be built gives null and logs the error.
std::unique_ptr<AudioClip> MakeSound(const std::string& name) {
    const auto it = Recipes().find(name);
    if (it == Recipes().end()) return nullptr;
    std::string error;
    auto clip = AudioClip::FromFloat(name, Finish(it->second.make(), it->second.loops), 1, kRate, error);
    if (!clip) Log::Error(error);
    return clip;
}

void RegisterSounds() {
    // Synthesis waits until a sound is first played: most runs never hear most of them.
    for (const auto& [name, recipe] : Recipes()) {
        // A clip already registered under this name is kept, so it takes precedence over the
        // synthesised one.
        if (Assets::Find<AudioClip>(name)) continue;
        std::string error;
        // The lambda holds a reference to the recipe and may run long after this loop; that works
        // because the recipe lives in the static map.
        auto clip = AudioClip::OnFirstUse(name, 1, kRate, [&r = recipe] { return Finish(r.make(), r.loops); }, error);
        if (clip) Assets::Add<AudioClip>(name, std::move(clip));
        else Log::Error(error);
    }
}

}  // namespace sj
