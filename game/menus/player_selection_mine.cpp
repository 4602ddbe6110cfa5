/*
 * Keeps one index, _currentPlayer, in step with what an animal shop panel shows: the model, its
 * card, its lock and price, and the arrows. Awake picks the starting index from the saved choice,
 * and OnEnable puts that animal on show. The arrows move the index one place, then refresh the
 * ownership display and the card. Buying takes the price from the saved cash, records ownership
 * and refreshes the same display, while going on saves the index as the chosen animal.
 */
#include "game/menus/player_selection_mine.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/common/coin_balance.h"
#include "game/common/pref_keys.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_loader.h"
#include "game/util/utility_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_transaction.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sj {

// The initializer does the registering, so it runs during static initialization, before any method
// here. The fields marked as required are dereferenced below without a null test, whereas the
// lists may be short or hold empty entries because At and SetActive tolerate both.
static const bool registered = RegisterComponent<PlayerSelection_mine>("PlayerSelection_mine", [](auto& t) {
    t.Field("AllPlayers", &PlayerSelection_mine::AllPlayers);
    t.Field("Prices", &PlayerSelection_mine::Prices);
    t.Field("PlayerSpecs", &PlayerSelection_mine::PlayerSpecs);
    t.Field("Cash", &PlayerSelection_mine::Cash).Required();
    t.Field("PlayerCost", &PlayerSelection_mine::PlayerCost).Required();
    t.Field("MessageTxt", &PlayerSelection_mine::MessageTxt).Required();
    t.Field("LockObj", &PlayerSelection_mine::LockObj).Required();
    t.Field("NextBtn", &PlayerSelection_mine::NextBtn).Required();
    t.Field("PrevBtn", &PlayerSelection_mine::PrevBtn).Required();
    t.Field("PlayBtn", &PlayerSelection_mine::PlayBtn).Required();
    t.Field("BuyBtn", &PlayerSelection_mine::BuyBtn).Required();
    t.Field("_currentPlayer", &PlayerSelection_mine::_currentPlayer);
    t.Op("PlayerSpecifications", &PlayerSelection_mine::PlayerSpecifications);
    t.Op("OnPress_Next", &PlayerSelection_mine::OnPress_Next);
    t.Op("OnPress_Previous", &PlayerSelection_mine::OnPress_Previous);
    t.Op("CheckPurchaseStatus", &PlayerSelection_mine::CheckPurchaseStatus);
    t.Op("OnPress_BuyPlayeritem", &PlayerSelection_mine::OnPress_BuyPlayeritem);
    t.Op("DisableMsg", &PlayerSelection_mine::DisableMsg);
    t.Op("OnPress_Play", &PlayerSelection_mine::OnPress_Play);
    t.Op("OnPress_Back", &PlayerSelection_mine::OnPress_Back);
    t.Op("OnPress_WatchVideo", &PlayerSelection_mine::OnPress_WatchVideo);
    t.Op("PlaySound", &PlayerSelection_mine::PlaySound);
});

namespace {

constexpr float kRefusalShown = 1.5f;  // seconds

// Gives nullptr for an index outside the list, so callers may ask for the neighbour at -1 or one
// past the end without testing first.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

void SetActive(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

int PlayerSelection_mine::Count() const { return static_cast<int>(AllPlayers.size()); }

void PlayerSelection_mine::Awake() {
    // Must come before the ownership test below: on an empty store the saved index is 0, and
    // animal 0 has to count as owned by then.
    Prefs::SetInt(keys::PlayerOwned(0), 1);
    // A saved choice the panel has no animal for (an edited store), or of an animal not owned,
    // shows the first animal, which every player owns: the panel never offers one not bought.
    const int saved = Prefs::GetInt(keys::CurrentPlayer, 0);
    // With 4 animals, a saved 4 is not listed and becomes 0; a saved 2 is kept if its ownership
    // flag is exactly 1.
    const bool listed = saved >= 0 && saved < Count();
    _currentPlayer = listed && Prefs::GetInt(keys::PlayerOwned(saved), 0) == 1 ? saved : 0;
    if (_currentPlayer != saved)
        Log::Warning("Saved CurrentPlayer " + std::to_string(saved) +
                     (listed ? " is an animal not owned" : " is outside 0.." + std::to_string(Count() - 1)) +
                     ": taken as 0");
    _menuLoader = Ref<MenuLoader>(GetComponentInParent<MenuLoader>());
}

void PlayerSelection_mine::OnEnable() {
    SetActive(At(AllPlayers, _currentPlayer), true);
    PlayerSpecifications();
    // The arrows are set from the index here because the stepping methods switch them just at the
    // ends. With 4 animals, index 3 hides the next arrow and index 0 hides the previous one.
    NextBtn->SetActive(_currentPlayer < Count() - 1);
    PrevBtn->SetActive(_currentPlayer > 0);
}

// Refreshed every frame, so a balance changed by a purchase or from elsewhere needs no notice to
// this panel.
void PlayerSelection_mine::Update() { menu::ShowCash(*Cash); }

void PlayerSelection_mine::PlayerSpecifications() {
    // Clears every card first, so the result does not depend on which one was showing; a missing
    // card for the current animal leaves none on.
    for (const Ref<GameObject>& card : PlayerSpecs)
        if (card) card->SetActive(false);
    SetActive(At(PlayerSpecs, _currentPlayer), true);
}

void PlayerSelection_mine::OnPress_Next() {
    if (_currentPlayer < Count() - 1) {
        ++_currentPlayer;
        PrevBtn->SetActive(true);
        if (_currentPlayer == Count() - 1) NextBtn->SetActive(false);
    }
    // Shows the new animal and hides the one just left, which relies on the index moving by one
    // place. At the last animal the index stays put, and the same two calls leave the picture as
    // it was. With a single animal the neighbour is -1, which At turns into nullptr.
    SetActive(At(AllPlayers, _currentPlayer), true);
    SetActive(At(AllPlayers, _currentPlayer - 1), false);
    CheckPurchaseStatus();
    PlayerSpecifications();
}

void PlayerSelection_mine::OnPress_Previous() {
    if (_currentPlayer > 0) {
        --_currentPlayer;
        NextBtn->SetActive(true);
        if (_currentPlayer == 0) PrevBtn->SetActive(false);
    }
    // Mirror of OnPress_Next: stepping back from 3 to 2 shows 2 and hides 3.
    SetActive(At(AllPlayers, _currentPlayer), true);
    SetActive(At(AllPlayers, _currentPlayer + 1), false);
    CheckPurchaseStatus();
    PlayerSpecifications();
}

void PlayerSelection_mine::CheckPurchaseStatus() {
    const int owned = Prefs::GetInt(keys::PlayerOwned(_currentPlayer), 0);
    // Any stored value besides 0 and 1 leaves the lock, buttons and price tag as they stand.
    if (owned != 0 && owned != 1) return;
    const bool locked = owned == 0;
    LockObj->SetActive(locked);
    if (Button* play = PlayBtn->GetComponent<Button>()) play->SetInteractable(!locked);
    BuyBtn->SetActive(locked);
    // Switches the parent rather than the text, so the whole tag goes with the number.
    if (Transform* tag = PlayerCost->transform().parent()) tag->gameObject().SetActive(locked);
    // The price is looked up for locked animals alone, so an owned animal without a price entry
    // logs no error here.
    if (locked) PlayerCost->text = std::to_string(Price());
}

void PlayerSelection_mine::OnPress_BuyPlayeritem() {
    const int price = Price();
    const int cash = Prefs::GetInt(keys::Cash, 0);
    // Cash equal to the price is enough: 300 buys an animal at 300, while 299 is refused and
    // nothing in the store changes.
    if (cash < price) {
        MessageTxt->SetEnabled(true);
        MessageTxt->text = "Sorry, You Don't Have Enough Cash!!!";
        MessageTxt->color = Color::white();
        Invoke(&PlayerSelection_mine::DisableMsg, kRefusalShown);
        return;
    }
    Log::Info("Bought");
    {
        // The block ends the transaction before CheckPurchaseStatus reads the ownership flag
        // again.
        const PrefsTransaction purchase;  // the price and the animal, or neither
        // Widened before the sign is changed, so the negation cannot overflow an int.
        AddToBalance(keys::Cash, -static_cast<long long>(price));
        Prefs::SetInt(keys::PlayerOwned(_currentPlayer), 1);
    }
    MessageTxt->SetEnabled(true);
    MessageTxt->text = "Congratulation Player Unlocked";
    MessageTxt->color = Color::green();
    CheckPurchaseStatus();
}

void PlayerSelection_mine::DisableMsg() { MessageTxt->SetEnabled(false); }

void PlayerSelection_mine::OnPress_Play() {
    // Ownership is not tested here; CheckPurchaseStatus makes the play button non-interactable
    // while the animal shown is locked.
    Prefs::SetInt(keys::CurrentPlayer, _currentPlayer);
    _menuLoader->EnableNextMenu();
    menu::PlaySfx(&UtilityManager::nextSfx);
}

void PlayerSelection_mine::OnPress_Back() {
    _menuLoader->PreviousMenu();
    menu::PlaySfx(&UtilityManager::backsfx);
}

void PlayerSelection_mine::OnPress_WatchVideo() {
    menu::ShowRewardedAd(AdReward::freeCash);
    menu::PlaySfx(&UtilityManager::clicksfx);
}

void PlayerSelection_mine::PlaySound(Ref<AudioClip> clip) { menu::PlayClip(clip); }

// An animal the scene gives no price for cannot be bought for nothing.
int PlayerSelection_mine::Price() const {
    // Prices can be shorter than AllPlayers. With 3 prices, index 3 logs an error and yields the
    // largest int, which any smaller balance fails to meet; the price tag shows that same number.
    if (_currentPlayer < 0 || _currentPlayer >= static_cast<int>(Prices.size())) {
        Log::Error("PlayerSelection_mine has no price for animal " + std::to_string(_currentPlayer));
        return std::numeric_limits<int>::max();
    }
    return Prices[static_cast<std::size_t>(_currentPlayer)];
}

}  // namespace sj
