// The HUD: the win display, the currency texts, the in-game scores around a level's end,
// and the compact amounts of FormatGoldString.
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/assets/game_art.h"
#include "game/scenes/hud_layout.h"
#include "tests/game/flow/flow_world.h"

namespace flowtest {
namespace {

using numhop::ResourceType;
using numhop::UIManager;

// Each test starts from a booted game that has run one frame, so that Hud() and its fields are
// there to be used.
class HudPanels : public FlowWorld {
protected:
    void SetUp() override {
        Boot(SdkNever());
        RunFrames(1);
    }
    // Hiding this parent takes the best score off the screen while the text's own flag stays on,
    // so the two are checked apart.
    engine::SceneObject* BestScoreGroup() const { return Hud()->TextBestScore->Owner()->Parent(); }
    /// The in-game scores and their title, as the player sees them.
    bool InGameScoresShown() const {
        return BestScoreGroup()->IsActiveSelf() && Hud()->TextBestScore->Owner()->IsActiveSelf() &&
               Hud()->TextCurrentScore->Owner()->IsActiveSelf() &&
               Hud()->HighScoreTitle->IsActiveSelf();
    }
};

TEST_F(HudPanels, WinDisplayShowsTheScoreTheBetterOfTheTwoAndTheIncome) {
    // A score of 120 over a best of 100 shows 120 as the best, while the leaderboard is still told
    // the previous 100. An equal score is no new best: 100 against 100 gives best=false. An income
    // of zero keeps its plus sign.
    const struct {
        int score, best, income;
        const char *scoreText, *bestText, *incomeText, *leaderboard;
    } cases[] = {
        {120, 100, 50, "120", "120", "+50", "leaderboard show previous=100 score=120 best=true"},
        {80, 100, 50, "80", "100", "+50", "leaderboard show previous=100 score=80 best=false"},
        {100, 100, 0, "100", "100", "+0", "leaderboard show previous=100 score=100 best=false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leaderboard);
        // The row before leaves the panel shown; hidden again, it can only be active below because
        // of this call.
        Hud()->panelWinLevel->SetActive(false);
        size_t mark = Mark();

        Hud()->WinLevelDisplay(c.score, c.best, c.income);

        // Only what was logged after the mark counts, and the comparison of whole lists also fails
        // if the leaderboard is shown twice.
        EXPECT_EQ(Since(mark, {"leaderboard"}), std::vector<std::string>{c.leaderboard});
        EXPECT_EQ(TextOf(Hud()->EndLevelTextCurrentScore), c.scoreText);
        EXPECT_EQ(TextOf(Hud()->EndLevelBestScoreText), c.bestText);
        EXPECT_EQ(TextOf(Hud()->IncomeText), c.incomeText);
        EXPECT_TRUE(Hud()->panelWinLevel->IsActiveSelf());
        EXPECT_FALSE(BestScoreGroup()->IsActiveSelf());
        EXPECT_FALSE(Hud()->TextCurrentScore->Owner()->IsActiveSelf());
        EXPECT_FALSE(Hud()->HighScoreTitle->IsActiveSelf());
    }
}

// Each number of the win panel is labelled by an icon beside it, which needs no language:
// smooth art in one column, each icon at the height of its number.
TEST_F(HudPanels, TheWinPanelLabelsItsNumbersByIconsInOneColumn) {
    Hud()->WinLevelDisplay(120, 100, 50);
    engine::SceneObject* card = Hud()->EndLevelTextCurrentScore->Owner()->Parent();
    // Looks at the direct children of the card alone and gives null when none bears the name.
    auto child = [card](const std::string& name) -> engine::SceneObject* {
        for (const auto& object : card->Children())
            if (object->name == name) return object.get();
        return nullptr;
    };
    const struct {
        const char* icon;
        const char* art;
        engine::Text* number;
    } rows[] = {
        {"ScoreIcon", numhop::SCORE_ART, Hud()->EndLevelTextCurrentScore.Get()},
        {"BestIcon", numhop::TROPHY_ART, Hud()->EndLevelBestScoreText.Get()},
        {"Coin", numhop::COIN_ART, Hud()->IncomeText.Get()},
    };
    ASSERT_NE(child(rows[0].icon), nullptr);
    // The first icon sets the column that the others are measured against, hence the null check
    // before the loop.
    const float column = engine::GetScreenRect(*child(rows[0].icon), world.screenSize).Center().x;
    for (const auto& row : rows) {
        engine::SceneObject* icon = child(row.icon);
        ASSERT_NE(icon, nullptr) << row.icon;
        auto* image = icon->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << row.icon;
        EXPECT_EQ(image->art, row.art) << row.icon;
        engine::Rect iconRect = engine::GetScreenRect(*icon, world.screenSize);
        engine::Rect numberRect = engine::GetScreenRect(*row.number->Owner(), world.screenSize);
        EXPECT_NEAR(iconRect.Center().x, column, 0.5f) << row.icon;
        EXPECT_NEAR(iconRect.Center().y, numberRect.Center().y, 1.0f) << row.icon;
        // The icon's right edge is held against the middle of the number's rect, not its left
        // edge, so the two rects may overlap.
        EXPECT_LT(iconRect.position.x + iconRect.size.x, numberRect.Center().x) << row.icon;
    }
}

TEST_F(HudPanels, EachCurrencyChangesOnlyItsOwnText) {
    // Every row starts from 11 golds and 22 gems, so the text that keeps its starting number is
    // the one left alone. The type cast from 5 changes neither.
    const struct {
        ResourceType type;
        int amount;
        const char *golds, *gems;
    } cases[] = {
        {ResourceType::GEMS, 7, "11", "7"},
        {ResourceType::GOLD, 12345, "12345", "22"},  // plain digits, not 12.3K
        {ResourceType::GOLD, -3, "-3", "22"},
        {static_cast<ResourceType>(5), 9, "11", "22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // Setting both first keeps a row independent of the amounts written by the one before.
        Hud()->UpdateUiResource(ResourceType::GOLD, 11);
        Hud()->UpdateUiResource(ResourceType::GEMS, 22);
        Hud()->UpdateUiResource(c.type, c.amount);
        EXPECT_EQ(TextOf(Hud()->textGolds), c.golds);
        EXPECT_EQ(TextOf(Hud()->textGems), c.gems);
    }
}

// The win display hides the best score's group; StartPlayLevel shows the best score's own
// object, which was never hidden, so only the next-level button brings the group back.
TEST_F(HudPanels, OnlyTheNextLevelButtonBringsBackTheBestScoreGroup) {
    // Hidden beforehand, so that finding it active after the click shows that the button opened
    // it.
    Hud()->uiUpgradeManager->Hide();
    Hud()->WinLevelDisplay(30, 20, 50);

    Hud()->StartPlayLevel();
    // The current score and the title return by their own flags, but the best score stays off the
    // screen because its parent is still hidden.
    EXPECT_FALSE(BestScoreGroup()->IsActiveSelf());
    EXPECT_FALSE(Hud()->TextBestScore->Owner()->IsActiveInHierarchy());
    EXPECT_TRUE(Hud()->TextCurrentScore->Owner()->IsActiveSelf());
    EXPECT_TRUE(Hud()->HighScoreTitle->IsActiveSelf());
    size_t mark = Mark();

    Hud()->OnButtonNextLevelClick();
    EXPECT_TRUE(InGameScoresShown());
    EXPECT_TRUE(Hud()->TextBestScore->Owner()->IsActiveInHierarchy());
    EXPECT_FALSE(Hud()->panelWinLevel->IsActiveSelf());
    EXPECT_TRUE(Hud()->uiUpgradeManager->Owner()->IsActiveSelf());
    EXPECT_EQ(Since(mark, {"haptic"}), std::vector<std::string>{"haptic light felt=true"});
    // The HUD is checked before this frame, because the change of scene that the click asks for is
    // looked for only after it.
    RunFrames(1);
    EXPECT_EQ(world.scenes.GetSceneByBuildIndex(GAME), nullptr) << "the game scene is replaced";
}

// The HUD fades its cover out by itself as it starts, without a scene change.
TEST(BlackCover, FadesOutAsTheHudStarts) {
    engine::SetLogEcho(false);
    // UIManager::instance is static and outlives the world of a test, so the managers are
    // forgotten before a new HUD is built.
    numhop::ForgetManagers();
    engine::Engine world;
    world.scenes.Register(0, "Hud", [](engine::Scene& scene) { numhop::BuildHud(scene); });
    world.scenes.SetActiveScene(world.scenes.LoadSceneNow(0));
    // Sixty frames of a sixtieth of a second make one second, within which the fade must be over.
    for (int i = 0; i < 60; ++i) world.RunFrame(1.0f / 60);
    auto* cover = UIManager::instance->blackScreenFading->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(cover->alpha, 0.0f);
    // A cover that is fully transparent but still blocks raycasts would go on taking the taps
    // meant for what lies under it.
    EXPECT_FALSE(cover->blocksRaycasts);
}

TEST(FormatGoldString, WritesLargeAmountsWithTheTenthCutOff) {
    // Amounts below 10000, negative ones included, are written in full. From there the tenth is
    // cut, not rounded: 19999 is 19.9 thousands and never 20K, and 999999 stays at 999.9K. A tenth
    // of zero is dropped with its point, so 1099999, which is 1.09 millions, reads "1M". Millions
    // are the largest unit, up to the greatest 32-bit int.
    const struct {
        int gold;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-5, "-5"},
        {-20000, "-20000"},
        {999, "999"},
        {9999, "9999"},
        {10000, "10K"},
        {12345, "12.3K"},
        // A tenth of 1 is written too.
        {11100, "11.1K"},
        {19999, "19.9K"},
        {999999, "999.9K"},
        {1000000, "1M"},
        {1250000, "1.2M"},
        {1100000, "1.1M"},
        {1099999, "1M"},
        {2147483647, "2147.4M"},
    };
    for (const auto& c : cases) EXPECT_EQ(UIManager::FormatGoldString(c.gold), c.text) << c.gold;
}

}  // namespace
}  // namespace flowtest
