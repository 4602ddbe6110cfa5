#pragma once
// Particle effects simulated on the CPU, repeatably from a seed: bursts, sprays, blood and
// splashes. A simulation steps with the game's time and hands its live particles to the frame.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/render_frame.h"

namespace sj {

struct ParticleEmitterSettings {
    bool looping = false;
    float duration = 1;       // seconds of emission (a loop repeats it)
    float rate = 0;           // particles per second while emitting
    int burst = 0;            // particles at the start of each run
    float lifetime = 1;
    float lifetimeJitter = 0.3f;
    float speed = 3;
    float speedJitter = 0.3f;
    float spreadAngle = 30;   // degrees around the emitter's +Y
    float gravity = 9.81f;    // metres per second squared, downwards
    float drag = 0;           // fraction of speed lost per second
    float startSize = 0.15f, endSize = 0.05f;
    Color startColor = Color::white(), endColor{1, 1, 1, 0};
    ParticleShape shape = ParticleShape::Soft;
    bool additive = false;
    int maxParticles = 256;
};

enum class ParticleEffect { Burst, Spray, Blood, Splash };
ParticleEmitterSettings ParticleEffectSettings(ParticleEffect effect);

class ParticleSimulation {
public:
    ParticleSimulation(const ParticleEmitterSettings& settings, uint32_t seed);

    void Play();  // restarts the emission (a burst fires again)
    void Stop();  // no new particles; the live ones fade out
    void Emit(int count, const Matrix4x4& emitter);
    void Step(float dt, const Matrix4x4& emitter);
    void AppendTo(std::vector<ParticleInstance>& out) const;

    int AliveCount() const { return static_cast<int>(particles_.size()); }
    bool IsPlaying() const { return playing_; }
    const ParticleEmitterSettings& Settings() const { return settings_; }

private:
    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1, rotation = 0;
    };
    float Random();  // [0, 1)

    ParticleEmitterSettings settings_;
    std::vector<Particle> particles_;
    uint64_t rng_;
    float clock_ = 0, owed_ = 0;
    bool playing_ = false, burstDue_ = false;
};

}  // namespace sj
