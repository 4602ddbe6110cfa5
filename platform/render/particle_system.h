#pragma once
// ParticleSystem: bursts, sprays, blood and splashes. It emits from its object along the
// object's up direction, stepping with the game's time (still while the game is paused), and
// plays when it becomes active if playOnAwake is set. With usePreset the effect's own settings
// apply; without, the fields below.
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/render/particles.h"

namespace sj {

class ParticleSystem : public Behaviour {
public:
    ParticleEffect effect = ParticleEffect::Burst;
    bool usePreset = true;
    bool playOnAwake = true;
    int seed = 1;
    // Used when usePreset is off.
    bool looping = false;
    float duration = 1;
    float rate = 0;
    int burst = 30;
    float lifetime = 1;
    float speed = 3;
    float spreadAngle = 30;
    float gravity = 9.81f;
    float startSize = 0.15f, endSize = 0.05f;
    Color startColor = Color::white(), endColor{1, 1, 1, 0};
    bool additive = false;
    int maxParticles = 256;

    void Play();
    void Stop();
    void Clear();
    void Emit(int count);
    bool isPlaying() const;
    int particleCount() const;
    void AppendParticles(std::vector<ParticleInstance>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ParticleEmitterSettings Settings() const;
    void EnsureSimulation();
    std::unique_ptr<ParticleSimulation> sim_;
};

}  // namespace sj
