/*
 * Lays a level's first cards, chooses signs for new ones and keeps the level counter in the
 * preferences. Cards of both kinds pass through the three-argument CreateNumber, which counts the
 * negative ones. That count feeds back into DetermineNextNumberSign, where a higher share of
 * negative cards raises the chance of a positive one. Position, best score and move counts are
 * read from the player manager.
 */
#include "game/board/level_manager.h"

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "game/board/card_rules.h"
#include "game/board/numbers_instantiator.h"
#include "game/board/player_manager.h"
#include "game/board/waypoint.h"
#include "game/core/saturating.h"
#include "game/flow/game_manager.h"
#include "platform/publisher_sdk.h"

namespace numhop {

namespace {
constexpr int SET_UP_MINUS_CARDS = 2;
constexpr int SET_UP_PLUS_CARDS = 6;

}  // namespace

std::vector<Waypoint*> LevelManager::FindNeighbours(int X, int Y) const {
    std::vector<Waypoint*> found;
    for (const engine::Ref<Waypoint>& w : waypoints)
        if (w->IsNeighbour(X, Y)) found.push_back(w.Get());
    return found;
}

Waypoint* LevelManager::FindWaypoint(int X, int Y) const {
    for (const engine::Ref<Waypoint>& w : waypoints)
        if (w.IsValid() && w->HasSameCoordinates(X, Y)) return w.Get();
    return nullptr;
}

void LevelManager::StartLevel() {
    platform::PublisherSdk& sdk = platform::PublisherSdk::Get();
    sdk.GameplayStarted();
    sdk.LevelStarted(engine::Prefs().GetInt(LEVEL_PPREF, LEVEL_DEFAULT));
    InitializeLevel();
}

void LevelManager::CompleteLevel() {
    int level = engine::Prefs().GetInt(LEVEL_PPREF, LEVEL_DEFAULT);
    // Saturating, so a counter at the int maximum stays there rather than wrapping negative. It is
    // saved before the SDK hears of the completion.
    engine::Prefs().SetInt(LEVEL_PPREF, AddSaturated(level, 1));
    engine::Prefs().Save();
    platform::PublisherSdk::Get().LevelCompleted();
}

void LevelManager::InitializeLevel() {
    std::vector<Waypoint*> candidates;
    for (const engine::Ref<Waypoint>& w : waypoints)
        if (!w->HasSameCoordinates(playerManager->X, playerManager->Y))
            candidates.push_back(w.Get());

    // Each pick leaves the candidates, so no cell gets two cards. If cells run out, the PLUS cards
    // fall short first, because the MINUS cards are laid before them.
    auto placeCards = [&](int count, SIGN sign) {
        for (int i = 0; i < count && !candidates.empty(); ++i) {
            int pick = engine::GameRandom().Range(0, static_cast<int>(candidates.size()));
            CreateNumber(candidates[pick], sign, true);
            candidates.erase(candidates.begin() + pick);
        }
    };
    placeCards(SET_UP_MINUS_CARDS, SIGN::MINUS);
    placeCards(SET_UP_PLUS_CARDS, SIGN::PLUS);

    // Only the first PLUS neighbour in board order gets the hint; with none beside the player, no
    // tutorial starts.
    for (Waypoint* neighbour : FindNeighbours(playerManager->X, playerManager->Y)) {
        if (neighbour->CurrentSign != SIGN::PLUS) continue;
        if (GameManager::instance.IsValid())
            GameManager::instance->StartTutorial(neighbour->Owner()->transform.GetPosition());
        break;
    }
    isSetUp = true;
}

SIGN LevelManager::DetermineNextNumberSign() {
    float low = MIN_POSITIVE_CARD_CHANCE;
    float high = MAX_POSITIVE_CARD_CHANCE;
    if (playerManager->MaxScore > HIGH_SCORE_THRESHOLD) {
        low -= HIGH_SCORE_POSITIVE_CARD_CHANCE_PENALITY;
        high -= HIGH_SCORE_POSITIVE_CARD_CHANCE_PENALITY;
    }
    // With 3 negative cards in 10 moves the ratio is 0.3 and the chance 30 + 0.3 * 40 = 42
    // percent; above the score threshold both bounds drop by 20, giving 22 percent.
    float ratio = static_cast<float>(playerManager->NumberOfNegativeCardsTaken) /
                  static_cast<float>(playerManager->NumberOfMoves);
    // Not clamped: more negative cards than moves makes every card positive.
    float positiveChance = (low + ratio * (high - low)) / 100.0f;
    float r1 = engine::GameRandom().Value();
    // Drawn even when the first draw has settled the sign, so each call takes exactly two values
    // from the game's generator.
    float r2 = engine::GameRandom().Value();
    bool positive = r1 <= positiveChance;
    bool multiplier = r2 <= MultiplierChance;
    if (multiplier) return positive ? SIGN::MULTIPLY : SIGN::DIVIDE;
    return positive ? SIGN::PLUS : SIGN::MINUS;
}

void LevelManager::CreateNumber(Waypoint* waypoint, SIGN sign, bool clear) {
    waypoint->GenerateNumber(static_cast<float>(playerManager->MaxScore), sign);
    numbersInstantiator->CreateNumber(waypoint->CurrentNumber, waypoint, sign, clear);
    // Counted when the card is laid, so the MINUS cards of the set-up are already in the ratio at
    // the first draw.
    if (IsNegative(sign))
        playerManager->NumberOfNegativeCardsTaken =
            AddSaturated(playerManager->NumberOfNegativeCardsTaken, 1);
}

void LevelManager::CreateNumber(Waypoint* waypoint, bool clear) {
    CreateNumber(waypoint, DetermineNextNumberSign(), clear);
}

void LevelManager::ReorderWaypoints(Waypoint* previous, Waypoint* current) {
    // The differences give the direction of the hop: from (1, 2) to (2, 2) they are 1 and 0.
    previous->Refill(current, current->X - previous->X, current->Y - previous->Y, true);
}

bool LevelManager::IsReadyForMove() const {
    // Without a game manager, moves are allowed.
    return !GameManager::instance.IsValid() || !GameManager::instance->IsLevelEnd;
}

}  // namespace numhop
