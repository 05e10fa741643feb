// The first level teaches itself: one short line a move, over the board, while the tutorial
// hand first shows. How to move; what brings the number down and ends the level; what the
// score is. Each goes at the player's next move. That level's win panel then says what its
// coins are for, and the next board what the upgrades buy, until the next move.
#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace numhop {

class Coach : public engine::Cloneable<Coach, engine::Behaviour> {
public:
    /// The line the coach speaks in over the board; hidden while it is silent.
    engine::Ref<engine::Text> line;
    /// Its line on the win panel.
    engine::Ref<engine::Text> winLine;

    /// Shows the first beat (the first level, the tutorial not yet done).
    void Begin();
    /// A move: the next beat, or silence after the last.
    void Advance();
    /// The level ended: silent over the board; after a coached level, the win panel's line.
    void LevelEnded();
    /// A new level's board: after a coached level, what the upgrades buy.
    void NextBoard();
    /// The beat shown over the board, 1 to BOARD_BEATS or UPGRADES_BEAT, or 0 while silent.
    int Beat() const { return beat; }

    static constexpr int BOARD_BEATS = 3;
    static constexpr int UPGRADES_BEAT = 5;

private:
    void Show();

    int beat = 0;
    bool coachedThisLevel = false;
    bool upgradesNext = false;
};

}  // namespace numhop
