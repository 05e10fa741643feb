// One cell of the board: its grid coordinates, the card it holds, taps, and the refill
// that slides cards into the gap the player's number leaves.
#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "game/core/game_types.h"

namespace numhop {

class PlayerManager;

class Waypoint : public engine::Cloneable<Waypoint, engine::Behaviour> {
public:
    /// What a tap on a card the number cannot reach plays.
    static constexpr const char* OUT_OF_REACH_SOUND = "OutOfReach";
    int X = 0;  ///< column, 0 to 2; set by the scene
    int Y = 0;  ///< row, 0 to 2; set by the scene
    SIGN CurrentSign = SIGN::PLUS;
    int CurrentNumber = 0;
    const int MIN_ABS_VALUE = 5;
    const float minScorePercentage = 0.4f;
    const float maxScorePercentage = 0.75f;
    /// Looked up at the first tap and kept.
    engine::Ref<PlayerManager> playerManager;

    /// Sets the card's sign and a number drawn around `medValue`, the level's best score.
    void GenerateNumber(float medValue, SIGN sign);
    bool HasSameCoordinates(int x, int y) const { return x == X && y == Y; }
    /// True for the four cells next to this one in its row or column, never diagonally.
    bool IsNeighbour(int x, int y) const;
    /// Destroys the card display (every child); the values stay. Children still count
    /// until the end of the frame.
    void Clear();
    /// A tap on a neighbour of the player's number asks the number to hop here.
    void OnTap() override;

    // The refill, after the player's number has left this cell.
    Waypoint* FindRefiller(Waypoint* origin, int moveX, int moveY, bool replace) const;
    void Refill(Waypoint* origin, int moveX, int moveY, bool replaceIfMissing);
    void ClaimNumberFromOtherWaypoint(Waypoint* other, int moveX, int moveY);
};

}  // namespace numhop
