/*
 * Tests the animal shop: browsing, buying animals and skins, previewing skins and confirming a
 * choice. ShopScene describes two animals with three skins each, and the Shop fixture registers
 * the game content, loads the scene and offers lookups for the worn texture and the play button.
 * Ownership, choices and balance live in prefs, so a test writes them before Open and reads them
 * back after its presses. Lock, price and buy displays follow on later frames, which is why many
 * tests run a frame or two between presses.
 */
#include "game/scene_menus/player_selection.h"

#include <string>

#include "game/content/content.h"
#include "platform/core/log.h"
#include "platform/data/assets.h"
#include "platform/packages/tween_punch.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {
namespace {

// A button on the canvas at x, bound to one operation of the shop.
ObjectJson ShopButton(const std::string& name, int x, const std::string& op) {
    // Buttons are 60 wide and placed at least 100 apart, so none covers another and each press
    // reaches its own operation.
    return ObjectJson(name).Layer("UI")
        .With(ComponentJson("RectTransform").Set("anchoredPosition", {x, 0}).Set("sizeDelta", {60, 60}))
        .With(ComponentJson("Image"))
        .With(ComponentJson("Button").Set(
            "onClick", Json::array({{{"target", "/Shop"}, {"component", "PlayerSelection"}, {"operation", op}}})));
}

// Has no Image, so it takes no pointer and cannot block the buttons when switched on.
ObjectJson Panel(const std::string& name, bool active) {
    return ObjectJson(name).Layer("UI").Active(active).With(ComponentJson("RectTransform"));
}

ObjectJson Label(const std::string& name) {
    return ObjectJson(name).Layer("UI").With(ComponentJson("RectTransform")).With(ComponentJson("Text"));
}

// Two material slots: the first keeps its asset, while the second, index 1, is the one the skins
// replace.
ObjectJson Animal(const std::string& name) {
    return ObjectJson(name).With(
        ComponentJson("MeshRenderer").Set("materials", Json::array({{{"asset", "Details"}}, {{"asset", "Default-Material"}}})));
}

// The skins of one animal, worn on its second material.
Json Skins(const std::string& animal, const std::string& hide) {
    // Yields names such as "Alligator Hide 0" to "Alligator Hide 2", the list position being the
    // colour number. They must match registered assets, because Skin looks them up by the same
    // names.
    Json list = Json::array();
    for (int i = 0; i < 3; ++i) list.push_back({{"asset", hide + " " + std::to_string(i)}});
    return {{"Rend", animal}, {"matIndx", 1}, {"list", list}};
}

// The shop of two animals, each with three skins worn on its second material; animal 1 costs
// 500, skins 0/100/300 by colour number.
std::string ShopScene() {
    // Lists run in parallel by animal: PlayerList, TexturesList, PlayersPrice, Specifications and
    // TexturePanel each hold entry 0 for Animal0 and entry 1 for Animal1. texturePrice is indexed
    // by colour instead, so both animals share it.
    return SceneJson()
        .Add(ObjectJson("Canvas").Layer("UI")
                 .With(ComponentJson("Canvas").Set("referenceResolution", {1280, 720}).Set("scaleMode", "ScaleWithScreenSize"))
                 .With(ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1}))
                 .Children({ShopButton("Left", -500, "Previousplayer"), ShopButton("Right", -400, "NextPlayer"),
                            ShopButton("Buy", -300, "ShowDialogs"), ShopButton("Play", -200, "Play"),
                            ShopButton("Colour", -100, "ColorButton"), ShopButton("BuySkin", 100, "buyTexture"),
                            Label("Balance"), Label("Price"), Label("SkinPrice"), Panel("Lock", false), Panel("Pricebox", false),
                            Panel("Loading", false), Panel("Selection", true), Panel("LoadingImage", false),
                            Panel("Spec0", false), Panel("Spec1", false), Panel("Colours0", false), Panel("Colours1", false),
                            Panel("Insufficient", false).Child(Panel("Box", true))}))
        .Add(Animal("Animal0"))
        .Add(Animal("Animal1"))
        .Add(ObjectJson("Cam").With(ComponentJson("Camera").Set("fieldOfView", 60)))
        .Add(ObjectJson("Shop").With(
            ComponentJson("PlayerSelection")
                .Set("totalEarningTxt", "/Canvas/Balance").Set("PlayerPrice", "/Canvas/Price").Set("playButton", "/Canvas/Play")
                .Set("Lock", "/Canvas/Lock").Set("BuyButton", "/Canvas/Buy").Set("LoadingPanel", "/Canvas/Loading")
                .Set("insuficientCash", "/Canvas/Insufficient").Set("PlayerSelectionPanel", "/Canvas/Selection")
                .Set("Pricebox", "/Canvas/Pricebox").Set("leftButton", "/Canvas/Left").Set("rightButton", "/Canvas/Right")
                .Set("PlayerList", {"/Animal0", "/Animal1"})
                .Set("TexturesList", Json::array({Skins("/Animal0", "Alligator Hide"), Skins("/Animal1", "Crocodile Hide")}))
                .Set("PlayersPrice", {0, 500}).Set("Specifications", {"/Canvas/Spec0", "/Canvas/Spec1"})
                .Set("LoadingImage", "/Canvas/LoadingImage").Set("TexturePanel", {"/Canvas/Colours0", "/Canvas/Colours1"})
                .Set("texturePrice", {0, 100, 300}).Set("TextureBuybtn", "/Canvas/BuySkin")
                .Set("textureText", "/Canvas/SkinPrice").Set("cam", "/Cam")))
        .Text();
}

constexpr const char* kModes = R"({"objects": [{"name": "Modes"}]})";
constexpr const char* kMenu = R"({"objects": [{"name": "Menu"}]})";

class Shop : public GameTest {
protected:
    // Content is registered before the scenes load because the shop scene refers to its skins by
    // asset name.
    void Open() {
        RegisterGameContent();  // the skins
        LoadScenes({{"PlayerSelection", ShopScene()}, {"ModeSelecton", kModes}, {"MainMenu", kMenu}});
        Frames(1);
    }
    // A new run on an empty store holding only a balance: one case of a table.
    void OpenAfresh(int balance) {
        Restart();
        Prefs::Close();
        Prefs::SetInt("Cash", balance);
        Open();
    }
    PlayerSelection& shop() { return Get<PlayerSelection>("/Shop"); }
    // Index 1 matches the matIndx given in Skins. Textures are compared by address, so a test
    // passes when the renderer holds the very asset that Skin finds.
    const Texture* Worn(const std::string& animal) {
        return Get<Renderer>(animal).materialAt(1)->mainTexture.get();
    }
    static const Texture* Skin(const std::string& name) { return Assets::Find<Texture>(name); }
    bool PlayInteractable() { return Get<Button>("/Canvas/Play").interactable; }
};

// Colour 0 is recorded as owned for both animals, even for Animal1, which has not been bought.
// Animal0 costs 0 and is owned from the start, so neither lock nor buy button appears.
TEST_F(Shop, FirstVisitShowsTheFreeAnimalOwned) {
    Open();
    EXPECT_EQ(PrefInt("Player0"), 1);
    EXPECT_EQ(PrefInt("Player0Color0"), 1);
    EXPECT_EQ(PrefInt("Player1Color0"), 1);
    EXPECT_TRUE(Active("/Animal0"));
    EXPECT_FALSE(Active("/Animal1"));
    EXPECT_TRUE(Active("/Canvas/Spec0"));
    EXPECT_TRUE(Active("/Canvas/Play"));
    EXPECT_FALSE(Active("/Canvas/Lock"));
    EXPECT_FALSE(Active("/Canvas/Buy"));
    EXPECT_EQ(Get<Text>("/Canvas/Price").text, "0");
    EXPECT_EQ(Get<Text>("/Canvas/Balance").text, "0");
    EXPECT_EQ(Get<Camera>("/Cam").fieldOfView, 60);
    EXPECT_EQ(Worn("/Animal0"), Skin("Alligator Hide 0"));
}

// The index and the arrow buttons change within the press, while the animal, price and lock are
// checked after two more frames. With two animals, index 1 is already the right end and index 0
// the left.
TEST_F(Shop, BrowsingClampsAtBothEndsAndLocksTheAnimalForSale) {
    Open();
    LogCapture log;
    ASSERT_TRUE(Press("/Canvas/Right"));
    EXPECT_TRUE(log.HasLine("ActiveObj1"));
    EXPECT_TRUE(log.HasLine("1"));
    EXPECT_EQ(PlayerSelection::activeObjectIdx, 1);
    EXPECT_FALSE(Active("/Canvas/Right"));  // the last animal: nothing further right
    Frames(2);
    EXPECT_TRUE(Active("/Animal1"));
    EXPECT_FALSE(Active("/Animal0"));
    EXPECT_TRUE(Active("/Canvas/Spec1"));
    EXPECT_EQ(Get<Text>("/Canvas/Price").text, "500");
    EXPECT_TRUE(shop().isLocked);
    EXPECT_TRUE(Active("/Canvas/Lock"));
    EXPECT_TRUE(Active("/Canvas/Buy"));
    EXPECT_TRUE(Active("/Canvas/Pricebox"));
    EXPECT_FALSE(Active("/Canvas/Play"));
    ASSERT_TRUE(Press("/Canvas/Left"));
    EXPECT_TRUE(log.HasLine("ActiveObj0"));
    EXPECT_EQ(shop().vehicleindex, 0);
    EXPECT_FALSE(Active("/Canvas/Left"));
    EXPECT_TRUE(Active("/Canvas/Right"));
}

TEST_F(Shop, BuyingTheAnimalNeedsItsPrice) {
    struct Case {
        int balance;
        bool bought;
        int after;
    };
    // The price is 500: a balance of exactly 500 is enough and leaves 0, 900 leaves 400, and 499
    // is one short and must stay untouched.
    for (const Case c : {Case{500, true, 0}, Case{900, true, 400}, Case{499, false, 499}}) {
        SCOPED_TRACE(c.balance);
        OpenAfresh(c.balance);
        ASSERT_TRUE(Press("/Canvas/Right"));
        Frames(2);  // one tick finds it locked, the next shows the buy button
        ASSERT_TRUE(Press("/Canvas/Buy"));
        EXPECT_EQ(PrefInt("Cash"), c.after);
        EXPECT_EQ(PrefInt("Player1"), c.bought ? 1 : 0);
        EXPECT_EQ(Active("/Canvas/Insufficient"), !c.bought);
        EXPECT_EQ(Active("/Canvas/Selection"), c.bought);
        // The scene gives Box no TweenPunch, so the pointer may be null; the check below counts
        // that as not punching.
        const TweenPunch* punch = Object("/Canvas/Insufficient/Box").GetComponent<TweenPunch>();
        EXPECT_EQ(punch && punch->isPunching(), !c.bought);
        Frames(2);
        EXPECT_EQ(shop().isLocked, !c.bought);
        EXPECT_EQ(Active("/Canvas/Play"), c.bought);
    }
}

TEST_F(Shop, ConfirmSavesTheAnimalAndLoadsModesAfterASecond) {
    // Animal1 is owned beforehand, so the Play button is there after browsing to it and the press
    // confirms instead of buying.
    Prefs::SetInt("Player1", 1);
    Open();
    ASSERT_TRUE(Press("/Canvas/Right"));
    Frames(1);
    ASSERT_TRUE(Press("/Canvas/Play"));
    EXPECT_TRUE(Active("/Canvas/LoadingImage"));
    // 0.9 s is inside the one-second wait and the next 0.2 s passes it, which brackets the delay
    // between 0.9 s and 1.1 s.
    Step(0.9);
    EXPECT_EQ(SceneName(), "PlayerSelection");
    Step(0.2);
    EXPECT_EQ(SceneName(), "ModeSelecton");
    EXPECT_EQ(PrefInt("Player"), 1);
}

TEST_F(Shop, ConfirmingALockedAnimalBuysItAndStays) {
    Prefs::SetInt("Cash", 600);
    Open();
    ASSERT_TRUE(Press("/Canvas/Right"));
    Frames(1);
    // With 600 in hand the call buys the animal for 500 and leaves 100. The saved choice stays 0,
    // and the 1.1 s step shows that no scene change was queued.
    shop().Play();  // the play button is hidden while locked; a bound event may still call it
    Step(1.1);
    EXPECT_EQ(SceneName(), "PlayerSelection");
    EXPECT_EQ(PrefInt("Player1"), 1);
    EXPECT_EQ(PrefInt("Cash"), 100);
    EXPECT_EQ(PrefInt("Player"), 0);
}

TEST_F(Shop, SavedAnimalOneIsShownWithTheWideCamera) {
    Prefs::SetInt("Player", 1);
    Prefs::SetInt("Player1", 1);
    Prefs::SetInt("Materials1", 2);
    // The skin has to be owned as well as chosen, otherwise the shop would fall back to colour 0.
    Prefs::SetInt("Player1Color2", 1);
    Open();
    EXPECT_EQ(PlayerSelection::activeObjectIdx, 1);
    EXPECT_TRUE(Active("/Animal1"));
    // The scene data sets 60, so 85 shows that the shop widened the view for Animal1.
    EXPECT_EQ(Get<Camera>("/Cam").fieldOfView, 85);
    EXPECT_FALSE(Active("/Canvas/Right"));
    EXPECT_EQ(Worn("/Animal1"), Skin("Crocodile Hide 2"));
    ASSERT_TRUE(Press("/Canvas/Left"));
    EXPECT_EQ(PlayerSelection::activeObjectIdx, 0);
}

TEST_F(Shop, SavedIndicesBeyondTheListsAreTakenAsTheNearest) {
    struct Case {
        int player, materials, shown;
        const char* skin;
    };
    // Two animals allow 0..1 and three skins 0..2, so 7 and 9 become 1 and 2, while -3 and -1 both
    // become 0.
    for (const Case c : {Case{7, 9, 1, "Crocodile Hide 2"}, Case{-3, -1, 0, "Crocodile Hide 0"}}) {
        SCOPED_TRACE(c.player);
        Restart();
        Prefs::Close();
        Prefs::SetInt("Player", c.player);
        Prefs::SetInt("Materials1", c.materials);
        // Colour 2 is owned so that the clamped choice of 2 can be worn; without it the shop would
        // go back to skin 0 and hide the clamping result.
        Prefs::SetInt("Player1Color2", 1);
        LogCapture log;
        Open();
        EXPECT_EQ(PlayerSelection::activeObjectIdx, c.shown);
        EXPECT_TRUE(log.HasLine("Saved Player " + std::to_string(c.player) + " is out of range; using " +
                                std::to_string(c.shown)));
        EXPECT_TRUE(log.Contains("Saved Materials1 " + std::to_string(c.materials)));
        EXPECT_EQ(Worn("/Animal1"), Skin(c.skin));
    }
}

// Never a skin not bought: a saved choice of one is taken back to the animal's own skin.
TEST_F(Shop, ASavedSkinNotOwnedIsNotWorn) {
    // No Player1Color2 is set, so the choice is valid as an index but not owned. The saved value
    // itself is rewritten to 0, not just the texture on show.
    Prefs::SetInt("Materials1", 2);
    LogCapture log;
    Open();
    EXPECT_EQ(Worn("/Animal1"), Skin("Crocodile Hide 0"));
    EXPECT_EQ(PrefInt("Materials1"), 0);
    EXPECT_TRUE(log.HasLine("Saved Materials1 2 is a skin not owned; wearing skin 0"));
}

TEST_F(Shop, PreviewingSkinsShowsPricesByColourAndGatesConfirm) {
    Prefs::SetInt("Player1", 1);
    // Only colour 2 of Animal0 is owned here, leaving colour 1 to stand for a skin still for sale.
    Prefs::SetInt("Player0Color2", 1);
    Open();
    ASSERT_TRUE(Press("/Canvas/Colour"));
    EXPECT_TRUE(Active("/Canvas/Colours0"));
    EXPECT_EQ(shop().oldTexture.get(), Skin("Alligator Hide 0"));
    shop().ChangeTex(1);  // not owned: its price, the buy button, no confirm
    EXPECT_EQ(Worn("/Animal0"), Skin("Alligator Hide 1"));
    EXPECT_TRUE(Active("/Canvas/BuySkin"));
    EXPECT_EQ(Get<Text>("/Canvas/SkinPrice").text, "100");
    EXPECT_FALSE(PlayInteractable());
    // A preview changes the texture but not the saved choice until the skin is owned.
    EXPECT_EQ(PrefInt("Materials0"), 0);
    shop().ChangeTex(2);  // owned: chosen at once, confirm again
    EXPECT_EQ(Worn("/Animal0"), Skin("Alligator Hide 2"));
    EXPECT_FALSE(Active("/Canvas/BuySkin"));
    EXPECT_EQ(PrefInt("Materials0"), 2);
    EXPECT_TRUE(PlayInteractable());
    // The price goes by colour number alone: colour 2 of the other animal costs the same.
    ASSERT_TRUE(Press("/Canvas/Right"));
    // Ownership is kept per animal: colour 2 of Animal0 does not count for Animal1, so the price
    // is shown again.
    shop().ChangeTex(2);
    EXPECT_EQ(Get<Text>("/Canvas/SkinPrice").text, "300");
    EXPECT_EQ(Worn("/Animal1"), Skin("Crocodile Hide 2"));
}

TEST_F(Shop, BuyingASkinNeedsItsPrice) {
    struct Case {
        int balance;
        bool bought;
    };
    // Colour 2 costs 300. With 299 the purchase fails and the previewed skin is taken off again
    // for colour 0, but the skin's buy button stays up and Play stays disabled.
    for (const Case c : {Case{300, true}, Case{299, false}}) {
        SCOPED_TRACE(c.balance);
        OpenAfresh(c.balance);
        ASSERT_TRUE(Press("/Canvas/Colour"));
        shop().ChangeTex(2);
        ASSERT_TRUE(Press("/Canvas/BuySkin"));
        EXPECT_EQ(PrefInt("Cash"), c.bought ? 0 : c.balance);
        EXPECT_EQ(PrefInt("Player0Color2"), c.bought ? 1 : 0);
        EXPECT_EQ(PrefInt("Materials0"), c.bought ? 2 : 0);
        EXPECT_EQ(Worn("/Animal0"), Skin(c.bought ? "Alligator Hide 2" : "Alligator Hide 0"));
        EXPECT_EQ(PlayInteractable(), c.bought);
        EXPECT_EQ(Active("/Canvas/Insufficient"), !c.bought);
        EXPECT_EQ(Active("/Canvas/BuySkin"), !c.bought);
    }
}

TEST_F(Shop, EnableMenuTogglesAndBackLoadsTheMainMenu) {
    Open();
    // Opening a menu hides the selection panel; a second call with the same object closes that
    // menu.
    shop().EnableMenu(Ref<GameObject>(&Object("/Canvas/Insufficient")));
    EXPECT_TRUE(Active("/Canvas/Insufficient"));
    EXPECT_FALSE(Active("/Canvas/Selection"));
    shop().EnableMenu(Ref<GameObject>(&Object("/Canvas/Insufficient")));
    EXPECT_FALSE(Active("/Canvas/Insufficient"));
    shop().Bact_To_MainMenu();
    // The scene change is looked at after a frame, not directly after the call.
    Frames(1);
    EXPECT_EQ(SceneName(), "MainMenu");
}

}  // namespace
}  // namespace sj::test
