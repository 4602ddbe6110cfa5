/*
 * Tests the animal panel: which animal it opens on, browsing with the arrows, buying with coins,
 * the messages, and leaving by Play or Back. Scene() builds three animals with prices 0, 100 and
 * 500 and puts the panel second in the flow. Boot() points the navigator at that place before
 * loading, so the panel opens without a walk through the menus. Saved coins, ownership and choice
 * go into Prefs, and tests that run several cases call Fresh() between them. Showing() and
 * LockedLook() boil the panel's many objects down to one value each, so that a half-changed panel
 * fails.
 */
#include "game/menus/player_selection_mine.h"

#include <string>
#include <vector>

#include "game/menus/menu_loader.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/game/menus/menu_flow_scene.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

using namespace menus;

const std::string kPanel = "/Canvas/Menus/Panels/Animals";

std::string At(const std::string& name) { return kPanel + "/" + name; }
std::string Model(int i) { return At("Model" + std::to_string(i)); }
std::string Card(int i) { return At("Card" + std::to_string(i)); }

// The counterpart of ToLoader for buttons that call the panel's own component instead of the
// navigator.
ObjectJson ToPanel(const std::string& name, int x, int y, const std::string& op) {
    return Btn(name, x, y, kPanel, "PlayerSelection_mine", op);
}

// Three animals (free, 100 and 500 coins), each with a model and a card, all hidden as the
// scene starts; the lock, buy button and price tag hidden, Play open, both arrows shown.
std::string Scene() {
    std::vector<ObjectJson> parts;
    for (int i = 0; i < 3; ++i) {
        parts.push_back(Plain("Model" + std::to_string(i), false));
        parts.push_back(Plain("Card" + std::to_string(i), false));
    }
    parts.push_back(Plain("Lock", false));
    // The component is given the text inside, while the tests look at the whole tag to see whether
    // a price shows.
    parts.push_back(Group("PriceTag", false, {TextAt("Cost")}));
    parts.push_back(TextAt("Cash", 300));
    // The object is active and only its Text is disabled, so the tests read enabled() on the
    // component to learn whether a message shows.
    parts.push_back(ObjectJson("Message").Layer("UI")
                        .With(ComponentJson("RectTransform").Set("anchoredPosition", {0, 300}).Set("sizeDelta", {400, 40}))
                        .With(ComponentJson("Text").Set("enabled", false)));
    parts.push_back(ToPanel("Next", 400, 0, "OnPress_Next"));
    parts.push_back(ToPanel("Prev", -400, 0, "OnPress_Previous"));
    parts.push_back(ToPanel("Play", 300, -200, "OnPress_Play"));
    parts.push_back(ToPanel("Back", -300, -200, "OnPress_Back"));
    parts.push_back(ToPanel("Video", 0, 200, "OnPress_WatchVideo"));
    // The buy button stands where Play is not, so that Play is never covered by it.
    parts.push_back(ObjectJson("Buy").Layer("UI").Active(false)
                        .With(ComponentJson("RectTransform").Set("anchoredPosition", {0, -200}).Set("sizeDelta", {120, 60}))
                        .With(ComponentJson("Image"))
                        .With(ComponentJson("Button").Set(
                            "onClick", Json::array({Call(kPanel, "PlayerSelection_mine", "OnPress_BuyPlayeritem")}))));
    // AllPlayers, Prices and PlayerSpecs are matched by index: entry 1 is Model1, price 100 and
    // Card1. A new animal needs an entry in each, and the loops that run to 3 must grow with it.
    const ComponentJson component =
        ComponentJson("PlayerSelection_mine")
            .Set("AllPlayers", {Model(0), Model(1), Model(2)}).Set("Prices", {0, 100, 500})
            .Set("PlayerSpecs", {Card(0), Card(1), Card(2)}).Set("Cash", At("Cash")).Set("PlayerCost", At("PriceTag/Cost"))
            .Set("MessageTxt", At("Message")).Set("LockObj", At("Lock")).Set("NextBtn", At("Next")).Set("PrevBtn", At("Prev"))
            .Set("PlayBtn", At("Play")).Set("BuyBtn", At("Buy"));
    // Main is panel 0, Animals 1 and Environments 2; Boot() and the index checks below rely on
    // this order.
    return FlowScene({Group("Main", false, {ToLoader("Next", 0, "EnableNextMenu")}), Group("Animals", false, parts, {component}),
                      Group("Environments", false, {})},
                     {}, {Audio(), Ads()});
}

class AnimalPanelTest : public GameTest {
protected:
    // The menu scene opened on the animal panel.
    void Boot() {
        // Must come before the load: the navigator shows the panel at this index as the scene
        // starts, and with 0 that would be Main.
        MenuLoader::_currentIndex = 1;
        LoadScenes({{"MainMenu", Scene()}, {"GamePlay", kPlay}});
        Frames(1);
    }
    // Has to leave nothing saved by the case before. In the buying test the case with 99 coins
    // expects Player1 to be 0 right after the case with 100 coins has set it to 1.
    void Fresh() {
        Prefs::Close();
        Restart();
    }
    PlayerSelection_mine& Panel() { return Get<PlayerSelection_mine>(kPanel); }
    bool Shown(const std::string& name) { return Active(At(name)); }
    // The one model and the one card shown, as "model/card" (-1 for none, -2 for more than one).
    std::string Showing() {
        // Takes Model or Card as the function that turns an index into a path. With 0 and 2 both
        // active, the result goes from -1 to 0 and then to -2, and a third active one keeps it at
        // -2.
        const auto one = [&](const auto& path) {
            int at = -1;
            for (int i = 0; i < 3; ++i)
                if (Active(path(i))) at = at == -1 ? i : -2;
            return std::to_string(at);
        };
        return one(Model) + "/" + one(Card);
    }
    // The locked look (lock, buy, price tag, Play closed) or the owned look, and nothing between.
    bool LockedLook() {
        // The lock decides the answer and the other three are held against it, so a mixed look is
        // reported here even when the caller gets the answer it expected.
        const bool locked = Shown("Lock");
        EXPECT_EQ(Shown("Buy"), locked);
        EXPECT_EQ(Shown("PriceTag"), locked);
        EXPECT_EQ(Get<Button>(At("Play")).interactable, !locked);
        return locked;
    }
    const Text& Message() { return Get<Text>(At("Message")); }
};

TEST_F(AnimalPanelTest, OpensOnTheSavedAnimalWithTheArrowsItNeeds) {
    struct Case {
        int saved;
        const char* showing;
        bool prev, next;
        const char* warning;
    };
    const Case cases[] = {
        {0, "0/0", false, true, ""},  // first run
        {1, "1/1", true, true, ""},
        {2, "2/2", true, false, ""},
        // Never an animal not bought: outside the list or not owned, the first animal shows.
        {7, "0/0", false, true, "Saved CurrentPlayer 7 is outside 0..2: taken as 0"},
        {-1, "0/0", false, true, "Saved CurrentPlayer -1 is outside 0..2: taken as 0"},
        {-2, "0/0", false, true, "Saved CurrentPlayer 2 is an animal not owned: taken as 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Fresh();
        const int saved = c.saved == -2 ? 2 : c.saved;  // -2: animal 2, not bought
        // Zero is not written, so the first case really runs without a saved choice.
        if (saved) Prefs::SetInt("CurrentPlayer", saved);
        // Only the plain cases 1 and 2 are made owned. For 7, -1 and the marker -2 no ownership is
        // written, so the last one saves animal 2 as the choice without its purchase.
        if (c.saved > 0 && c.saved < 3) Prefs::SetInt("Player" + std::to_string(c.saved), 1);
        // Opened before Boot(), because the warning is written while the panel opens.
        LogCapture log;
        Boot();
        EXPECT_EQ(Prefs::GetInt("Player0"), 1);  // the first animal is always owned
        EXPECT_EQ(Showing(), c.showing);
        EXPECT_EQ(Shown("Prev"), c.prev);
        EXPECT_EQ(Shown("Next"), c.next);
        EXPECT_EQ(log.Contains("Saved CurrentPlayer"), *c.warning != 0);
        if (*c.warning) {
            EXPECT_TRUE(log.HasLine(c.warning));
        }
        // A refused value is left as it was: after opening with 7 the panel shows animal 0, but 7
        // is still stored.
        EXPECT_EQ(Prefs::GetInt("CurrentPlayer"), saved);  // only Play saves a choice
    }
}

TEST_F(AnimalPanelTest, BrowsingShowsEachAnimalLockedOrOwnedAndStopsAtTheEnds) {
    // Animal 1 stays unowned, so the walk meets an owned, a locked and again an owned animal, and
    // the look has to change in both directions.
    Prefs::SetInt("Player2", 1);
    Boot();
    ASSERT_TRUE(Press(At("Next")));
    EXPECT_EQ(Showing(), "1/1");
    EXPECT_TRUE(LockedLook());
    EXPECT_EQ(Get<Text>(At("PriceTag/Cost")).text, "100");
    EXPECT_TRUE(Shown("Prev"));
    EXPECT_FALSE(Get<Button>(At("Play")).IsInteractable());

    ASSERT_TRUE(Press(At("Next")));
    EXPECT_EQ(Showing(), "2/2");
    EXPECT_FALSE(LockedLook());  // bought in an earlier run
    EXPECT_FALSE(Shown("Next"));
    Panel().OnPress_Next();  // on the last animal (its button is hidden there)
    EXPECT_EQ(Panel()._currentPlayer, 2);
    EXPECT_EQ(Showing(), "2/2");

    ASSERT_TRUE(Press(At("Prev")));
    EXPECT_TRUE(LockedLook());
    EXPECT_TRUE(Shown("Next"));
    ASSERT_TRUE(Press(At("Prev")));
    EXPECT_EQ(Showing(), "0/0");
    EXPECT_FALSE(LockedLook());
    EXPECT_FALSE(Shown("Prev"));
    // Called directly, since the arrow is hidden on the first animal; the index must not fall
    // below 0.
    Panel().OnPress_Previous();
    EXPECT_EQ(Panel()._currentPlayer, 0);
}

TEST_F(AnimalPanelTest, BuyingTakesThePriceOnlyWhenTheCoinsReach) {
    struct Case {
        int cash;
        bool bought;
        int cashAfter;
    };
    // Next leads to animal 1, which costs 100. Exactly 100 coins are enough and leave 0, 99 are
    // one short and stay untouched, and 250 leave 150.
    for (const Case c : {Case{100, true, 0}, Case{99, false, 99}, Case{250, true, 150}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.cash);
        Fresh();
        Prefs::SetInt("Cash", c.cash);
        Boot();
        ASSERT_TRUE(Press(At("Next")));
        LogCapture log;
        ASSERT_TRUE(Press(At("Buy")));
        EXPECT_EQ(Prefs::GetInt("Cash"), c.cashAfter);
        EXPECT_EQ(Prefs::GetInt("Player1"), c.bought ? 1 : 0);
        EXPECT_EQ(log.HasLine("Bought"), c.bought);
        EXPECT_TRUE(Message().enabled());
        EXPECT_EQ(Message().text, c.bought ? "Congratulation Player Unlocked" : "Sorry, You Don't Have Enough Cash!!!");
        EXPECT_EQ(Message().color, c.bought ? Color::green() : Color::white());
        EXPECT_EQ(LockedLook(), !c.bought);
        // The coin label is checked a frame after the purchase, while the saved amount must be
        // right as soon as the press returns.
        Frames(1);
        EXPECT_EQ(Get<Text>(At("Cash")).text, std::to_string(c.cashAfter));
    }
}

TEST_F(AnimalPanelTest, TheRefusalShowsForOneAndAHalfSecondsAndTheThanksStays) {
    Prefs::SetInt("Cash", 99);
    Boot();
    ASSERT_TRUE(Press(At("Next")));
    ASSERT_TRUE(Press(At("Buy")));
    // The two steps add up to 1.52 seconds, so the message is seen just before the 1.5 second mark
    // and found gone just after it.
    Step(1.46);
    EXPECT_TRUE(Message().enabled());
    Step(0.06);
    EXPECT_FALSE(Message().enabled());

    // The coins change while the panel is open, so the purchase has to go by the saved amount at
    // the press and not by the 99 seen at the start.
    Prefs::SetInt("Cash", 100);
    ASSERT_TRUE(Press(At("Buy")));
    Step(5);
    EXPECT_TRUE(Message().enabled());
    EXPECT_EQ(Message().text, "Congratulation Player Unlocked");
}

TEST_F(AnimalPanelTest, PlaySavesTheAnimalShownAndMovesTheFlowOn) {
    // Without ownership Play would be closed on animal 1 and the press could not save it.
    Prefs::SetInt("Player1", 1);
    Boot();
    ASSERT_TRUE(Press(At("Next")));
    ASSERT_TRUE(Press(At("Play")));
    EXPECT_EQ(Prefs::GetInt("CurrentPlayer"), 1);
    EXPECT_EQ(MenuLoader::_currentIndex, 2);
    ASSERT_TRUE(Press("/Canvas/Menus/FakeLoading/Continue"));
    EXPECT_TRUE(Active("/Canvas/Menus/Panels/Environments"));
    EXPECT_FALSE(Active(kPanel));
}

TEST_F(AnimalPanelTest, BackStepsToThePanelBefore) {
    Boot();
    ASSERT_TRUE(Press(At("Back")));
    // Stepping back needs no Continue press, as the fake loading belongs to forward moves only.
    EXPECT_EQ(MenuLoader::_currentIndex, 0);
    EXPECT_TRUE(Active("/Canvas/Menus/Panels/Main"));
}

TEST_F(AnimalPanelTest, AWatchedVideoPaysAThousandCoins) {
    Prefs::SetInt("Cash", 5);
    Boot();
    Step(1);  // the adverts load
    ASSERT_TRUE(Press(At("Video")));
    Step(3);
    // The reward is added to the 5 coins already there and does not replace them.
    EXPECT_EQ(Prefs::GetInt("Cash"), 1005);
}

}  // namespace
}  // namespace sj::test
