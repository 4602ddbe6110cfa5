/*
 * Runs the four power-ups on the level manager's data. Use starts a manager routine; the routine
 * raises its flag, empties its button's charge and locks the buttons, waits, then restores what it
 * changed, unlocks the other full buttons and marks its own for refilling. From then on Refill,
 * called once a frame, tops up the marked buttons and unlocks each when full. Values a routine
 * overrides live in its own locals across the wait, so each restore depends on the save made
 * before the override.
 */
#include "game/level/power_up_set.h"

#include <string>

#include "game/level/game_manager_mine.h"
#include "game/level/ui_manager.h"
#include "game/npc/hunter_handler.h"
#include "game/player/alligator_controller.h"
#include "game/player/damage_giver.h"
#include "platform/anim/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace sj {

namespace {

// Replaces both runSpeed and moveSpeed during the speed-up, whatever they were; it does not scale
// them.
constexpr float kPowerSpeed = 8;
constexpr float kBoostDamage = 30;
constexpr double kPowerAttackTime = 3;
constexpr float kRefillPerSecond = 0.05f;  // full in 20 s of game time

// The charge image of a power-up button: on its first child.
Image* ChargeImage(const GameObject& button) {
    const Transform* child = button.transform().GetChild(0);
    return child ? child->gameObject().GetComponent<Image>() : nullptr;
}

// The clip that shows the speed-up: the alligator runs, the others walk faster.
void SetMoveClipSpeed(float speed) {
    AlligatorController* controller = AlligatorController::instance.live();
    if (!controller || !controller->LegacyAnim) return;
    (*controller->LegacyAnim)[controller->isAlligator ? "run" : "walk"].speed = speed;
}

void SetTag(const Ref<GameObject>& o, const char* tag) {
    if (o) o->SetTag(tag);
}

template <class T>
Ref<T> OnAnimal(const Ref<GameObject>& animal) {
    // An empty Ref stands for a missing animal or component, so callers test it before use and the
    // rest of the power-up still runs.
    return Ref<T>(animal ? animal->GetComponent<T>() : nullptr);
}

}  // namespace

// Started and stopped by their names, so that each can stop itself.
const PowerUpSet::LevelRoutine PowerUpSet::kRoutines[kCount] = {
    &GameManager_Mine::SpeedUp, &GameManager_Mine::BoostAttack, &GameManager_Mine::Invisiblemode,
    &GameManager_Mine::PowerAttack};

void PowerUpSet::Use(int power) {
    level_.PlayEffect();
    if (power >= 0 && power < kCount) level_.StartRoutine(kRoutines[power]);
    lastUsed_ = power;
}

void PowerUpSet::TurnButtons(bool on) {
    const auto& buttons = level_.PowerUpsbtn;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        if (!buttons[i]) continue;
        auto* button = buttons[i]->GetComponent<Button>();
        if (!button) continue;
        if (!on) {
            button->interactable = false;
            continue;
        }
        const Image* fill = ChargeImage(*buttons[i]);
        // After a speed-up, button 0 is passed over as the last used, and a button whose charge is
        // at 0.4 stays locked too; RefillButton unlocks it at 1. One without a charge image is
        // left as it is.
        if (i != lastUsed_ && fill && fill->fillAmount() == 1.0f) button->interactable = true;
    }
}

Image* PowerUpSet::Charge(int button) {
    const auto& buttons = level_.PowerUpsbtn;
    // Only the upper bound is checked here, so button must not be negative.
    if (button >= static_cast<int>(buttons.size()) || !buttons[button]) {
        Log::Warning("PowerUpsbtn has no button " + std::to_string(button) + "; its charge is left alone");
        return nullptr;
    }
    Image* fill = ChargeImage(*buttons[button]);
    if (!fill)
        Log::Warning("Power-up button " + std::to_string(button) + " has no charge image on its first child");
    return fill;
}

void PowerUpSet::SetCharge(int button, float amount) {
    if (Image* fill = Charge(button)) fill->SetFillAmount(amount);
}

void PowerUpSet::ShowTimer(bool on) {
    if (UiManager* ui = UiManager::instance.live(); ui && ui->Timer) ui->Timer->SetActive(on);
}

Routine PowerUpSet::SpeedUp() {
    const Ref<AlligatorController> mover = OnAnimal<AlligatorController>(level_.Player);
    const float run = mover ? mover->runSpeed : 0;
    const float move = mover ? mover->moveSpeed : 0;
    if (mover) mover->runSpeed = mover->moveSpeed = kPowerSpeed;
    SetCharge(0, 0);
    Log::Info("Speed up by 50%");
    level_.isSpeedupActive = true;
    TurnButtons(false);
    ShowTimer(true);
    SetMoveClipSpeed(1.5f);
    co_await Wait(level_.SpeedupTime);

    SetMoveClipSpeed(1);
    ShowTimer(false);
    TurnButtons(true);
    // Puts back the speeds read at the start, so a change made to them by other code during the
    // wait is lost.
    if (mover) {
        mover->runSpeed = run;
        mover->moveSpeed = move;
    }
    level_.isSpeedupActive = false;
    Refilled(0);
    // Stopping itself comes last, after each restore and the refill mark, so nothing is left
    // undone if the routine ends here.
    level_.StopRoutine(kRoutines[0]);
}

Routine PowerUpSet::BoostAttack() {
    const Ref<DamageGiver> giver = OnAnimal<DamageGiver>(level_.Player);
    const float damage = giver ? giver->Damage : 0;
    if (giver) giver->Damage = kBoostDamage;
    SetCharge(1, 0);
    TurnButtons(false);
    Log::Info("Attack power increased");
    level_.isboostAttack = true;
    ShowTimer(true);
    co_await Wait(level_.BoostAttackTime);

    ShowTimer(false);
    if (giver) giver->Damage = damage;
    TurnButtons(true);
    Refilled(1);
    level_.isboostAttack = false;
    level_.StopRoutine(kRoutines[1]);
}

Routine PowerUpSet::Invisiblemode() {
    // Without an invisibility material the animal keeps its look; the rest of the power-up runs.
    const Ref<SkinnedMeshRenderer> skin = level_.InvisibleMat ? level_.PlayerSKM : Ref<SkinnedMeshRenderer>();
    // Has to be read before the swap below, or the restore would put the invisible material back
    // on.
    const Ref<Material> seen(skin ? skin->sharedMaterial() : nullptr);
    if (skin) skin->SetSharedMaterial(level_.InvisibleMat.get());
    level_.isInvisible = true;
    ShowTimer(true);
    // While untagged, the animal's object fails tests for "Player" such as the one in
    // TreasureEffect, so coins do not react to it until the tag returns.
    SetTag(level_.Player, "Untagged");
    Log::Info("Invisibility Activated");
    SetCharge(2, 0);
    TurnButtons(false);
    // Wildlife does not notice an invisible animal either.
    const Ref<HunterHandler> hunter = OnAnimal<HunterHandler>(level_.Player);
    const float scareDist = hunter ? hunter->scareDist : 0;
    if (hunter) hunter->scareDist = 0;
    co_await Wait(level_.invisibilityTime);

    if (hunter) hunter->scareDist = scareDist;
    ShowTimer(false);
    if (skin) skin->SetSharedMaterial(seen.get());
    level_.isInvisible = false;
    SetTag(level_.Player, "Player");
    TurnButtons(true);
    Refilled(2);
    level_.StopRoutine(kRoutines[2]);
}

Routine PowerUpSet::PowerAttack() {
    Log::Info("Power Attack");
    SetTag(level_.Player, "Untagged");
    level_.isPowerAttack = true;
    TurnButtons(false);
    SetCharge(3, 0);
    // The animal's sphere trigger: enemies that touch it while the power attack runs are hit.
    if (auto reach = OnAnimal<SphereCollider>(level_.Player)) reach->SetEnabled(true);
    // The length is a constant here, not a scene field as for the other three, and this routine
    // does not show the HUD countdown.
    co_await Wait(kPowerAttackTime);

    level_.isPowerAttack = false;
    if (auto reach = OnAnimal<SphereCollider>(level_.Player)) reach->SetEnabled(false);
    SetTag(level_.Player, "Player");
    TurnButtons(true);
    Refilled(3);
    level_.StopRoutine(kRoutines[3]);
}

void PowerUpSet::Refill() {
    for (int i = 0; i < kCount; ++i)
        if (refilling_[i]) RefillButton(i);
}

// One refill step of a power-up button: full in 20 s of game time, usable again when full.
void PowerUpSet::RefillButton(int button) {
    Image* fill = Charge(button);
    if (!fill) {
        refilling_[button] = false;  // nothing to fill: said once, not every frame
        return;
    }
    // A 0.1 s frame adds 0.005, so ten seconds bring an empty button to 0.5.
    fill->SetFillAmount(fill->fillAmount() + Time::deltaTime() * kRefillPerSecond);
    // The exact test counts on SetFillAmount capping the amount at 1; without a cap, 0.998 plus
    // 0.005 would pass 1 and the button would stay locked.
    if (fill->fillAmount() != 1.0f) return;
    // Charge returned an image, so this entry of PowerUpsbtn exists; its index and Ref need no
    // second check.
    if (auto* b = level_.PowerUpsbtn[button]->GetComponent<Button>()) b->interactable = true;
    refilling_[button] = false;
}

}  // namespace sj
