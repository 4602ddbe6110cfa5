/*
 * Handles a collider tagged "Player" entering this object's trigger, with the object's own tag
 * choosing what follows: "Boats" stops its path follower, while "coin" shows the HUD's sparkle,
 * adds the amount and hides the coin.
 */
#include "game/level/treasure_effect.h"

#include "game/level/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/packages/path_follower.h"
#include "platform/physics/collider.h"

namespace sj {

static const bool registered = RegisterComponent<TreasureEffect>("TreasureEffect");

void Register(TypeBuilder<TreasureEffect>& t) {
    t.Field("amount", &TreasureEffect::amount);
    t.Op("DisableCoinsEffect", &TreasureEffect::DisableCoinsEffect);
}

void TreasureEffect::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (CompareTag("Boats"))
        if (auto* follower = GetComponent<PathFollower>()) follower->Stop();
    if (!CompareTag("coin")) return;

    UiManager* ui = UiManager::instance.get().get();
    if (ui && ui->Coins) {
        ui->Coins->SetActive(true);
        const Transform* spot = transform().GetChild(0);
        if (!spot) Log::Warning("Coin " + gameObject().Path() + " has no child to sparkle at; it sparkles where it is");
        ui->Coins->transform().SetPosition((spot ? *spot : transform()).position());
    }
    // Queued before the coin is switched off below, so the sparkle's end relies on the delayed
    // call still running for an inactive object.
    Invoke(&TreasureEffect::DisableCoinsEffect, 2);
    if (ui && ui->Currencybar && ui->currency) ui->AddCoins(amount);
    // An inactive coin gets no further trigger events, so it pays once.
    gameObject().SetActive(false);
}

void TreasureEffect::DisableCoinsEffect() {
    UiManager* ui = UiManager::instance.get().get();
    if (ui && ui->Coins) ui->Coins->SetActive(false);
}

}  // namespace sj
