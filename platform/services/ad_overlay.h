#pragma once
// The window's side of a full-screen advert: a countdown and a close button drawn over the game.
// Without an overlay (headless, or before one is installed) an advert closes by itself once it
// has run its time. With one, the advert stays until the overlay reports the close button.
#include <string>

namespace sj {

enum class AdKind { Interstitial, Rewarded };

struct AdShowing {
    int id = 0;              // pass back to AdMediation::CloseAdvert / ClickAdvert
    AdKind kind = AdKind::Interstitial;
    float seconds = 0;       // the countdown; closing earlier forfeits a reward
};

class AdOverlay {
public:
    virtual ~AdOverlay() = default;
    virtual void Open(const AdShowing& advert) = 0;
    virtual void Closed(int /*id*/) {}  // the advert is over, however it ended
};

}  // namespace sj
