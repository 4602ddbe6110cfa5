/*
 * Lets the player browse animals, buy one, try on skins and confirm a choice. Prefs holds the
 * lasting state: balance, owned animals and skins, worn skin and chosen animal. Awake restores it,
 * Start aligns the browsing index with the shown animal, and each Update derives the lock from
 * ownership and refreshes the widgets. Browsing only changes what is shown; confirming starts a
 * routine that, after a wait, either tries to buy a locked animal or saves an owned one and loads
 * the mode scene. The scene's lists can differ in length, so indexes are checked before use.
 */
#include "game/scene_menus/player_selection.h"

#include <algorithm>
#include <string>

#include "game/common/pref_keys.h"
#include "game/common/saved_settings.h"
#include "game/common/scene_names.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_manager.h"
#include "platform/core/text_format.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/packages/tween_punch.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_transaction.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sj {

static const bool recordRegistered = RegisterRecord<AnimalTextures>("AnimalTextures", [](auto& r) {
    r.Field("Rend", &AnimalTextures::Rend);
    r.Field("matIndx", &AnimalTextures::matIndx);
    r.Field("list", &AnimalTextures::list);
});

static const bool registered = RegisterComponent<PlayerSelection>("PlayerSelection", [](auto& t) {
    t.Field("totalEarningTxt", &PlayerSelection::totalEarningTxt);
    t.Field("PlayerPrice", &PlayerSelection::PlayerPrice);
    t.Field("playButton", &PlayerSelection::playButton);
    t.Field("Lock", &PlayerSelection::Lock);
    t.Field("BuyButton", &PlayerSelection::BuyButton);
    t.Field("LoadingPanel", &PlayerSelection::LoadingPanel);
    t.Field("insuficientCash", &PlayerSelection::insuficientCash);
    t.Field("PlayerSelectionPanel", &PlayerSelection::PlayerSelectionPanel);
    t.Field("Pricebox", &PlayerSelection::Pricebox);
    t.Field("leftButton", &PlayerSelection::leftButton);
    t.Field("rightButton", &PlayerSelection::rightButton);
    t.Field("PlayerList", &PlayerSelection::PlayerList);
    t.Field("TexturesList", &PlayerSelection::TexturesList);
    t.Field("PlayersPrice", &PlayerSelection::PlayersPrice);
    t.Field("Specifications", &PlayerSelection::Specifications);
    t.Field("LoadingImage", &PlayerSelection::LoadingImage);
    t.Field("TexturePanel", &PlayerSelection::TexturePanel);
    t.Field("texturePrice", &PlayerSelection::texturePrice);
    t.Field("TextureBuybtn", &PlayerSelection::TextureBuybtn);
    t.Field("textureText", &PlayerSelection::textureText);
    t.Field("cam", &PlayerSelection::cam);
    t.Field("SoundSource", &PlayerSelection::SoundSource);
    t.Field("MUSIC", &PlayerSelection::MUSIC);
    t.Field("isLocked", &PlayerSelection::isLocked);
    t.Field("vehicleindex", &PlayerSelection::vehicleindex);
    t.Field("oldTexture", &PlayerSelection::oldTexture);
    t.Field("reffernce", &PlayerSelection::reffernce);
    t.Field("colorTexture", &PlayerSelection::colorTexture);
    t.Op("NextPlayer", &PlayerSelection::NextPlayer);
    t.Op("Previousplayer", &PlayerSelection::Previousplayer);
    t.Op("SelectPlayer", &PlayerSelection::SelectPlayer);
    t.Op("Play", &PlayerSelection::Play);
    t.Op("ShowDialogs", &PlayerSelection::ShowDialogs);
    t.Op("ColorButton", &PlayerSelection::ColorButton);
    t.Op("ChangeTex", &PlayerSelection::ChangeTex);
    t.Op("buyTexture", &PlayerSelection::buyTexture);
    t.Op("EnableMenu", &PlayerSelection::EnableMenu);
    t.Op("Bact_To_MainMenu", &PlayerSelection::Bact_To_MainMenu);
    t.Op("watchVideo", &PlayerSelection::watchVideo);
    t.Op("startbtncourotine", &PlayerSelection::startbtncourotine);
});

namespace {

// The shop is built for two animals: the free one and the one for sale.
constexpr int kAnimals = 2;
constexpr int kForSale = 1;

// True only for a usable index: with two entries, 0 and 1 pass while -1 and 2 fail, and an empty
// list passes none.
template <class T>
bool Has(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size());
}

// A saved index outside its list (an older save, a shorter list) is taken as the nearest valid
// one, so that the shop never reads past its lists.
int NearestValid(int saved, int count, const std::string& key) {
    // The inner max keeps the upper bound from going below 0, which std::clamp does not allow.
    // With 2 entries a saved 5 becomes 1 and -3 becomes 0; an empty list also gives 0, so callers
    // still check before indexing.
    const int valid = std::clamp(saved, 0, std::max(count - 1, 0));
    if (valid != saved)
        Log::Warning("Saved " + key + " " + std::to_string(saved) + " is out of range; using " + std::to_string(valid));
    return valid;
}

void SetActive(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void SetText(const Ref<Text>& text, int value) {
    if (text) text->text = FormatWhole(value);
}

// The material that wears an animal's skin; none when the scene data gives no such slot.
Material* SkinMaterial(const AnimalTextures& t) { return t.Rend ? t.Rend->materialAt(t.matIndx) : nullptr; }

}  // namespace

void PlayerSelection::Awake() {
    // Stays open until Awake returns, so a worn skin reset further down belongs to the same
    // transaction as the starter items.
    const PrefsTransaction starterSkins;
    Prefs::SetInt(keys::PlayerColor(0, 0), 1);
    Prefs::SetInt(keys::PlayerColor(1, 0), 1);
    Prefs::SetInt(keys::PlayerOwned(0), 1);
    // Sets the shown animal that Start later copies into vehicleindex, so it has to happen here
    // first.
    SelectPlayer(NearestValid(Prefs::GetInt(keys::Player, 0), static_cast<int>(PlayerList.size()), keys::Player));
    if (MUSIC) UseSavedVolume(*MUSIC, keys::Music);
    if (SoundSource) UseSavedVolume(*SoundSource, keys::Sounds);
    for (int a = 0; a < kAnimals && Has(TexturesList, a); ++a) {
        const AnimalTextures& t = TexturesList[a];
        // With 4 textures a saved 7 becomes 3, and 3 is kept only if its ownership key is 1;
        // otherwise skin 0 is worn and saved. A number that was only clamped is not written back.
        int colour = NearestValid(Prefs::GetInt(keys::Materials(a), 0), static_cast<int>(t.list.size()), keys::Materials(a));
        // Only a skin the player owns is worn; colour 0 is every animal's own.
        if (colour != 0 && Prefs::GetInt(keys::PlayerColor(a, colour), 0) != 1) {
            Log::Warning("Saved " + keys::Materials(a) + " " + std::to_string(colour) + " is a skin not owned; wearing skin 0");
            colour = 0;
            Prefs::SetInt(keys::Materials(a), 0);
        }
        if (Material* m = SkinMaterial(t); m && Has(t.list, colour)) m->mainTexture = t.list[colour];
    }
}

void PlayerSelection::Start() {
    AudioListener::SetVolume(1);
    Time::SetTimeScale(1);
    Screen::SetSleepTimeout(-1);
    isLocked = false;
    // The explicit int is needed because activeObjectIdx is a ClassWide wrapper, from which
    // std::clamp could not deduce a common type. The copy must come before ShowArrows, which looks
    // at vehicleindex alone.
    vehicleindex = std::clamp<int>(activeObjectIdx, 0, std::max(static_cast<int>(PlayerList.size()) - 1, 0));
    ShowArrows();
}

// An arrow shows only where there is an animal to go to.
void PlayerSelection::ShowArrows() {
    const int last = static_cast<int>(PlayerList.size()) - 1;
    if (leftButton) leftButton->gameObject().SetActive(vehicleindex > 0);
    if (rightButton) rightButton->gameObject().SetActive(vehicleindex < last);
}

void PlayerSelection::Update() {
    // The widgets use the lock found by the previous Update, so a change of animal or a purchase
    // reaches them one frame after ownership is read.
    SetActive(Lock, isLocked);
    SetActive(BuyButton, isLocked);
    SetActive(Pricebox, isLocked);
    SetActive(playButton, !isLocked);
    SetText(totalEarningTxt, Prefs::GetInt(keys::Cash, 0));
    // A key never saved counts as 0, locked. A value other than 0 or 1 leaves the lock as it was.
    const int owned = Prefs::GetInt(keys::PlayerOwned(activeObjectIdx), 0);
    if (owned == 0) {
        isLocked = true;
        Log::Info(std::to_string(activeObjectIdx));
    } else if (owned == 1) {
        isLocked = false;
    }
}

void PlayerSelection::SelectPlayer(int id) {
    activeObjectIdx = id;
    ShowShownAnimal();
    if (Prefs::GetInt(keys::Player, 0) == 1 && cam) cam->fieldOfView = 85;
}

// Hides every model and panel before showing one, so it needs no knowledge of what was shown
// before. Where an animal has no price entry the price text keeps its last value.
void PlayerSelection::ShowShownAnimal() {
    for (const auto& model : PlayerList)
        if (model) model->gameObject().SetActive(false);
    if (Has(PlayerList, activeObjectIdx) && PlayerList[activeObjectIdx])
        PlayerList[activeObjectIdx]->gameObject().SetActive(true);
    for (const auto& panel : Specifications) SetActive(panel, false);
    if (Has(Specifications, activeObjectIdx)) SetActive(Specifications[activeObjectIdx], true);
    if (Has(PlayersPrice, activeObjectIdx)) SetText(PlayerPrice, PlayersPrice[activeObjectIdx]);
}

void PlayerSelection::NextPlayer() {
    vehicleindex = vehicleindex + 1;
    activeObjectIdx = vehicleindex;
    Log::Info("ActiveObj" + std::to_string(activeObjectIdx));
    const int last = static_cast<int>(PlayerList.size()) - 1;
    // Stops at the end without wrapping: with two animals, index 0 moves to 1, and another press
    // reaches 2 and is set back to 1. An empty list gives last = -1, and max turns that into 0.
    if (vehicleindex >= last) {
        vehicleindex = std::max(last, 0);
        activeObjectIdx = vehicleindex;
        Log::Info(std::to_string(activeObjectIdx));
    }
    ShowArrows();
    ShowShownAnimal();
}

void PlayerSelection::Previousplayer() {
    vehicleindex = vehicleindex - 1;
    activeObjectIdx = vehicleindex;
    Log::Info("ActiveObj" + std::to_string(activeObjectIdx));
    if (vehicleindex <= 0) {
        vehicleindex = 0;
        activeObjectIdx = 0;
    }
    ShowArrows();
    ShowShownAnimal();
}

void PlayerSelection::ShowDialogs() {
    const int balance = Prefs::GetInt(keys::Cash, 0);
    // A balance equal to the price is enough: 500 of 500 leaves 0. The ownership test keeps an
    // animal from being paid for twice, and the size check must come before the price is read.
    if (activeObjectIdx == kForSale && Has(PlayersPrice, kForSale) && balance >= PlayersPrice[kForSale] &&
        Prefs::GetInt(keys::PlayerOwned(kForSale), 0) == 0) {
        const PrefsTransaction purchase;  // the price and the animal, or neither
        Prefs::SetInt(keys::Cash, balance - PlayersPrice[kForSale]);
        Prefs::SetInt(keys::PlayerOwned(kForSale), 1);
        return;
    }
    ShowInsufficientCash();
}

void PlayerSelection::ShowInsufficientCash() {
    EnableMenu(insuficientCash);
    if (insuficientCash && insuficientCash->transform().childCount() > 0)
        TweenPunch::On(insuficientCash->transform().GetChild(0)->gameObject()).PunchScale({1.5f, 1.5f, 0}, 1);
}

void PlayerSelection::Play() {
    StartRoutine(&PlayerSelection::startbtncourotine);
    SetActive(LoadingImage, true);
}

Routine PlayerSelection::startbtncourotine() {
    co_await Wait(1);
    // The lock is tested after the wait, so it reflects the animal shown at that moment rather
    // than when the button was pressed.
    if (isLocked) {
        ShowDialogs();
        co_return;
    }
    Prefs::SetInt(keys::Player, activeObjectIdx);
    // The animal confirmed here is the one the play scene plays (it checks the animal is owned).
    Prefs::SetInt(keys::CurrentPlayer, activeObjectIdx);
    SceneManager::LoadScene(scenes::ModeSelecton);
}

Material* PlayerSelection::ShownSkin() const {
    // Null for an animal with no skin record or no renderer; ShowSkin then changes nothing.
    return Has(TexturesList, activeObjectIdx) ? SkinMaterial(TexturesList[activeObjectIdx]) : nullptr;
}

void PlayerSelection::ShowSkin(const Ref<Texture>& texture) {
    if (Material* m = ShownSkin()) m->mainTexture = texture;
}

void PlayerSelection::ColorButton() {
    if (Has(TexturePanel, activeObjectIdx)) SetActive(TexturePanel[activeObjectIdx], true);
    // Remembers the skin on show before any preview, because ChangeTex replaces it and buyTexture
    // puts it back when the balance is too low.
    if (Material* m = ShownSkin()) oldTexture = m->mainTexture;
}

void PlayerSelection::SetPlayInteractable(bool on) {
    if (!playButton) return;
    if (Button* b = playButton->GetComponent<Button>()) b->SetInteractable(on);
}

void PlayerSelection::ChangeTex(int i) {
    if (!Has(texturePrice, i) || !Has(TexturesList, activeObjectIdx) || !Has(TexturesList[activeObjectIdx].list, i)) {
        Log::Warning("PlayerSelection: no skin " + std::to_string(i) + " for animal " + std::to_string(activeObjectIdx));
        return;
    }
    colorTexture = i;
    const int owned = Prefs::GetInt(keys::PlayerColor(activeObjectIdx, i), 0);
    // An owned skin is saved as worn at once. One not yet owned is only previewed: say skin 2 is
    // tapped while 0 is worn, then 2 appears on the model, the saved choice stays 0, and play is
    // disabled.
    if (owned == 1) {
        SetActive(TextureBuybtn, false);
        Prefs::SetInt(keys::Materials(activeObjectIdx), i);
        SetPlayInteractable(true);
    } else if (owned == 0) {
        SetActive(TextureBuybtn, true);
        SetText(textureText, texturePrice[i]);
        // The price index for buyTexture; at this point it equals colorTexture, the number that
        // purchase marks as owned.
        reffernce = i;
        SetPlayInteractable(false);
    }
    ShowSkin(TexturesList[activeObjectIdx].list[i]);
}

void PlayerSelection::buyTexture() {
    if (!Has(texturePrice, reffernce)) return;
    const int balance = Prefs::GetInt(keys::Cash, 0);
    // Checked before the transaction starts, so a refusal writes nothing to Prefs; with a price of
    // 300, 300 coins are enough and 299 are not.
    if (balance < texturePrice[reffernce]) {
        ShowSkin(oldTexture);
        ShowInsufficientCash();
        return;
    }
    const PrefsTransaction purchase;  // the skin, its choice and the price, or none of them
    Prefs::SetInt(keys::PlayerColor(activeObjectIdx, colorTexture), 1);
    SetActive(TextureBuybtn, false);
    Prefs::SetInt(keys::Materials(activeObjectIdx), colorTexture);
    Prefs::SetInt(keys::Cash, balance - texturePrice[reffernce]);
    if (Has(TexturesList, activeObjectIdx) && Has(TexturesList[activeObjectIdx].list, reffernce))
        ShowSkin(TexturesList[activeObjectIdx].list[reffernce]);
    // Lifts the block that ChangeTex put on the play button while the skin was unpaid.
    if (playButton)
        if (Button* b = playButton->GetComponent<Button>(); b && !b->interactable) b->SetInteractable(true);
}

void PlayerSelection::EnableMenu(Ref<GameObject> activemenu) {
    if (!activemenu) return;
    if (activemenu->activeSelf()) {
        activemenu->SetActive(false);
        return;
    }
    SetActive(LoadingPanel, false);
    SetActive(insuficientCash, false);
    SetActive(PlayerSelectionPanel, false);
    activemenu->SetActive(true);
}

// Leaves without saving the browsed animal; the next Awake selects the one stored under the Player
// key again.
void PlayerSelection::Bact_To_MainMenu() { SceneManager::LoadScene(scenes::MainMenu); }

void PlayerSelection::watchVideo() {}

}  // namespace sj
