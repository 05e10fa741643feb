// The player's number: the cards it takes, its hops, the end of a level and the upgrade.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/rigid_body.h"
#include "engine/ui/text.h"
#include "game/board/card_rules.h"
#include "game/board/throw_preview.h"
#include "game/flow/ui_upgrade_manager.h"
#include "game/ui/shake.h"
#include "tests/game/board/board_world.h"

namespace {

using engine::SceneObject;
using numhop::SIGN;

// ApplyCard is checked by value alone, with no board. 12 - 15 = -3 becomes 0, and 2000000000 x 2 =
// 4000000000 does not fit an int, so it becomes INT_MAX. Division rounds up: 7 / 2 = 3.5 gives 4
// and 1 / 2 gives 1, so halving a positive score cannot reach 0. INT_MAX / 2 = 1073741823.5 gives
// 1073741824; adding one before halving would overflow there.
TEST(CardRules, WhatEachCardDoesToTheScore) {
    struct Case {
        int score;
        SIGN sign;
        int n;
        int expected;
    };
    const Case cases[] = {
        {10, SIGN::PLUS, 5, 15},
        {20, SIGN::MINUS, 5, 15},
        {12, SIGN::MINUS, 15, 0},  // below zero is clamped: the level ends
        {7, SIGN::MULTIPLY, 2, 14},
        {7, SIGN::DIVIDE, 2, 4},  // the ceiling of half
        {1, SIGN::DIVIDE, 2, 1},  // a divide card never ends a level
        {9, SIGN::NONE, 3, 9},
        // Big scores stop at the largest number instead of wrapping round to a loss.
        {INT_MAX - 1, SIGN::PLUS, 5, INT_MAX},
        {2000000000, SIGN::MULTIPLY, 2, INT_MAX},
        // Halving stays exact past 2^24, where a float would lose the odd one.
        {33554433, SIGN::DIVIDE, 2, 16777217},
        {INT_MAX, SIGN::DIVIDE, 2, 1073741824},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numhop::ApplyCard(c.score, c.sign, c.n), c.expected)
            << c.score << " sign " << static_cast<int>(c.sign) << " " << c.n;
}

class Player : public boardtest::BoardWorld {
protected:
    Player() {
        SceneObject* hud = world.CreateObject("HUD");
        ui = hud->AddComponent<numhop::UIManager>();
        panel = world.CreateObject("UpgradePanel", hud)->AddComponent<numhop::UIUpgradeManager>();
        ui->uiUpgradeManager = panel;
        ui->TextCurrentScore =
            world.CreateObject("TextCurrentScore", hud)->AddComponent<engine::Text>();
        ui->TextBestScore = world.CreateObject("TextBestScore", hud)->AddComponent<engine::Text>();
        auto* audio = world.CreateObject("Audio")->AddComponent<numhop::AudioManager>();
        audio->sounds = {{.name = "Positive"},
                         {.name = "Negative"},
                         {.name = numhop::Waypoint::OUT_OF_REACH_SOUND}};
        audio->Init();  // it woke with no sounds
        LayNumberedBoard();
        RunFrames(1);
    }

    // Counts over the whole event log, which the tests do not empty between table cases. A looped
    // test therefore takes a count before the tap and checks the difference.
    int Count(const std::string& kind, const std::string& name) const {
        int count = 0;
        for (const auto& e : world.events.Events())
            if (e.kind == kind && e.name == name) ++count;
        return count;
    }
    /// Runs frames until the hop under way has arrived.
    void Land() {
        // The frame limit makes a hop that does not arrive fail here instead of hanging the run. A
        // failed assertion leaves only this helper; the calling test goes on.
        for (int i = 0; i < SETTLE_FRAMES && player->isMoving; ++i) RunFrames(1);
        ASSERT_FALSE(player->isMoving);
    }
    /// True when every mesh of the player's number has just this one material.
    bool PaintedWith(const engine::MaterialRef& material) const {
        // The whole list is compared, so a mesh with a second material fails even when its first
        // one is right. With no meshes at all the result is true.
        for (auto* r : player->Owner()->GetComponentsInChildren<engine::MeshRenderer>(true))
            if (r->materials != std::vector<engine::MaterialRef>{material}) return false;
        return true;
    }

    /// The cell next to the player in its row that the tests hop to and back from.
    int Across() const { return player->X == 2 ? 1 : 2; }
    std::string CurrentScoreText() const { return ui->TextCurrentScore->text; }
    std::string BestScoreText() const { return ui->TextBestScore->text; }
    /// The level as it starts, with this best score stored when it is given.
    void Restart(int best, std::optional<int> storedBest) {
        // Both scores are copied from BaseStartNumber, so a case that changes that number must do
        // it before calling this. The player's cell and the cards stay as they are.
        player->CurrentScore = player->MaxScore = player->BaseStartNumber;
        player->BestScore = best;
        if (storedBest)
            engine::Prefs().SetInt("BEST_SCORE", *storedBest);
        else
            engine::Prefs().DeleteKey("BEST_SCORE");
        // Set by hand so that a move which leaves the best score alone has a known text to leave
        // unchanged.
        ui->TextBestScore->text = std::to_string(best);
    }

    numhop::UIManager* ui = nullptr;
    numhop::UIUpgradeManager* panel = nullptr;
};

// The score carries over from case to case, so the order of the rows matters: 10 + 5 = 15, 15 x 2
// = 30, 30 / 2 = 15, 15 - 5 = 10.
TEST_F(Player, EachSignHasItsSoundAndItsFlash) {
    const struct {
        SIGN sign;
        int number;
        int score;
        bool positive;
    } cases[] = {
        {SIGN::PLUS, 5, 15, true},
        {SIGN::MULTIPLY, 2, 30, true},
        {SIGN::DIVIDE, 2, 15, false},
        {SIGN::MINUS, 5, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sign));
        int x = Across();
        Lay(x, 1, c.sign, c.number);
        int positive = Count("sound", "Positive");
        int negative = Count("sound", "Negative");
        Tap(x, 1);
        Land();
        EXPECT_EQ(player->CurrentScore, c.score);
        EXPECT_EQ(Count("sound", "Positive") - positive, c.positive ? 1 : 0);
        EXPECT_EQ(Count("sound", "Negative") - negative, c.positive ? 0 : 1);
        // Checked straight after landing, because the flash wears off and the player's own
        // material returns.
        EXPECT_TRUE(PaintedWith(c.positive ? player->PositiveTransitionMaterial
                                           : player->NegativeTransitionMaterial));
        // Lets the cards finish sliding before the next case lays its own card on the board.
        Settle();
    }
}

// The HUD's current score is the level's score, the highest the number reached.
TEST_F(Player, TheHudShowsTheLevelsScoreNotTheNumber) {
    // 10 + 40 = 50 sets the level's score. The minus card then takes the number to 50 - 20 = 30,
    // while MaxScore and the text stay at 50.
    Lay(2, 1, SIGN::PLUS, 40);
    Tap(2, 1);
    Settle();
    EXPECT_EQ(CurrentScoreText(), "50");
    Lay(1, 1, SIGN::MINUS, 20);
    Tap(1, 1);
    Settle();
    EXPECT_EQ(player->CurrentScore, 30);
    EXPECT_EQ(player->MaxScore, 50);
    EXPECT_EQ(CurrentScoreText(), "50");
}

// Each case hops from 10 to 50 and differs only in the best score it meets: 40, 50 or 60. The key
// is absent in all of them, so it is the BestScore member that holds the write back in the last
// two.
TEST_F(Player, BestScoreIsWrittenOnlyWhenTheLevelsScoreBeatsIt) {
    const struct {
        const char* what;
        int best;
        int plus;
        int stored;  ///< what "BEST_SCORE" holds after the move, -1 when nothing was written
        const char* bestText;
    } cases[] = {
        {"beaten", 40, 40, 50, "50"},
        {"equalled is not beaten", 50, 40, -1, "50"},
        {"short of it", 60, 40, -1, "60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(c.best, std::nullopt);
        int x = Across();
        Lay(x, 1, SIGN::PLUS, c.plus);
        Tap(x, 1);
        Settle();
        EXPECT_EQ(engine::Prefs().GetInt("BEST_SCORE", -1), c.stored);
        EXPECT_EQ(BestScoreText(), c.bestText);
    }
}

// One frame of 5 ms moves the number 35 x 0.005 units along its arc: the first point lies
// farther than that.
TEST_F(Player, TheNumberHopsAtThirtyFiveUnitsASecond) {
    Tap(2, 1);
    // Taken after the tap, so the distance covers just the one frame that follows. The step is 35
    // x 0.005 = 0.175 units, and within the arc's first straight piece the distance between the
    // two positions equals the path travelled.
    glm::vec3 before = player->Owner()->transform.GetPosition();
    world.RunFrame(0.005f);
    glm::vec3 after = player->Owner()->transform.GetPosition();
    EXPECT_NEAR(glm::distance(before, after), 35.0f * 0.005f, 1e-4f);
}

TEST_F(Player, TheStartHookReadsTheStartNumberAndTheBestScoreDefaultsToIt) {
    const struct {
        std::optional<int> storedStart, storedBest;
        int start, best;
    } cases[] = {
        {std::nullopt, std::nullopt, 10, 10},
        {25, std::nullopt, 25, 25},
        {25, 86, 25, 86},
        {25, 12, 25, 12},
        // Only a damaged save starts below 1: the level starts from 1.
        {0, std::nullopt, 1, 1},
        {-100, 50, 1, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start * 1000 + c.best);
        player->BaseStartNumber = 10;  // the scene's default
        for (auto [key, value] :
             {std::pair{"START_NUMBER", c.storedStart}, std::pair{"BEST_SCORE", c.storedBest}}) {
            if (value)
                engine::Prefs().SetInt(key, *value);
            else
                engine::Prefs().DeleteKey(key);
        }
        player->Clear(0);
        RunFrames(1);  // the number drawn before goes
        player->Start();
        EXPECT_EQ(player->BaseStartNumber, c.start);
        EXPECT_EQ(player->CurrentScore, c.start);
        EXPECT_EQ(player->MaxScore, c.start);
        EXPECT_EQ(player->BestScore, c.best);
        EXPECT_EQ(CurrentScoreText(), std::to_string(c.start));
        EXPECT_EQ(BestScoreText(), std::to_string(c.best));
        EXPECT_EQ(Shown(*player->Owner()), std::to_string(c.start));
    }
}

// The best score is raised only when the new start number passes it; near the largest
// integer the start number stops there.
TEST_F(Player, StartNumberUpgradeRaisesOnlyALowerBestAndStopsAtTheLargestInteger) {
    // One upgrade adds 5. With 10 and a best of 15 the new start number only equals the best,
    // which stays; from INT_MAX - 3 the sum would pass the end of int, so the result is INT_MAX.
    const struct {
        int start, best;
        int newStart, storedBest;
        const char* bestText;
    } cases[] = {
        {10, 10, 15, 15, "15"},
        {10, 86, 15, 86, "86"},
        {10, 15, 15, 15, "15"},
        {INT_MAX - 3, INT_MAX - 3, INT_MAX, INT_MAX, "2147483647"},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, "2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " best " + std::to_string(c.best));
        // Must come before Restart, which copies this number into both scores.
        player->BaseStartNumber = c.start;
        Restart(c.best, c.best);
        player->UpgradeStartNumber();
        EXPECT_EQ(player->BaseStartNumber, c.newStart);
        EXPECT_EQ(player->CurrentScore, c.newStart);
        EXPECT_EQ(player->MaxScore, c.newStart);
        EXPECT_EQ(engine::Prefs().GetInt("START_NUMBER", -1), c.newStart);
        EXPECT_EQ(engine::Prefs().GetInt("BEST_SCORE", -1), c.storedBest);
        EXPECT_EQ(BestScoreText(), c.bestText);
        Settle();
    }
}

// One more step past INT_MAX would be signed overflow, which is undefined in C++, so both counters
// have to stay put at the top.
TEST_F(Player, MoveAndNegativeCardCountsStopAtTheLargestInteger) {
    player->NumberOfMoves = INT_MAX;
    Tap(2, 1);
    EXPECT_EQ(player->NumberOfMoves, INT_MAX);
    player->NumberOfNegativeCardsTaken = INT_MAX;
    Lay(0, 0, SIGN::MINUS, 5);
    EXPECT_EQ(player->NumberOfNegativeCardsTaken, INT_MAX);
}

TEST_F(Player, HopTakesTheCardAndTheLineSlidesIntoTheGap) {
    // Cards read +11 to +19 in board order; (2, 1) holds +16.
    Tap(2, 1);
    ASSERT_TRUE(player->isMoving);
    // The move count and the player's column change with the tap, while the number is still in the
    // air. Code that reads X during a hop gets the target cell.
    EXPECT_EQ(player->NumberOfMoves, 1);
    EXPECT_EQ(player->X, 2);
    Land();
    // 10 + 16 = 26, which also passes the starting best of 10 and so is stored.
    EXPECT_EQ(player->CurrentScore, 26);
    EXPECT_EQ(player->MaxScore, 26);
    EXPECT_EQ(engine::Prefs().GetInt("BEST_SCORE", 0), 26);
    EXPECT_EQ(Count("sound", "Positive"), 1);
    EXPECT_TRUE(PaintedWith(player->PositiveTransitionMaterial));

    // It rests on the arc's last point, short of the cell's centre.
    glm::vec3 cell = Cell(2, 1)->Owner()->transform.GetPosition();
    glm::vec3 from = Cell(1, 1)->Owner()->transform.GetPosition();
    // The arc has 15 points at fractions 0/15 to 14/15 of the way, so the last one stops a
    // fifteenth short of the target.
    EXPECT_NEAR(player->Owner()->transform.GetPosition().x, from.x + (cell.x - from.x) * 14 / 15,
                1e-4f);

    Settle();
    EXPECT_EQ(Shown(*player->Owner()), "26");
    // A single child means the old number's display has gone and only the new one is left.
    EXPECT_EQ(player->Owner()->ChildCount(), 1);
    EXPECT_EQ(Displays(2, 1), 0);
    EXPECT_EQ(Shown(1, 1), "+14") << "the card in line slid over";
    EXPECT_EQ(Displays(0, 1), 1) << "and the end of the line got a new card";
    EXPECT_EQ(Cell(0, 1)->CurrentSign, SIGN::PLUS) << "110 % positive after the first move";
    EXPECT_FALSE(PaintedWith(numbers->PlayerMaterial)) << "a flash lasts longer than a slide";
    RunFrames(10);
    EXPECT_TRUE(PaintedWith(numbers->PlayerMaterial)) << "the flash is over";
}

// A card the number cannot reach (diagonal, two away, its own cell) answers with a soft sound
// and a shake and nothing else; once the level is over it stays still and silent.
TEST_F(Player, ACardOutOfReachAnswersSoftlyAndChangesNothing) {
    std::vector<std::pair<int, int>> outOfReach;
    for (int cx = 0; cx < 3; ++cx)
        for (int cy = 0; cy < 3; ++cy)
            if (std::abs(cx - player->X) + std::abs(cy - player->Y) != 1)
                outOfReach.push_back({cx, cy});
    ASSERT_EQ(outOfReach.size(), 5u);  // from the middle: four corners and its own cell
    size_t events = world.events.Events().size();
    for (auto [cx, cy] : outOfReach) {
        SCOPED_TRACE(std::to_string(cx) + " " + std::to_string(cy));
        int sounds = Count("sound", numhop::Waypoint::OUT_OF_REACH_SOUND);
        bool own = cx == player->X && cy == player->Y;
        SceneObject* card = own ? player->Owner() : Cell(cx, cy)->Owner()->GetChild(0);
        glm::vec3 rest = card->transform.localPosition;
        Tap(cx, cy);
        EXPECT_EQ(Count("sound", numhop::Waypoint::OUT_OF_REACH_SOUND), sounds + 1);
        EXPECT_FALSE(player->isMoving);
        EXPECT_EQ(player->NumberOfMoves, 0);
        RunFrames(3);
        EXPECT_NE(card->transform.localPosition, rest) << "the card shakes";
        RunFrames(15);
        EXPECT_EQ(card->transform.localPosition, rest) << "and comes back";
    }
    EXPECT_EQ(world.events.Events().size(), events + 5) << "no haptic, no SDK event";
    game->IsLevelEnd = true;
    Tap(outOfReach[0].first, outOfReach[0].second);
    EXPECT_EQ(Count("sound", numhop::Waypoint::OUT_OF_REACH_SOUND), 5);
    RunFrames(3);
    for (SceneObject* root : world.scenes.Roots(engine::SceneManager::Kept::Include))
        for (auto* shake : root->GetComponentsInChildren<numhop::Shake>(true))
            EXPECT_FALSE(shake->IsShaking()) << shake->Owner()->name;
}

// A move takes over from a shake: hops straight after taps on every card out of reach (the
// number's own among them) leave the number on its cell and every card on its cell's centre,
// not a shake's swing off.
TEST_F(Player, MovesStopShakesAndEverythingLandsTrue) {
    for (int hop = 0; hop < 12; ++hop) {
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                if (std::abs(x - player->X) + std::abs(y - player->Y) != 1) Tap(x, y);
        RunFrames(2);
        Tap(hop % 2 ? player->X : Across(), hop % 2 ? (player->Y == 2 ? 1 : 2) : player->Y);
        RunFrames(2);
        Land();
    }
    Settle();
    // The arc's last point: a hop ends a step short of the cell's centre.
    glm::vec3 landing =
        numhop::ThrowPreview::GetPositions(player->currentWaypoint->Owner()->transform,
                                           player->previousWaypoint->Owner()->transform)
            .back();
    EXPECT_EQ(player->Owner()->transform.GetPosition(), landing);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            engine::SceneObject* cell = Cell(x, y)->Owner();
            if (cell->ChildCount() == 0) continue;
            glm::vec3 card = cell->GetChild(0)->transform.localPosition;
            EXPECT_NEAR(card.x, 0.0f, 1e-4f) << x << " " << y;
            EXPECT_NEAR(card.z, 0.0f, 1e-4f) << x << " " << y;
        }
}

TEST_F(Player, RefusedTapsStillCloseThePanelCompleteTheTutorialAndBuzz) {
    auto refusedTapKeepsTheMoveCount = [&](const char* when) {
        // Each call puts the panel back up and forgets the tutorial, so the effects seen
        // afterwards can only come from this tap.
        panel->Owner()->SetActive(true);
        engine::Prefs().DeleteKey("TUTORIAL_DONE");
        int buzzes = Count("haptic", "medium");
        int moves = player->NumberOfMoves;
        // Aims at a neighbouring cell. During the hop X already reads 2, so the tap goes to (1,
        // 1).
        Tap(player->X == 2 ? 1 : 2, 1);
        EXPECT_EQ(player->NumberOfMoves, moves) << when;
        EXPECT_FALSE(panel->Owner()->IsActiveSelf()) << when;
        EXPECT_TRUE(engine::Prefs().HasKey("TUTORIAL_DONE")) << when;
        EXPECT_EQ(Count("haptic", "medium"), buzzes + 1) << when;
    };
    Tap(2, 1);
    refusedTapKeepsTheMoveCount("while moving");
    Land();

    game->IsLevelEnd = true;
    refusedTapKeepsTheMoveCount("after the level's end");
    // Cleared so that in the last part the lock alone is what refuses the tap.
    game->IsLevelEnd = false;

    player->isLocked = true;
    refusedTapKeepsTheMoveCount("while locked");
}

// 12 - 15 = -3 is clamped to 0, which locks the number. MaxScore keeps the 12 reached before the
// fall.
TEST_F(Player, NumberFallingToZeroLocksAndEndsTheLevelTwoSecondsLater) {
    player->CurrentScore = 12;
    player->MaxScore = 12;
    Lay(2, 1, SIGN::MINUS, 15);
    Tap(2, 1);
    Land();
    double lockedAt = world.time.time;
    EXPECT_TRUE(player->isLocked);
    EXPECT_EQ(player->CurrentScore, 0);
    EXPECT_EQ(player->MaxScore, 12);
    EXPECT_EQ(Count("sound", "Negative"), 1);

    // By the end of the arrival's frame the old number is gone and the "0" falls apart.
    ASSERT_EQ(player->Owner()->ChildCount(), 1);
    EXPECT_EQ(Shown(*player->Owner()), "0");
    EXPECT_TRUE(PaintedWith(player->NegativeTransitionMaterial));
    for (const auto& digit : player->Owner()->GetChild(0)->Children()) {
        auto* body = digit->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->mass, 500.0f);
        ASSERT_NE(digit->GetComponent<engine::MeshCollider>(), nullptr);
        EXPECT_TRUE(digit->GetComponent<engine::MeshCollider>()->convex);
        // A digit may come without an Animation, so the check applies only where there is one.
        if (auto* animation = digit->GetComponent<engine::Animation>()) {
            EXPECT_FALSE(animation->IsEnabled());
        }
    }

    Tap(1, 1);
    EXPECT_FALSE(player->isMoving) << "a locked number stays";
    Settle();
    EXPECT_TRUE(game->IsLevelEnd);
    // Time is measured from the landing frame to the moment Settle returns, hence the two frames
    // of tolerance.
    EXPECT_NEAR(world.time.time - lockedAt, 2.0, 2 * FRAME);
    EXPECT_EQ(engine::Prefs().GetInt("LEVEL", 0), 2);
    EXPECT_EQ(Count("sdk", "level_completed"), 1);
    EXPECT_TRUE(PaintedWith(player->NegativeTransitionMaterial))
        << "a locked number keeps its flash";
}

// 10 + 40 = 50 and then 50 + 10 = 60 both pass the level's starting best of 40, so both moves
// write. The check for unsaved changes shows that the first value was also saved, not just set.
TEST_F(Player, BestScoreIsWrittenAfterEveryMoveAboveTheStoredOne) {
    player->BestScore = 40;
    Lay(2, 1, SIGN::PLUS, 40);
    Tap(2, 1);
    Settle();
    EXPECT_EQ(engine::Prefs().GetInt("BEST_SCORE", 0), 50);
    EXPECT_FALSE(engine::Prefs().HasUnsavedChanges());
    Lay(2, 2, SIGN::PLUS, 10);
    Tap(2, 2);
    Settle();
    EXPECT_EQ(engine::Prefs().GetInt("BEST_SCORE", 0), 60);
    EXPECT_EQ(player->BestScore, 40) << "the level's starting best stays for its end";
}

TEST_F(Player, StartNumberUpgradeShowsTheNewNumberBesideTheOldOneForAQuarterSecond) {
    player->UpgradeStartNumber();
    EXPECT_EQ(player->BaseStartNumber, 15);
    EXPECT_EQ(player->CurrentScore, 15);
    EXPECT_EQ(player->MaxScore, 15);
    EXPECT_EQ(engine::Prefs().GetInt("START_NUMBER", 0), 15);
    EXPECT_EQ(engine::Prefs().GetInt("BEST_SCORE", 0), 15);
    // The old number is child 0 and the new one, which carries the animation, is child 1.
    ASSERT_EQ(player->Owner()->ChildCount(), 2);
    EXPECT_NE(player->Owner()->GetChild(1)->GetComponent<engine::Animation>(), nullptr);

    // The effect is hidden at the end of the frame the old number goes, and shown again
    // at the end of the next, which replays it.
    SceneObject* fx = player->LevelUpFx.Get();
    // Switched on first, so that every hidden frame recorded below comes from the replay.
    fx->SetActive(true);
    std::vector<bool> fxShown;
    for (int i = 0; i < 20; ++i) {
        RunFrames(1);
        fxShown.push_back(fx->IsActiveSelf());
    }
    EXPECT_EQ(player->Owner()->ChildCount(), 1);
    EXPECT_EQ(Shown(*player->Owner()), "15");
    // Exactly one hidden frame: none would mean no replay, and more would leave a visible gap.
    EXPECT_EQ(std::count(fxShown.begin(), fxShown.end(), false), 1);
    EXPECT_TRUE(fxShown.back());
}

}  // namespace
