/*
 * Plays named clips by keeping one state per clip and blending the enabled ones into a pose.
 * Enabling the component adds it to the animation system and disabling removes it. Play, CrossFade
 * and Stop only change the states' flags, times and weights; Advance later moves them on and hands
 * the resulting layers to the pose writer. States are made lazily from the clip fields, so name
 * lookups and Advance sync them first.
 */
#include "platform/anim/animation.h"

#include <algorithm>

#include "platform/anim/animation_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace sj {

static const bool registered = RegisterComponent<Animation>("Animation");

void Register(TypeBuilder<Animation>& t) {
    t.Field("clip", &Animation::clip);
    t.Field("clips", &Animation::clips);
    t.Field("playAutomatically", &Animation::playAutomatically);
    // The public methods are overloaded or take a default argument, so single-signature wrappers
    // are registered instead.
    t.Op("Play", &Animation::PlayByName);
    t.Op("CrossFade", &Animation::CrossFadeByName);
    t.Op("Stop", &Animation::StopAll);
}

AnimationState::AnimationState(std::string name, AnimationClip* clip)
    : wrapMode(clip ? clip->wrapMode : WrapMode::Once), name_(std::move(name)), clip_(clip) {}

void Animation::OnEnable() {
    AnimationSystem::Of(gameObject().engine()).Add(*this);
    // The flag is set only once a clip is there to play, so later enables do not restart it, while
    // a component enabled without a clip can still auto-play on a later enable.
    if (playAutomatically && !autoPlayed_ && clip) {
        autoPlayed_ = true;
        Play(clip->name);
    }
}

void Animation::OnDisable() { AnimationSystem::Of(gameObject().engine()).Remove(*this); }

// States follow the clip fields, which scene data and copies fill after construction.
void Animation::SyncStates() {
    std::vector<Ref<AnimationClip>> now;
    if (clip) now.push_back(clip);
    for (const Ref<AnimationClip>& c : clips)
        if (c) now.push_back(c);
    // Cheap exit for the usual case of an unchanged clip list. After a change, states are only
    // added, so pointers to existing states stay valid and clips added through AddClip survive.
    if (now == synced_) return;
    synced_ = now;
    const auto has = [&](const std::string& name) {
        return std::any_of(states_.begin(), states_.end(), [&](const auto& s) { return s->name_ == name; });
    };
    // The default clip comes first and often appears in clips too; the name check keeps one state
    // per name, and the first clip wins.
    for (const Ref<AnimationClip>& c : now)
        if (!has(c->name)) states_.push_back(std::unique_ptr<AnimationState>(new AnimationState(c->name, c.get())));
}

AnimationState* Animation::Find(const std::string& name) {
    SyncStates();
    for (const auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

AnimationState* Animation::Require(const std::string& name) {
    if (AnimationState* s = Find(name)) return s;
    // insert reports true only the first time a name is added, which limits the warning to once
    // per name.
    if (reported_.insert(name).second)
        Log::Warning("Animation on " + gameObject().Path() + " has no clip named \"" + name + "\"");
    return nullptr;
}

AnimationState* Animation::GetState(const std::string& name) { return Find(name); }

AnimationState& Animation::operator[](const std::string& name) {
    if (AnimationState* s = Require(name)) return *s;
    // One placeholder serves all missing names. It stays out of states_, so Advance never plays
    // it, yet callers can write to the reference.
    if (!missing_) missing_ = std::unique_ptr<AnimationState>(new AnimationState("", nullptr));
    return *missing_;
}

void Animation::AddClip(AnimationClip& c, const std::string& name) {
    if (AnimationState* s = Find(name)) {
        s->clip_ = c;
        s->wrapMode = c.wrapMode;
        return;
    }
    states_.push_back(std::unique_ptr<AnimationState>(new AnimationState(name, &c)));
}

int Animation::GetClipCount() {
    SyncStates();
    return static_cast<int>(states_.size());
}

bool Animation::Play() { return clip ? Play(clip->name) : false; }

bool Animation::Play(const std::string& name) {
    AnimationState* target = Require(name);
    if (!target) return false;
    for (const auto& s : states_) {
        if (s.get() == target) continue;
        s->enabled = false;
        s->time = s->weight = s->targetWeight_ = s->fadeRate_ = 0;
    }
    // Only a stopped clip is rewound; one already playing keeps its time and just takes full
    // weight.
    if (!target->enabled) target->time = 0;
    target->enabled = true;
    target->weight = target->targetWeight_ = 1;
    target->fadeRate_ = 0;
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    // A fade of zero or less switches at once and also keeps the division below from dividing by
    // zero.
    if (fadeLength <= 0) {
        Play(name);
        return;
    }
    AnimationState* target = Require(name);
    if (!target) return;
    // Weight change per second: a 0.5 s fade gives 2, so a full change from 0 to 1 takes 0.5 s and
    // a clip already at 0.5 finishes in 0.25 s.
    const float rate = 1 / fadeLength;
    for (const auto& s : states_) {
        if (s.get() == target || !s->enabled) continue;
        s->targetWeight_ = 0;
        s->fadeRate_ = rate;
    }
    if (!target->enabled) {
        target->time = target->weight = 0;
        target->enabled = true;
    }
    target->targetWeight_ = 1;
    target->fadeRate_ = rate;
}

void Animation::Stop() {
    for (const auto& s : states_) {
        s->enabled = false;
        s->time = s->weight = s->targetWeight_ = s->fadeRate_ = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = Find(name)) {
        s->enabled = false;
        s->time = s->weight = s->targetWeight_ = s->fadeRate_ = 0;
    }
}

// Looks only at states made so far, without syncing; an unknown name answers false.
bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& s : states_)
        if (s->name_ == name) return s->enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void Animation::Advance(float dt) {
    SyncStates();
    std::vector<PoseWriter::Layer> layers;
    std::vector<AnimationState*> finished;
    for (const auto& ptr : states_) {
        AnimationState& s = *ptr;
        if (!s.enabled || !s.clip_) continue;
        if (s.fadeRate_ > 0) {
            const float step = s.fadeRate_ * dt;
            // The clamp makes the weight land exactly on its target, so the equality test below
            // can end the fade.
            s.weight = s.weight < s.targetWeight_ ? std::min(s.targetWeight_, s.weight + step)
                                                  : std::max(s.targetWeight_, s.weight - step);
            if (s.weight == s.targetWeight_) s.fadeRate_ = 0;
        }
        // Both values are checked because a clip just starting to fade in also has weight 0, but
        // its target is 1.
        if (s.weight <= 0 && s.targetWeight_ <= 0) {  // faded out
            s.enabled = false;
            s.time = 0;
            continue;
        }
        s.time += dt * s.speed;
        layers.push_back({s.clip_.get(), WrapClipTime(s.time, s.length(), s.wrapMode), s.weight});
        // A clip played once shows its last frame, then stops.
        if (s.wrapMode == WrapMode::Once && (s.time >= s.length() || s.time < 0)) finished.push_back(&s);
    }
    writer_.Write(transform(), layers);
    // Finished clips are already in the layers written above, so their end pose is shown before
    // they stop. ClampForever clips are never listed here and hold their last pose.
    for (AnimationState* s : finished) {
        s->enabled = false;
        s->time = s->weight = s->targetWeight_ = s->fadeRate_ = 0;
    }
}

}  // namespace sj
