// The upgrade panel: prices from the stored levels, purchases through its two buttons.
#include "game/flow/ui_upgrade_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ui/shake.h"
#include "tests/game/flow/flow_world.h"

namespace flowtest {
namespace {

using numhop::GameManager;
using numhop::PlayerManager;
using numhop::UIUpgradeManager;

// Exercises the upgrade panel from stored levels to prices, and from button clicks to coins,
// levels and stored upgrades. A test seeds the disk, opens a running level, marks the record and
// invokes the buttons' click events, then compares labels, balance, disk and recorded events.
// Seeding has to come before the level is opened, because the store is built over the disk at
// boot. Levels written to the store later reach the labels by closing and showing the panel again.
constexpr const char* START_LEVEL = UIUpgradeManager::START_NUMBER_LEVEL_PPREF;
constexpr const char* INCOME_LEVEL = UIUpgradeManager::INCOME_LEVEL_PPREF;

class UpgradePanel : public FlowWorld {
protected:
    /// A level under way with the tutorial done, so the panel stands open.
    void Open(int coins) {
        // Without this key the first level runs the tutorial and keeps the panel closed, and the
        // assertion below would fail.
        disk[GameManager::TUTORIAL_DONE_PPREF] = 1;
        disk["Inventory_GOLD"] = coins;
        BootToLevel();
        ASSERT_TRUE(Upgrades()->Owner()->IsActiveSelf());
    }
    void Reopen() {
        Upgrades()->Hide();
        Upgrades()->Show();
    }
    // Invokes the listeners directly, with no pointer or raycast involved, so a click arrives even
    // when the button is faded.
    void ClickStartNumber() { Upgrades()->StartNumberUpgradeButton->onClick.Invoke(); }
    void ClickIncome() { Upgrades()->IncomeUpgradeButton->onClick.Invoke(); }
    // Leaves out "save" events, so a caller that cares about what was written checks the disk or
    // asks for them itself.
    std::vector<std::string> Purchases(size_t mark) const { return Since(mark, {"haptic", "sdk"}); }
};

// An empty storedLevel means the key is absent, which reads as level 1; a stored 0 is a different
// case and shows as level 0.
struct PriceCase {
    const char* name;
    std::optional<int> storedLevel;
    const char* levelText;
    const char* priceText;
};

TEST_F(UpgradePanel, ShowingThePanelPricesEachUpgradeFromItsStoredLevel) {
    // From level 1 on the price is 50 doubled (level - 1) times: level 9 gives 50 x 256 = 12800,
    // level 26 gives 50 x 2^25 = 1677721600. Level 27 would give 3355443200, beyond an int, so the
    // price stops at 2147483647. The short form cuts and does not round: that shows as 2147.4M,
    // not 2147.5M.
    const PriceCase cases[] = {
        {"first run", std::nullopt, "Level 1", "50"},
        {"a stored 0 takes the first price", 0, "Level 0", "50"},
        {"below 0 too", -3, "Level -3", "50"},
        {"one purchase doubles it", 2, "Level 2", "100"},
        {"and the next again", 3, "Level 3", "200"},
        // Prices in the short form from 10000 on, so that they fit beside the coin.
        {"below 10000 the plain digits", 8, "Level 8", "6400"},
        {"12800 in thousands", 9, "Level 9", "12.8K"},
        {"819200 the tenth cut off", 15, "Level 15", "819.2K"},
        {"the last that doubles", 26, "Level 26", "1677.7M"},
        {"from 27 on the largest integer", 27, "Level 27", "2147.4M"},
        {"and there it stays", 40, "Level 40", "2147.4M"},
        {"however high the level", INT_MAX, "Level 2147483647", "2147.4M"},
    };
    Open(0);
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both upgrades get the same level, since they share one price rule.
        for (const char* key : {START_LEVEL, INCOME_LEVEL}) {
            if (c.storedLevel)
                world.GetStore().SetInt(key, *c.storedLevel);
            else
                world.GetStore().DeleteKey(key);
        }
        Reopen();
        EXPECT_EQ(TextOf(Upgrades()->StartNumberLevelText), c.levelText);
        EXPECT_EQ(TextOf(Upgrades()->StartNumberCostText), c.priceText);
        EXPECT_EQ(TextOf(Upgrades()->IncomeLevelText), c.levelText);
        EXPECT_EQ(TextOf(Upgrades()->IncomeCostText), c.priceText);
    }
}

// One run of clicks on one button. A null designEvent also selects the stricter check that nothing
// at all was recorded.
struct PurchaseCase {
    const char* name;
    bool income;
    std::optional<int> storedLevel;
    int coins;
    int clicks;
    int coinsAfter;
    int levelAfter;
    const char* priceAfter;
    /// What the upgrade itself stored ("INCOME" or "START_NUMBER"), -1 when untouched.
    int upgradedAfter;
    /// The design event of the purchase; null when nothing was bought.
    const char* designEvent;
};

class Purchase : public UpgradePanel, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, AppliesTheUpgradeTakesTheCoinsAndRaisesTheLevel) {
    const PurchaseCase& c = GetParam();
    const char* levelKey = c.income ? INCOME_LEVEL : START_LEVEL;
    const char* upgradedKey =
        c.income ? GameManager::INCOME_PPREF : PlayerManager::START_NUMBER_PPREF;
    // Goes to the disk before boot, as an earlier session would have left it; an absent level
    // counts as 1.
    if (c.storedLevel) disk[levelKey] = *c.storedLevel;
    Open(c.coins);
    size_t mark = MarkSaved();

    // With 120 coins and two clicks the first takes 50 and leaves 70; the price is then 100, so
    // the second is refused.
    for (int i = 0; i < c.clicks; ++i) c.income ? ClickIncome() : ClickStartNumber();

    EXPECT_EQ(Gold(), c.coinsAfter);
    EXPECT_EQ(disk["Inventory_GOLD"], c.coinsAfter);
    EXPECT_EQ(c.income ? Upgrades()->IncomeLevel : Upgrades()->StartNumberLevel, c.levelAfter);
    const auto& levelText =
        c.income ? Upgrades()->IncomeLevelText : Upgrades()->StartNumberLevelText;
    const auto& priceText = c.income ? Upgrades()->IncomeCostText : Upgrades()->StartNumberCostText;
    EXPECT_EQ(TextOf(levelText), "Level " + std::to_string(c.levelAfter));
    EXPECT_EQ(TextOf(priceText), c.priceAfter);
    EXPECT_EQ(Stored(upgradedKey), c.upgradedAfter);
    if (c.designEvent) {
        // Checked only after a purchase: a refused first click leaves the key absent, and indexing
        // the map would then give 0 while the panel's level is 1.
        EXPECT_EQ(disk[levelKey], c.levelAfter);
        // Exactly one pair of events, even when a second click was refused, and the value sent is
        // the level after the purchase.
        EXPECT_EQ(Purchases(mark),
                  (std::vector<std::string>{"haptic light felt=true",
                                            std::string("sdk design event=") + c.designEvent +
                                                " value=" + std::to_string(c.levelAfter)}));
    } else {
        // Saves are included here, because a refused click must not write either.
        EXPECT_EQ(Since(mark, {"save", "haptic", "sdk"}), std::vector<std::string>{});
    }
}

// In the second case level 2 costs 100, which 100 coins just cover, and the income goes from 50 to
// 75. In the third, 49 coins miss the first price by one, so the upgrade's key stays absent and
// reads as -1.
const PurchaseCase PURCHASES[] = {
    {"TwoClicksWith120CoinsBuyOneStartNumber", false, std::nullopt, 120, 2, 70, 2, "100", 15,
     "UPGRADE_START_NUMBER"},
    {"ExactlyThePriceBuysTheIncomeAndLeavesZero", true, 2, 100, 1, 0, 3, "200", 75,
     "UPGRADE_INCOME"},
    {"OneCoinShortChangesNothing", false, std::nullopt, 49, 1, 49, 1, "50", -1, nullptr},
};

// The names become part of the test names, where GoogleTest accepts no spaces, hence their joined
// words.
INSTANTIATE_TEST_SUITE_P(Cases, Purchase, ::testing::ValuesIn(PURCHASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The start number's button shows the number now and the one its purchase gives; the
// income's what a purchase adds a level. Both come from the constants the purchases use.
TEST_F(UpgradePanel, EachButtonSaysWhatItsPurchaseBuys) {
    Open(1000);
    // A missing "Gain" child yields a text that matches no expectation, so the test fails with a
    // readable message.
    auto gainOf = [](const engine::Ref<engine::Button>& button) {
        for (const auto& child : button->Owner()->Children())
            if (child->name == "Gain") return child->GetComponent<engine::Text>()->text;
        return std::string("no label");
    };
    EXPECT_EQ(TextOf(Upgrades()->StartNumberNowText), "10");
    EXPECT_EQ(TextOf(Upgrades()->StartNumberNextText), "15");
    // Read before the purchase, so that the label is compared with what the click really added.
    int income = Game()->currentIncome;
    ClickStartNumber();
    ClickIncome();
    EXPECT_EQ(PlayerManager::instance->BaseStartNumber, 15) << "what the button said";
    EXPECT_EQ(TextOf(Upgrades()->StartNumberNowText), "15");
    EXPECT_EQ(TextOf(Upgrades()->StartNumberNextText), "20");
    EXPECT_EQ(gainOf(Upgrades()->StartNumberUpgradeButton), "20");
    EXPECT_EQ(gainOf(Upgrades()->IncomeUpgradeButton),
              "+" + std::to_string(Game()->currentIncome - income));
}

bool LooksLocked(const UIUpgradeManager& upgrades, const engine::Ref<engine::Button>& button) {
    const engine::SceneObject* owner = button->Owner();
    EXPECT_EQ(owner->GetComponent<engine::CanvasGroup>()->alpha, 1.0f) << "never faded";
    return owner->GetComponent<engine::Image>()->color == upgrades.unaffordableColor;
}

// Slate, with every shape and text as readable as ever, while the coins do not cover the
// price; the call to buy again as they do.
TEST_F(UpgradePanel, AButtonThePlayerCannotAffordLooksLocked) {
    disk[INCOME_LEVEL] = 2;  // 100
    Open(99);
    ASSERT_NE(Upgrades()->affordableColor, Upgrades()->unaffordableColor);
    EXPECT_FALSE(LooksLocked(*Upgrades(), Upgrades()->StartNumberUpgradeButton));
    EXPECT_TRUE(LooksLocked(*Upgrades(), Upgrades()->IncomeUpgradeButton));
    Inventory()->GainResource(1, numhop::ResourceType::GOLD);
    RunFrames(1);
    EXPECT_FALSE(LooksLocked(*Upgrades(), Upgrades()->IncomeUpgradeButton));
    ClickStartNumber();  // 50 of the 100
    EXPECT_TRUE(LooksLocked(*Upgrades(), Upgrades()->StartNumberUpgradeButton))
        << "the next price is 100";
    EXPECT_TRUE(LooksLocked(*Upgrades(), Upgrades()->IncomeUpgradeButton));
}

// It still buys nothing, but says "no": a shake and the "Negative" sound. The sound draws
// nothing from the game's generator, so the cards a seed deals stay the same.
TEST_F(UpgradePanel, AClickTheCoinsDoNotCoverShakesAndSoundsButBuysNothing) {
    Open(49);
    RunFrames(1);
    auto* shake = Upgrades()->StartNumberUpgradeButton->Owner()->GetComponent<numhop::Shake>();
    ASSERT_NE(shake, nullptr);
    // A copy of the generator at its present state. Drawing once from each further down gives
    // equal values if the click drew nothing, and no frame may run in between, since it could draw
    // too.
    engine::Random dealt = world.random;
    size_t mark = MarkSaved();

    ClickStartNumber();

    EXPECT_EQ(Gold(), 49);
    EXPECT_EQ(Upgrades()->StartNumberLevel, 1);
    std::vector<std::string> sounds = Since(mark, {"sound"});
    ASSERT_EQ(sounds.size(), 1u);
    // The space after the name keeps a longer name with the same beginning from matching.
    EXPECT_EQ(sounds[0].rfind("sound Negative ", 0), 0u) << sounds[0];
    EXPECT_EQ(Since(mark, {"save", "haptic", "sdk"}), std::vector<std::string>{});
    EXPECT_EQ(dealt.Value(), world.random.Value());
    EXPECT_TRUE(shake->IsShaking());
    RunFrames(3);
    EXPECT_NE(shake->Owner()->transform.localPosition.x, 0.0f) << "it moves";
    // With the three frames before, 33 frames or about 0.55 s have passed, by which time the shake
    // is over.
    RunFrames(30);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(shake->Owner()->transform.localPosition.x, 0.0f) << "back at rest";

    ClickStartNumber();
    RunFrames(3);
    Reopen();  // closed mid-shake, as the first move of a level closes it
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(shake->Owner()->transform.localPosition.x, 0.0f) << "it opens at rest";
}

// A purchase that goes through answers with its own sound, one that cannot with "no".
TEST_F(UpgradePanel, APurchaseSoundsAsItGoesThroughAndARefusalAsItDoesNot) {
    Open(50);
    RunFrames(1);
    size_t mark = MarkSaved();
    ClickStartNumber();  // 50 coins: bought
    ClickStartNumber();  // 100 now: refused
    std::vector<std::string> sounds = Since(mark, {"sound"});
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].rfind("sound Purchase ", 0), 0u) << sounds[0];
    EXPECT_EQ(sounds[1].rfind("sound Negative ", 0), 0u) << sounds[1];
}

// At the largest level a purchase could raise nothing: the coins stay, and the click is
// refused as one the coins do not cover.
TEST_F(UpgradePanel, AClickAtALevelThatCanGoNoHigherIsRefusedAndKeepsTheCoins) {
    disk[START_LEVEL] = INT_MAX;
    Open(INT_MAX);
    auto* shake = Upgrades()->StartNumberUpgradeButton->Owner()->GetComponent<numhop::Shake>();
    size_t mark = MarkSaved();
    ClickStartNumber();
    EXPECT_EQ(Gold(), INT_MAX);
    EXPECT_EQ(Upgrades()->StartNumberLevel, INT_MAX);
    EXPECT_EQ(Since(mark, {"save", "haptic", "sdk"}), std::vector<std::string>{});
    EXPECT_TRUE(shake->IsShaking());
}

TEST_F(UpgradePanel, ShowingThePanelManyTimesStillBuysOncePerClick) {
    Open(1000);
    for (int i = 0; i < 5; ++i) Reopen();
    // A listener added on every showing would make one click buy several times; closing and
    // opening must leave exactly one.
    EXPECT_EQ(Upgrades()->StartNumberUpgradeButton->onClick.ListenerCount(), 1);
    EXPECT_EQ(Upgrades()->IncomeUpgradeButton->onClick.ListenerCount(), 1);
    size_t mark = MarkSaved();

    ClickStartNumber();
    ClickIncome();

    // Each upgrade costs 50 at level 1, so one purchase of each leaves 900.
    EXPECT_EQ(Gold(), 900);
    EXPECT_EQ(Upgrades()->StartNumberLevel, 2);
    EXPECT_EQ(Upgrades()->IncomeLevel, 2);
    EXPECT_EQ(Purchases(mark),
              (std::vector<std::string>{
                  "haptic light felt=true", "sdk design event=UPGRADE_START_NUMBER value=2",
                  "haptic light felt=true", "sdk design event=UPGRADE_INCOME value=2"}));
}

// The next-level button opens the panel at once, while the old game scene is still going:
// for a frame there is neither player nor game manager to take the upgrade.
TEST_F(UpgradePanel, AClickWhileTheGameSceneIsReplacedBuysNothing) {
    Open(500);
    Hud()->OnButtonNextLevelClick();
    RunFrames(1);
    // Confirms that the clicks below really fall in the gap; with either manager alive the test
    // would prove nothing.
    ASSERT_FALSE(PlayerManager::instance.IsValid());
    ASSERT_FALSE(GameManager::instance.IsValid());
    size_t mark = MarkSaved();

    ClickStartNumber();
    ClickIncome();

    EXPECT_EQ(Gold(), 500);
    EXPECT_EQ(Upgrades()->StartNumberLevel, 1);
    EXPECT_EQ(Upgrades()->IncomeLevel, 1);
    EXPECT_EQ(Purchases(mark), std::vector<std::string>{});

    RunUntilLevelStarted();
    // The player registers in its start hook, a frame after the level has started, and the
    // purchase needs it.
    RunFrames(1);
    ClickStartNumber();
    // The refused clicks left level and price alone, so this one still costs 50 and raises the
    // start number from 10 to 15.
    EXPECT_EQ(Gold(), 450);
    EXPECT_EQ(Stored(PlayerManager::START_NUMBER_PPREF), 15);
}

}  // namespace
}  // namespace flowtest
