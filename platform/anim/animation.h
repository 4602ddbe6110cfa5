#pragma once
// Animation: clip animation on a part hierarchy. Named clips, each with its own playing state
// (time, speed, weight); Play switches at once, CrossFade blends over a fade. A state that is
// not playing starts from its beginning; one already playing carries on (so cross-fading to
// the running clip every frame never restarts it). A clip name the component lacks logs once
// and does nothing.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/pose_writer.h"
#include "platform/core/behaviour.h"

namespace sj {

class AnimationState {
public:
    const std::string& name() const { return name_; }
    const AnimationClip* clip() const { return clip_.get(); }  // null for the stand-in of a missing name
    float length() const { return clip_ ? clip_->length : 0; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }

    float time = 0;       // seconds played (scaled by speed)
    float speed = 1;      // playback speed of this clip
    float weight = 0;     // share of the blended pose
    bool enabled = false;  // playing
    WrapMode wrapMode = WrapMode::Once;  // the clip's, unless changed here

private:
    friend class Animation;
    AnimationState(std::string name, AnimationClip* clip);
    std::string name_;
    Ref<AnimationClip> clip_;
    float targetWeight_ = 0, fadeRate_ = 0;  // weight per second towards the target; 0: at once
};

class Animation : public Behaviour {
public:
    static constexpr float kDefaultFade = 0.3f;

    Ref<AnimationClip> clip;               // the default clip
    std::vector<Ref<AnimationClip>> clips;  // every clip it can play, by their names
    bool playAutomatically = true;         // play `clip` when first enabled

    bool Play();  // the default clip
    bool Play(const std::string& name);
    void CrossFade(const std::string& name, float fadeLength = kDefaultFade);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // The clip's state; a name without a clip logs once and answers a state that nothing plays.
    AnimationState& operator[](const std::string& name);
    AnimationState* GetState(const std::string& name);  // nullptr without a log line
    // Adds a clip under a name of its own (replacing a clip of that name).
    void AddClip(AnimationClip& clip, const std::string& name);
    int GetClipCount();

    void OnEnable() override;
    void OnDisable() override;
    // Moves every playing state on by dt game seconds and writes the pose (the animation system).
    void Advance(float dt);

private:
    friend void Register(TypeBuilder<Animation>& t);  // animation.cpp: its registration names private members
    void PlayByName(const std::string& name) { Play(name); }
    void CrossFadeByName(const std::string& name) { CrossFade(name); }
    void StopAll() { Stop(); }
    void SyncStates();
    AnimationState* Find(const std::string& name);
    AnimationState* Require(const std::string& name);  // logs a missing name once
    std::vector<std::unique_ptr<AnimationState>> states_;
    std::unique_ptr<AnimationState> missing_;
    std::set<std::string> reported_;
    std::vector<Ref<AnimationClip>> synced_;  // the clip list the states were made from
    PoseWriter writer_;
    bool autoPlayed_ = false;
};

}  // namespace sj
