/*
 * Builds keyframed scale animations and two small state machines and puts them in the asset
 * registry. RegisterUiClips adds the clips first, because the state machines look them up by name
 * while they are being built. An asset that is already registered is left as it is.
 */
#include "game/content/ui_clips.h"

#include <memory>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator_controller.h"
#include "platform/data/assets.h"

namespace sj {
namespace {

// z stays 1, so only width and height are scaled.
Vector3 Flat(float s) { return {s, s, 1}; }

void AddClip(const std::string& asset, float length, void (*make)(AnimationClip&)) {
    if (Assets::Find<AnimationClip>(asset)) return;
    // The clip's own name is the part after "ui/", as Animation.Play takes it.
    auto clip = std::make_unique<AnimationClip>(asset.substr(3), length, WrapMode::Once);
    // The keys go in before the clip is moved into the registry.
    make(*clip);
    Assets::Add(asset, std::move(clip));
}

void AddController(const std::string& asset, AnimatorControllerData data) {
    if (!Assets::Find<AnimatorController>(asset)) Assets::Add(asset, std::make_unique<AnimatorController>(asset, std::move(data)));
}

AnimatorState Once(const std::string& name, const std::string& clip) {
    AnimatorState s;
    s.name = name;
    // Resolved now, not at play time: the clip must be registered before the state is built.
    s.motion = Assets::Find<AnimationClip>(clip);
    s.loop = false;
    return s;
}

}  // namespace

void RegisterUiClips() {
    AddClip("ui/pop_in", 0.35f, [](AnimationClip& c) {
        c.Scale("", 0, Flat(0.3f)).Scale("", 0.22f, Flat(1.06f)).Scale("", 0.35f, Flat(1));
    });
    AddClip("ui/pop_out", 0.3f, [](AnimationClip& c) {
        c.Scale("", 0, Flat(1)).Scale("", 0.08f, Flat(1.05f)).Scale("", 0.3f, Flat(0));
    });
    AddClip("ui/claim_pop", 0.45f, [](AnimationClip& c) {
        c.Scale("", 0, Flat(0)).Scale("", 0.25f, Flat(1.35f)).Scale("", 0.45f, Flat(1));
    });
    // Coin i starts at 0.06 * i: the eighth (i = 7) grows from 0.42, peaks at 0.57 and settles at
    // 0.72, before the shared hold ends at 0.95. A twelfth coin would settle at 0.96, past that
    // key.
    AddClip("ui/coin_burst", 1.2f, [](AnimationClip& c) {
        for (int i = 0; i < kCoinBurstCoins; ++i) {
            const std::string coin = "Coin" + std::to_string(i + 1);
            const float t0 = 0.06f * static_cast<float>(i);
            c.Scale(coin, 0, Flat(0)).Scale(coin, t0, Flat(0)).Scale(coin, t0 + 0.15f, Flat(1.25f));
            c.Scale(coin, t0 + 0.3f, Flat(1)).Scale(coin, 0.95f, Flat(1)).Scale(coin, 1.2f, Flat(0));
        }
    });

    AnimatorControllerData promotion;
    promotion.parameters = {{"close", AnimatorParameterType::Bool}};
    promotion.states = {Once("show", "ui/pop_in"), Once("hide", "ui/pop_out")};
    promotion.defaultState = "show";
    AnimatorCondition close{AnimatorConditionMode::If, "close", 0};
    AnimatorCondition open{AnimatorConditionMode::IfNot, "close", 0};
    // The two conditions are opposite tests of one bool, so the state follows it both ways and can
    // show again after hiding.
    promotion.transitions = {{"show", "hide", {close}, 0, false, 1}, {"hide", "show", {open}, 0, false, 1}};
    AddController("ui/promotion", std::move(promotion));

    AnimatorControllerData claim;
    claim.states = {Once("claim", "ui/claim_pop")};
    claim.defaultState = "claim";
    AddController("ui/claim", std::move(claim));
}

}  // namespace sj
