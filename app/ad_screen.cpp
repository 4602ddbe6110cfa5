/*
 * Builds one persistent canvas for banners and full-screen adverts, and freezes the game while an
 * advert is up. InstallAdScreen creates the objects, fills in the AdScreen's references and, last,
 * gives AdMediation an overlay that forwards to the screen. Open then starts a showing, Update
 * counts it down and polls both banner services, and Closed ends it. The buttons only pass
 * requests to AdMediation. The shared state is showingId_: at zero no advert is up, and Close,
 * Click, HoldGame and Refresh do nothing.
 */
#include "app/ad_screen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/audio_listener.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/banner_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sj {

// The initialiser runs for its side effect: the component is registered under this name as the
// program's statics are set up.
static const bool registered = RegisterComponent<AdScreen>("AdScreen");

namespace {

// Real seconds on the clock the advert stand-in times its adverts with.
double RealNow() {
    // Unscaled time is needed because Open sets the time scale to 0, which would stop a scaled
    // clock and the countdown with it. Without a current engine the reading is 0.
    Engine* e = Engine::TryCurrent();
    return e ? e->time().unscaledTime : 0;
}

constexpr Vector2 kBannerSize{512, 80};  // a 320x50 banner as a phone shows it, on the 1280x720 canvas

const Color kBackdrop{0.02f, 0.04f, 0.03f, 0.88f};
const Color kCard{0.09f, 0.31f, 0.22f, 1};
const Color kTag{0.98f, 0.80f, 0.25f, 1};
const Color kAction{0.95f, 0.45f, 0.15f, 1};
const Color kSand{0.96f, 0.89f, 0.66f, 1};
const Color kInk{0.10f, 0.12f, 0.10f, 1};
const Color kPale{0.78f, 0.93f, 0.80f, 1};

// The stand-in's advert goes to the screen while the screen is there.
class ScreenOverlay : public AdOverlay {
public:
    explicit ScreenOverlay(AdScreen& screen) : screen_(&screen) {}
    void Open(const AdShowing& advert) override {
        if (screen_) screen_->Open(advert);
    }
    void Closed(int id) override {
        if (screen_) screen_->Closed(id);
    }

private:
    Ref<AdScreen> screen_;
};

// Layout of one element within its parent. Anchors are fractions of the parent's rectangle; where
// they differ on an axis, size is added to the span between them, so a negative size leaves a
// margin.
struct Place {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vector2 position, size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
};
constexpr Place kFill{{0, 0}, {1, 1}, {0, 0}, {0, 0}};

GameObject& Element(Engine& engine, const std::string& name, GameObject& parent, const Place& p) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.anchoredPosition = p.position;
    rt.sizeDelta = p.size;
    rt.pivot = p.pivot;
    return o;
}

Image& Fill(GameObject& o, const Color& color, const std::string& sprite = "", bool catchesPointer = false) {
    Image& image = o.AddComponent<Image>();
    image.color = color;
    image.sprite = sprite;
    image.raycastTarget = catchesPointer;
    return image;
}

// The text never catches the pointer, so a press on a button's label reaches the button's image
// beneath it.
Text& Label(Engine& engine, GameObject& parent, const std::string& name, const std::string& text, int size,
            const Color& color, const Place& p = kFill) {
    Text& t = Element(engine, name, parent, p).AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = Text::Anchor::MiddleCenter;
    t.raycastTarget = false;
    return t;
}

Button& MakeButton(GameObject& o, AdScreen& screen, void (AdScreen::*press)()) {
    Button& b = o.AddComponent<Button>();
    // The listener holds a Ref instead of a raw pointer and tests it at each press, so a button
    // that outlasts the screen does nothing.
    b.onClick.AddListener([s = Ref<AdScreen>(&screen), press](const auto&) {
        if (s) (s.get()->*press)();
    });
    return b;
}

// A banner is a strip across the top of the screen, the advert in its middle; the game's screens
// keep out of the strip (the screen's top inset) while it shows.
GameObject& Banner(Engine& engine, GameObject& root, const std::string& name) {
    GameObject& strip = Element(engine, name, root, {{0, 1}, {1, 1}, {0, 0}, {0, kBannerSize.y}, {0.5f, 1}});
    // No image or label in the strip catches the pointer, so a banner does not block touches on
    // what lies under it.
    Fill(strip, kBackdrop);
    GameObject& card = Element(engine, "Card", strip, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kBannerSize});
    Fill(card, kSand);
    GameObject& tag = Element(engine, "Tag", card, {{0, 0.5f}, {0, 0.5f}, {12, 0}, {92, 34}, {0, 0.5f}});
    Fill(tag, kTag, "rounded:6");
    Label(engine, tag, "Label", "Advert", 18, kInk);
    // The text keeps clear of the tag: 512 - 108 = 404 wide and centred 54 right of the middle, it
    // runs from 108 to 512, while the tag ends at 12 + 92 = 104.
    Label(engine, card, "Message", "Swampjaw: rule the swamp. Play free!", 24, kInk,
          {{0, 0}, {1, 1}, {54, 0}, {-108, 0}});
    strip.SetActive(false);
    return strip;
}

}  // namespace

AdScreen& InstallAdScreen(Engine& engine) {
    GameObject& root = engine.CreateObject("AdScreen");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = AdScreen::kSortingOrder;
    canvas.referenceResolution = {1280, 720};
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    canvas.minimumWidth = 900;  // the card and its close button, drawn larger on a tall screen
    RectTransform& area = root.AddComponent<RectTransform>();
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 1};
    area.sizeDelta = {0, 0};
    // Update uses the banner, countdown and progress references without testing them, so they must
    // all be set before the component's first update.
    AdScreen& screen = root.AddComponent<AdScreen>();

    screen.networkBanner = Ref<GameObject>(&Banner(engine, root, "NetworkBanner"));
    screen.mediationBanner = Ref<GameObject>(&Banner(engine, root, "MediationBanner"));

    // The advert: a backdrop that takes every touch, the card, and the close button on its corner.
    GameObject& advert = Element(engine, "Advert", root, kFill);
    Fill(advert, kBackdrop, "", true);
    GameObject& card = Element(engine, "Card", advert, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 480}});
    Fill(card, kCard, "rounded:28", true);
    GameObject& tag = Element(engine, "Tag", card, {{0, 1}, {0, 1}, {28, -28}, {130, 40}, {0, 1}});
    Fill(tag, kTag, "rounded:8");
    Label(engine, tag, "Label", "Advert", 22, kInk);
    Label(engine, card, "Title", "SWAMPJAW", 84, Color::white(), {{0, 0.5f}, {1, 0.5f}, {0, 80}, {0, 100}});
    Label(engine, card, "Tagline", "Hunt the shore. Rule the swamp.", 30, kPale, {{0, 0.5f}, {1, 0.5f}, {0, 10}, {0, 40}});
    GameObject& action = Element(engine, "Action", card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {280, 70}});
    Fill(action, kAction, "rounded:35", true);
    MakeButton(action, screen, &AdScreen::Click);
    Label(engine, action, "Label", "Play free", 30, Color::white());
    screen.countdown = Ref<Text>(&Label(engine, card, "Countdown", "", 26, kPale, {{0, 0}, {1, 0}, {0, 70}, {0, 36}}));
    // Stretched across the card's bottom edge with 60 units free at each side: 820 - 120 = 700
    // wide.
    GameObject& bar = Element(engine, "Progress", card, {{0, 0}, {1, 0}, {0, 30}, {-120, 10}});
    Fill(bar, Color(1, 1, 1, 0.18f), "rounded:5");
    Image& fill = Fill(Element(engine, "Fill", bar, kFill), kTag, "rounded:5");
    fill.fillMethod = Image::FillMethod::Horizontal;
    screen.progress = Ref<Image>(&fill);
    GameObject& close = Element(engine, "Close", card, {{1, 1}, {1, 1}, {-20, -20}, {150, 56}, {1, 1}});
    Fill(close, Color::white(), "rounded:28", true);
    MakeButton(close, screen, &AdScreen::Close);
    screen.closeLabel = Ref<Text>(&Label(engine, close, "Label", "Close", 24, kInk));
    screen.advert = Ref<GameObject>(&advert);
    advert.SetActive(false);

    engine.DontDestroyOnLoad(root);
    // Comes after every reference is set, since Open may be called as soon as the overlay is in
    // place and uses the card's parts at once.
    AdMediation::SetOverlay(std::make_unique<ScreenOverlay>(screen));
    return screen;
}

void AdScreen::Open(const AdShowing& showing) {
    showingId_ = showing.id;
    kind_ = showing.kind;
    seconds_ = showing.seconds;
    openedAt_ = RealNow();
    // The game waits under the advert, silent, as it does behind a phone's advert; whatever it
    // asks for meanwhile (time scale, sound pause) is what it gets back.
    resumeScale_ = Time::timeScale();
    // Both values are read before the two calls below overwrite them; read afterwards, they would
    // bring the game back frozen and silent.
    resumeAudioPaused_ = AudioListener::pause();
    Time::SetTimeScale(0);
    AudioListener::SetPause(true);
    advert->SetActive(true);
    // Fills in the texts and bar now, so the card does not appear with those of the previous
    // advert.
    Refresh();
}

void AdScreen::Closed(int id) {
    // A notice for an advert other than the one on screen must not take the current card down or
    // release the game.
    if (id != showingId_) return;
    showingId_ = 0;
    advert->SetActive(false);
    Time::SetTimeScale(resumeScale_);
    AudioListener::SetPause(resumeAudioPaused_);
}

// Only asks for the close. The card stays up and the game stays held until Closed arrives with the
// same id.
void AdScreen::Close() {
    if (showingId_) AdMediation::CloseAdvert(showingId_);
}

void AdScreen::Click() {
    if (showingId_) AdMediation::ClickAdvert(showingId_);
}

void AdScreen::Update() {
    HoldGame();
    Refresh();
    // The banners of both services, one under the other when both show.
    bool network = false;
    // A network banner counts only when it is loaded, visible and placed at the top; one such view
    // is enough to show the strip.
    for (const BannerAds::ViewState& v : BannerAds::Views())
        network = network || (v.loaded && v.visible && v.position == BannerPosition::Top);
    const bool mediation = AdMediation::IsAnyBannerShowing();
    if (networkBanner->activeSelf() != network) networkBanner->SetActive(network);
    if (mediationBanner->activeSelf() != mediation) mediationBanner->SetActive(mediation);
    // Set anew each frame, as the other banner may come or go. The strip hangs from the top edge,
    // so -80 puts it just below the network strip, and 0 takes it back to the top.
    if (RectTransform* rt = mediationBanner->GetComponent<RectTransform>())
        rt->anchoredPosition = {0, network ? -kBannerSize.y : 0};
    ScreenInsets insets = Screen::insets();
    const int strips = (network ? 1 : 0) + (mediation ? 1 : 0);
    const Canvas* canvas = GetComponent<Canvas>();
    // Canvas units become screen pixels, rounded up so that no part of a strip overlaps the game's
    // screens. Two strips at scale 1.5 give 2 * 80 * 1.5 = 240; one at 0.84 gives 67.2, so 68.
    // With no strip the inset returns to 0, and the other sides keep their values.
    insets.top = static_cast<int>(std::ceil(static_cast<float>(strips) * kBannerSize.y * (canvas ? canvas->EffectiveScale() : 1)));
    if (!(insets == Screen::insets())) Screen::SetInsets(insets);
}

// A second hold in the frame catches a time scale or sound setting changed since the one in
// Update.
void AdScreen::LateUpdate() { HoldGame(); }

void AdScreen::HoldGame() {
    if (!showingId_) return;
    // A nonzero scale here was set by someone else after the advert opened. It becomes the value
    // to restore, and time stops again: a game that asks for 0.5 meanwhile gets 0.5 on closing.
    if (Time::timeScale() != 0) {
        resumeScale_ = Time::timeScale();
        Time::SetTimeScale(0);
    }
    if (!AudioListener::pause()) {
        resumeAudioPaused_ = false;
        AudioListener::SetPause(true);
    }
}

void AdScreen::Refresh() {
    if (!showingId_) return;
    // Over on the same reading of the clock as the stand-in's (which allows a microsecond).
    const double left = std::max(0.0, seconds_ - (RealNow() - openedAt_));
    // Rounding up keeps the count at 1 or more until the time is over. For a 15 s advert after 4.2
    // s, 10.8 is left: the text says 11 and the bar stands at 0.28.
    const int whole = static_cast<int>(std::ceil(left));
    const bool rewarded = kind_ == AdKind::Rewarded;
    // A remainder under a microsecond counts as finished; rounded up, it would still read as 1 s.
    if (left > 1e-6) {
        countdown->text = (rewarded ? "Reward in " : "Advert ends in ") + std::to_string(whole) + " s";
        closeLabel->text = rewarded ? "Skip" : "Close";
    } else {
        countdown->text = rewarded ? "Reward earned" : "Thanks for watching";
        closeLabel->text = "Close";
    }
    // An advert with no length shows a full bar, which also avoids dividing by zero.
    progress->SetFillAmount(seconds_ > 0 ? static_cast<float>(1 - left / seconds_) : 1);
}

}  // namespace sj
