/*
 * Simulates the particles of one emitter. Play arms the emission; Step emits what is due, moves
 * and ages the live particles and drops the expired ones; AppendTo turns the rest into instances
 * for drawing. One generator state feeds all the random draws, so the same seed, settings and
 * sequence of calls give the same particles.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

namespace sj {

// Values a case leaves out keep the struct's defaults: Spray, for example, has no burst and stays
// Soft.
ParticleEmitterSettings ParticleEffectSettings(ParticleEffect effect) {
    ParticleEmitterSettings s;
    switch (effect) {
        case ParticleEffect::Burst:  // a ring of sparkles, as when a pick-up is taken
            s.burst = 40, s.lifetime = 0.7f, s.speed = 4, s.spreadAngle = 90, s.gravity = 2, s.drag = 2.5f;
            s.startSize = 0.22f, s.endSize = 0.02f, s.startColor = {1.0f, 0.85f, 0.3f, 1}, s.endColor = {1, 0.5f, 0.1f, 0};
            s.shape = ParticleShape::Shard, s.additive = true;
            break;
        case ParticleEffect::Spray:  // the wake of a swimming animal
            s.looping = true, s.rate = 40, s.lifetime = 0.8f, s.speed = 2.2f, s.spreadAngle = 35, s.gravity = 6;
            s.startSize = 0.16f, s.endSize = 0.3f, s.startColor = {0.92f, 0.98f, 1.0f, 0.85f}, s.endColor = {1, 1, 1, 0};
            break;
        case ParticleEffect::Blood:
            s.burst = 45, s.lifetime = 0.9f, s.speed = 3.5f, s.spreadAngle = 55, s.gravity = 9.81f;
            s.startSize = 0.12f, s.endSize = 0.06f, s.startColor = {0.75f, 0.05f, 0.08f, 1}, s.endColor = {0.45f, 0.0f, 0.02f, 0};
            s.shape = ParticleShape::Drop;
            break;
        case ParticleEffect::Splash:
            s.burst = 40, s.lifetime = 1.0f, s.speed = 4.5f, s.spreadAngle = 35, s.gravity = 9.81f;
            s.startSize = 0.09f, s.endSize = 0.04f, s.startColor = {0.85f, 0.96f, 1.0f, 0.95f}, s.endColor = {0.7f, 0.9f, 1, 0};
            s.shape = ParticleShape::Drop;
            break;
    }
    return s;
}

// A generator state of 0 would stay 0 for ever; the added constant keeps seed 0 away from it.
ParticleSimulation::ParticleSimulation(const ParticleEmitterSettings& settings, uint32_t seed)
    : settings_(settings), rng_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

// A xorshift step followed by a multiplication. The shift by 40 leaves 24 bits, which a float
// holds exactly, so the largest result is 16777215 / 16777216 and 1 is never reached.
float ParticleSimulation::Random() {
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / 16777216.0f;
}

// Live particles and the generator state are kept. The burst waits for the next Step, which brings
// the emitter's matrix.
void ParticleSimulation::Play() {
    playing_ = true;
    burstDue_ = settings_.burst > 0;
    clock_ = 0;
    owed_ = 0;
}

void ParticleSimulation::Stop() { playing_ = false; }

// Works whether or not the simulation is playing. Particles beyond maxParticles are dropped, not
// postponed.
void ParticleSimulation::Emit(int count, const Matrix4x4& emitter) {
    const Vector3 origin = emitter.MultiplyPoint(Vector3::zero());
    // At 90 degrees the cosine is about 0, so cosT runs from 1 down to 0 and covers a half-sphere;
    // 180 covers the whole sphere.
    const float maxCone = Mathf::Clamp(settings_.spreadAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i) {
        // Uniform over the spherical cap around +Y.
        const float cosT = 1.0f - Random() * (1.0f - std::cos(maxCone));
        const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        const float phi = Random() * 2.0f * Mathf::PI;
        const Vector3 local{sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
        const float speed = settings_.speed * (1.0f + (Random() * 2 - 1) * settings_.speedJitter);
        Particle p;
        p.position = origin;
        // Normalising after the transform keeps the emitter's scale out of the speed.
        p.velocity = emitter.MultiplyVector(local).normalized() * speed;
        // The floor keeps the lifetime above zero, as AppendTo divides by it.
        p.lifetime = std::max(0.05f, settings_.lifetime * (1.0f + (Random() * 2 - 1) * settings_.lifetimeJitter));
        p.rotation = Random() * 360.0f;
        particles_.push_back(p);
    }
}

void ParticleSimulation::Step(float dt, const Matrix4x4& emitter) {
    if (dt < 0) dt = 0;
    if (playing_) {
        if (burstDue_) {
            Emit(settings_.burst, emitter);
            burstDue_ = false;
        }
        // Fractions carry over between steps: at rate 40 and dt 0.03, 1.2 particles are owed, 1 is
        // emitted and 0.2 is kept, so the next step starts from 1.4.
        owed_ += settings_.rate * dt;
        const int n = static_cast<int>(owed_);
        owed_ -= static_cast<float>(n);
        Emit(n, emitter);
        clock_ += dt;
        if (clock_ >= settings_.duration) {
            if (settings_.looping) {
                // The overshoot is kept, so a clock of 1.03 with duration 1 goes on from 0.03. The
                // lower bound avoids a remainder by zero.
                clock_ = std::fmod(clock_, std::max(settings_.duration, 1e-3f));
                burstDue_ = settings_.burst > 0;
            } else {
                playing_ = false;
            }
        }
    }
    // Clamped because a long step would otherwise reverse the motion: drag 2.5 with dt 0.5 gives
    // -0.25. This part also runs after emission ends, so live particles finish their flight.
    const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity * keep + Vector3{0, -settings_.gravity * dt, 0};
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
}

void ParticleSimulation::AppendTo(std::vector<ParticleInstance>& out) const {
    for (const Particle& p : particles_) {
        const float t = Mathf::Clamp01(p.age / p.lifetime);
        ParticleInstance inst;
        inst.position = p.position;
        inst.size = Mathf::LerpUnclamped(settings_.startSize, settings_.endSize, t);
        inst.color = Color::Lerp(settings_.startColor, settings_.endColor, t);
        inst.rotation = p.rotation;
        inst.shape = settings_.shape;
        inst.additive = settings_.additive;
        out.push_back(inst);
    }
}

}  // namespace sj
