/*
 * Holds the enabled Animations and Animators in two lists and steps them, the whole Animation list
 * before the first Animator.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

namespace sj {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(Ref<T>(item));
}

template <class T>
void RemoveWithGone(std::vector<Ref<T>>& list, const T& item) {
    // Empty Refs are swept out along with the item.
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &item; });
}

// Walks a copy: an animation step may enable or disable others (through parts' components).
template <class T>
void AdvanceAll(const std::vector<Ref<T>>& list, float dt) {
    const std::vector<Ref<T>> now = list;
    // Each entry is tested just before its turn, so one disabled earlier in the pass is skipped,
    // while one added to this list waits for the next step.
    for (const Ref<T>& r : now)
        if (T* a = r.get(); a && a->isActiveAndEnabled()) a->Advance(dt);
}

}  // namespace


void AnimationSystem::Add(Animation& a) { AddOnce(animations_, a); }
void AnimationSystem::Remove(Animation& a) { RemoveWithGone(animations_, a); }
void AnimationSystem::Add(Animator& a) { AddOnce(animators_, a); }
void AnimationSystem::Remove(Animator& a) { RemoveWithGone(animators_, a); }

void AnimationSystem::Animate(float dt) {
    AdvanceAll(animations_, dt);
    AdvanceAll(animators_, dt);
}

}  // namespace sj
