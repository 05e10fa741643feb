// The board of one level: its cells, the first cards, the signs of new cards, neighbours,
// and the level counter.
#pragma once

#include <vector>

#include "engine/object.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace numhop {

class NumbersInstantiator;
class PlayerManager;
class Waypoint;

class LevelManager : public engine::Cloneable<LevelManager, Singleton<LevelManager>> {
public:
    engine::Ref<NumbersInstantiator> numbersInstantiator;
    engine::Ref<PlayerManager> playerManager;
    /// Every cell, in board order; the order breaks ties.
    std::vector<engine::Ref<Waypoint>> waypoints;

    const float MIN_POSITIVE_CARD_CHANCE = 30.0f;  ///< percent, at ratio 0
    const float MAX_POSITIVE_CARD_CHANCE = 70.0f;  ///< percent, at ratio 1
    const int HIGH_SCORE_THRESHOLD = 10000;
    const float HIGH_SCORE_POSITIVE_CARD_CHANCE_PENALITY = 20.0f;  ///< percentage points
    const float MultiplierChance = 0.1f;
    static constexpr const char* LEVEL_PPREF = "LEVEL";
    static constexpr int LEVEL_DEFAULT = 1;

    void Awake() override { SingletonAwake(this, true); }

    /// The cells next to (X, Y) in its row or column, in board order.
    std::vector<Waypoint*> FindNeighbours(int X, int Y) const;
    /// The live cell at (X, Y), or null.
    Waypoint* FindWaypoint(int X, int Y) const;
    void StartLevel();
    void CompleteLevel();
    /// Two MINUS and six PLUS cards on random cells around the player, and the tutorial hint.
    void InitializeLevel();
    SIGN DetermineNextNumberSign();
    void CreateNumber(Waypoint* waypoint, SIGN sign, bool clear);
    void CreateNumber(Waypoint* waypoint, bool clear);
    /// The player's number arrived on `current` from `previous`: refill `previous`.
    void ReorderWaypoints(Waypoint* previous, Waypoint* current);
    bool IsReadyForMove() const;
    /// True once InitializeLevel has laid the first cards.
    bool IsSetUp() const { return isSetUp; }

private:
    bool isSetUp = false;
};

}  // namespace numhop
