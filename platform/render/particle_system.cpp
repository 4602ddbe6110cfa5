/*
 * Runs a particle simulation on behalf of a scene object. The component's fields become emitter
 * settings when a simulation is built, and Update then steps it with the game's delta time and the
 * object's current matrix. The simulation exists from the first Play or positive Emit until
 * OnDisable; without one, the queries report nothing playing and no particles. Fields changed
 * meanwhile wait for the next Play or Clear.
 */
#include "platform/render/particle_system.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace sj {

static const bool registered = RegisterComponent<ParticleSystem>("ParticleSystem", [](auto& t) {
    // The numbers follow the order of the enumerators in ParticleEffect; reordering that enum
    // alone would pair names with the wrong effects.
    RegisterEnum<ParticleEffect>("ParticleEffect", {{"Burst", 0}, {"Spray", 1}, {"Blood", 2}, {"Splash", 3}});
    t.Field("effect", &ParticleSystem::effect);
    t.Field("usePreset", &ParticleSystem::usePreset);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("seed", &ParticleSystem::seed);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("duration", &ParticleSystem::duration);
    t.Field("rate", &ParticleSystem::rate);
    t.Field("burst", &ParticleSystem::burst);
    t.Field("lifetime", &ParticleSystem::lifetime);
    t.Field("speed", &ParticleSystem::speed);
    t.Field("spreadAngle", &ParticleSystem::spreadAngle);
    t.Field("gravity", &ParticleSystem::gravity);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("endSize", &ParticleSystem::endSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("endColor", &ParticleSystem::endColor);
    t.Field("additive", &ParticleSystem::additive);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Op("Play", &ParticleSystem::Play);
    t.Op("Stop", &ParticleSystem::Stop);
    t.Op("Clear", &ParticleSystem::Clear);
    t.Op("Emit", &ParticleSystem::Emit);
});

// Without the preset the effect still matters: Burst keeps its drag of 2.5, for instance, since no
// field here replaces it.
ParticleEmitterSettings ParticleSystem::Settings() const {
    if (usePreset) return ParticleEffectSettings(effect);
    ParticleEmitterSettings s = ParticleEffectSettings(effect);  // shape and jitter from the effect
    s.looping = looping, s.duration = duration, s.rate = rate, s.burst = burst, s.lifetime = lifetime;
    s.speed = speed, s.spreadAngle = spreadAngle, s.gravity = gravity;
    s.startSize = startSize, s.endSize = endSize, s.startColor = startColor, s.endColor = endColor;
    s.additive = additive;
    s.maxParticles = maxParticles < 0 ? 0 : maxParticles;
    return s;
}

// Builds the simulation without playing it, so a lone Emit adds its particles and starts no burst
// or rate.
void ParticleSystem::EnsureSimulation() {
    if (!sim_) sim_ = std::make_unique<ParticleSimulation>(Settings(), static_cast<uint32_t>(seed));
}

void ParticleSystem::Play() {
    // Settings are read afresh, so changes made before playing count.
    sim_ = std::make_unique<ParticleSimulation>(Settings(), static_cast<uint32_t>(seed));
    sim_->Play();
}

void ParticleSystem::Stop() {
    if (sim_) sim_->Stop();
}

// The replacement has not been played, so emission ends along with the live particles.
void ParticleSystem::Clear() {
    if (sim_) sim_ = std::make_unique<ParticleSimulation>(Settings(), static_cast<uint32_t>(seed));
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    EnsureSimulation();
    sim_->Emit(count, transform().localToWorldMatrix());
}

bool ParticleSystem::isPlaying() const { return sim_ && sim_->IsPlaying(); }
int ParticleSystem::particleCount() const { return sim_ ? sim_->AliveCount() : 0; }

void ParticleSystem::AppendParticles(std::vector<ParticleInstance>& out) const {
    if (sim_) sim_->AppendTo(out);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// Live particles vanish at once; enabling again starts from the seed if playOnAwake is set.
void ParticleSystem::OnDisable() { sim_.reset(); }

void ParticleSystem::Update() {
    if (sim_) sim_->Step(Time::deltaTime(), transform().localToWorldMatrix());
}

}  // namespace sj
