// The course of a level: the SDK gate, the tutorial across levels, and the end of a level.
#include "game/flow/game_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/rect_transform.h"
#include "tests/game/flow/flow_world.h"

namespace flowtest {
namespace {

using numhop::GameManager;
using numhop::LevelManager;
using numhop::SIGN;

class GameFlow : public FlowWorld {
protected:
    /// The next-level button of the win panel, and the run until that level has started.
    void PlayNextLevel() {
        Hud()->OnButtonNextLevelClick();
        RunUntilLevelStarted();
    }
    bool HandShown() const { return Hud()->TutorialHand->Owner()->IsActiveSelf(); }
    bool UpgradesShown() const { return Upgrades()->Owner()->IsActiveSelf(); }
};

TEST_F(GameFlow, EndLevelCompletesTheLevelThenPaysThenShowsTheWinPanel) {
    disk[GameManager::INCOME_PPREF] = 75;  // one income upgrade
    BootToLevel();
    size_t mark = MarkSaved();

    Game()->EndLevel(30, 20);

    EXPECT_EQ(Since(mark, {"save", "sdk", "haptic", "leaderboard"}),
              (std::vector<std::string>{"save LEVEL", "sdk level_completed", "save Inventory_GOLD",
                                        "haptic success felt=true",
                                        "leaderboard show previous=20 score=30 best=true"}));
    EXPECT_EQ(disk[LevelManager::LEVEL_PPREF], 2);
    EXPECT_EQ(disk["Inventory_GOLD"], 75);
    EXPECT_EQ(TextOf(Hud()->textGolds), "75");
    EXPECT_EQ(TextOf(Hud()->IncomeText), "+75");
    EXPECT_TRUE(Hud()->panelWinLevel->IsActiveSelf());
    EXPECT_TRUE(Game()->IsLevelEnd);
    EXPECT_FALSE(Level()->IsReadyForMove());
}

// Near the largest integer an upgrade stops there, and so does the balance it pays into:
// the level's row (and so the statistics) counts what the balance took; a damaged save's
// negative income pays nothing.
TEST_F(GameFlow, IncomeAndItsPaymentStopAtTheLargestInteger) {
    const struct {
        int stored, coins, upgrades;
        int income, coinsAfter;
        const char* incomeText;
        int recorded;
    } cases[] = {
        {75, 10, 0, 75, 85, "+75", 75},
        {75, 10, 1, 100, 110, "+100", 100},
        {INT_MAX - 30, 0, 1, INT_MAX - 5, INT_MAX - 5, "+2147483642", INT_MAX - 5},
        {INT_MAX - 10, 0, 1, INT_MAX, INT_MAX, "+2147483647", INT_MAX},
        {INT_MAX - 10, 100, 2, INT_MAX, INT_MAX, "+2147483647", INT_MAX - 100},
        {50, INT_MAX - 20, 0, 50, INT_MAX, "+50", 20},
        {50, INT_MAX, 0, 50, INT_MAX, "+50", 0},
        {-5, 10, 0, 0, 10, "+0", 0},
        {INT_MIN, 10, 1, 25, 35, "+25", 25},
    };
    BootToLevel();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " upgraded " + std::to_string(c.upgrades) +
                     " into " + std::to_string(c.coins));
        world.GetStore().SetInt(GameManager::INCOME_PPREF, c.stored);
        Game()->Awake();  // reads the stored income, as a new level's manager does
        Inventory()->resources[numhop::ResourceType::GOLD] = c.coins;
        for (int i = 0; i < c.upgrades; ++i) Game()->UpgradeIncome();
        EXPECT_EQ(Game()->currentIncome, c.income);
        if (c.upgrades > 0) {
            EXPECT_EQ(disk[GameManager::INCOME_PPREF], c.income);
        }

        Game()->EndLevel(30, 20);
        EXPECT_EQ(Gold(), c.coinsAfter);
        EXPECT_EQ(disk["Inventory_GOLD"], c.coinsAfter);
        EXPECT_EQ(TextOf(Hud()->IncomeText), c.incomeText);
        ASSERT_FALSE(world.GetStore().Levels().empty());
        EXPECT_EQ(world.GetStore().Levels().back().coins, c.recorded);
    }
}

// A slot still refers to its manager once that is destroyed: the callers that may meet such
// a slot pass it by rather than reach a dead object.
TEST_F(GameFlow, ADestroyedHudOrInventoryIsPassedByNotCalled) {
    BootToLevel();
    engine::Ref<numhop::UIManager> hud = Hud();
    engine::Ref<numhop::InventoryManager> inventory = Inventory();
    world.Destroy(hud->Owner());
    RunFrames(1);
    ASSERT_TRUE(hud.HoldsObject());
    ASSERT_FALSE(hud.IsValid());

    Inventory()->GainResource(5, numhop::ResourceType::GOLD);
    EXPECT_EQ(Gold(), 5);
    Game()->NextLevel();
    RunUntilLevelStarted();

    world.Destroy(inventory->Owner());
    RunFrames(1);
    ASSERT_FALSE(inventory.IsValid());
    Game()->AddCoin(10);
    EXPECT_EQ(disk["Inventory_GOLD"], 5);
}

TEST_F(GameFlow, SdkAlreadyInitialisedWhenMainManagerWakesStartsTheFirstLevelAtOnce) {
    Sdk().Configure(SdkReadyAfter(0.0));
    Sdk().Update(0.0);
    ASSERT_TRUE(Sdk().IsInitialized());

    LoadMainScene();
    EXPECT_TRUE(GameManager::SDK_READY);
    EXPECT_EQ(Sdk().OnInitialized.ListenerCount(), 0);

    RunFrames(1);  // the game scene loads
    ASSERT_NE(world.scenes.GetSceneByBuildIndex(GAME), nullptr);
    EXPECT_EQ(Count("sdk level_started value=1"), 1u);
}

TEST_F(GameFlow, SdkReadinessGatesTheFirstLevelOnlyAndHoldsForTheLevelsAfter) {
    constexpr double SDK_DELAY = 0.5;
    Boot(SdkReadyAfter(SDK_DELAY));
    EXPECT_FALSE(GameManager::SDK_READY);
    while (world.time.unscaledTime + FRAME < SDK_DELAY) RunFrames(1);
    EXPECT_NE(world.scenes.GetSceneByBuildIndex(GAME), nullptr);
    EXPECT_EQ(Count("sdk"), 0u) << "the level started before the SDK was ready";

    RunFrames(1);
    EXPECT_TRUE(GameManager::SDK_READY);
    EXPECT_EQ(Count("sdk level_started"), 1u);

    // The flag is the game's own and static: a later level does not ask the SDK again.
    Sdk().Configure(SdkNever());
    PlayNextLevel();
    EXPECT_TRUE(GameManager::SDK_READY);
    EXPECT_EQ(Count("sdk level_started"), 2u);
}

TEST_F(GameFlow, SdkNeverInitialisedLeavesTheLevelWaitingBehindAFullLoadingBar) {
    Boot(SdkNever());
    RunFrames(1);  // the loading screen stops game time in its start hook
    double gameTime = world.time.time;
    RunFrames(2 * LOADING_FRAMES);

    EXPECT_FALSE(GameManager::SDK_READY);
    EXPECT_EQ(world.scenes.GetActiveScene()->BuildIndex(), GAME);
    EXPECT_EQ(Count("sdk"), 0u);
    for (const auto& cell : Level()->waypoints) EXPECT_EQ(cell->Owner()->ChildCount(), 0);
    EXPECT_FALSE(Loading()->hidden);
    EXPECT_EQ(Loading()->slider->Value(), 1.0f);
    EXPECT_EQ(TextOf(Loading()->percentageText), "100 %");
    EXPECT_EQ(world.time.timeScale, 0.0f);
    EXPECT_EQ(world.time.time, gameTime);
}

TEST_F(GameFlow, TutorialShowsOnTheFirstLevelUntilTheFirstTapAndNeverAfter) {
    BootToLevel();
    EXPECT_FALSE(UpgradesShown());
    ASSERT_TRUE(HandShown());
    EXPECT_EQ(Count("sdk tutorial_step_started value=1"), 1u);

    // The hand points at the first neighbour of the player's cell, in board order, that
    // holds a PLUS card.
    numhop::Waypoint* pointed = nullptr;
    for (numhop::Waypoint* cell : Level()->FindNeighbours(1, 1))
        if (!pointed && cell->CurrentSign == SIGN::PLUS) pointed = cell;
    ASSERT_NE(pointed, nullptr);
    glm::vec3 cell = world.MainCamera()->WorldToScreenPoint(
        pointed->Owner()->transform.GetPosition(), world.screenSize);
    glm::vec2 hand =
        engine::GetScreenRect(*Hud()->TutorialHand->Owner(), world.screenSize).position;
    EXPECT_NEAR(hand.x, cell.x, 0.5f);
    EXPECT_NEAR(hand.y, cell.y, 0.5f);

    // A tap where the hand points reaches that cell.
    world.input.PressPointer(hand);
    RunFrames(1);
    EXPECT_EQ(numhop::PlayerManager::instance->NumberOfMoves, 1);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(disk[GameManager::TUTORIAL_DONE_PPREF], 1);
    EXPECT_EQ(Count("sdk tutorial_step_completed"), 1u);

    RunFrames(60);
    PlayNextLevel();
    EXPECT_TRUE(UpgradesShown()) << "the next-level button opened the panel; nothing closes it";
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Count("sdk tutorial_step_started"), 1u);
}

// The camera fits the board to each new window size; the hand stays on its card.
TEST_F(GameFlow, TheTutorialHandFollowsItsCardWhenTheWindowChangesSize) {
    BootToLevel();
    ASSERT_TRUE(HandShown());
    numhop::Waypoint* pointed = nullptr;
    for (numhop::Waypoint* cell : Level()->FindNeighbours(1, 1))
        if (!pointed && cell->CurrentSign == SIGN::PLUS) pointed = cell;
    ASSERT_NE(pointed, nullptr);
    for (glm::vec2 size : {glm::vec2(1920, 1080), glm::vec2(300, 900), glm::vec2(1080, 1920)}) {
        world.screenSize = size;
        RunFrames(1);
        glm::vec3 cell = world.MainCamera()->WorldToScreenPoint(
            pointed->Owner()->transform.GetPosition(), world.screenSize);
        glm::vec2 hand =
            engine::GetScreenRect(*Hud()->TutorialHand->Owner(), world.screenSize).position;
        EXPECT_NEAR(hand.x, cell.x, 0.5f) << size.x << "x" << size.y;
        EXPECT_NEAR(hand.y, cell.y, 0.5f) << size.x << "x" << size.y;
    }
    world.input.PressPointer(
        engine::GetScreenRect(*Hud()->TutorialHand->Owner(), world.screenSize).position);
    RunFrames(1);
    EXPECT_EQ(numhop::PlayerManager::instance->NumberOfMoves, 1);
}

// A later level starts as soon as its scene is up: its cards must still be sized from the
// start number the player reads in the same frame.
TEST_F(GameFlow, LaterLevelsLayCardsSizedFromTheStoredStartNumber) {
    BootToLevel();
    world.GetStore().SetInt(numhop::PlayerManager::START_NUMBER_PPREF, 1000);
    PlayNextLevel();

    for (const auto& cell : Level()->waypoints) {
        if (cell->HasSameCoordinates(1, 1)) continue;
        EXPECT_GE(cell->CurrentNumber, 400) << cell->X << " " << cell->Y;
        EXPECT_LE(cell->CurrentNumber, 750) << cell->X << " " << cell->Y;
    }
}

}  // namespace
}  // namespace flowtest
