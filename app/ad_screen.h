#pragma once
// The advert services as a player sees them in a window: an interstitial or a rewarded advert is
// a full-screen card over every scene (our own look: the game's name, a countdown, a close
// button), and a banner of either service is a strip at the top of the screen while it shows.
// It is one persistent canvas above every scene's canvases; while an advert is up it takes every
// touch and holds the game (time scale 0, sounds paused; both given back when it closes).
// Headless runs install none: adverts there close by themselves after their time.
#include "platform/core/behaviour.h"
#include "platform/services/ad_overlay.h"

namespace sj {

class Engine;
class GameObject;
class Text;
class Image;

class AdScreen : public Behaviour {
public:
    static constexpr int kSortingOrder = 32000;  // above any canvas a scene has

    // The card and its parts, made by InstallAdScreen.
    Ref<GameObject> advert, networkBanner, mediationBanner;
    Ref<Text> countdown, closeLabel;
    Ref<Image> progress;

    void Open(const AdShowing& showing);
    void Closed(int id);
    bool isShowing() const { return showingId_ != 0; }

    void Close();  // the close button
    void Click();  // the card's call to action

    void Update() override;
    void LateUpdate() override;

private:
    void HoldGame();
    void Refresh();

    int showingId_ = 0;
    AdKind kind_ = AdKind::Interstitial;
    float seconds_ = 0;
    double openedAt_ = 0;  // real seconds
    float resumeScale_ = 1;
    bool resumeAudioPaused_ = false;
};

// Builds the screen in `engine` (kept across scene loads) and hands it to the advert stand-in.
AdScreen& InstallAdScreen(Engine& engine);

}  // namespace sj
