// The first level teaches itself: one short line a move, over the board, while the tutorial
// hand first shows. How to move; what brings the number down and ends the level; what the
// score is. Each goes at the player's next move, the last for good.
#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace numhop {

class Coach : public engine::Cloneable<Coach, engine::Behaviour> {
public:
    /// The line the coach speaks in; hidden while it is silent.
    engine::Ref<engine::Text> line;

    /// Shows the first beat (the first level, the tutorial not yet done).
    void Begin();
    /// A move: the next beat, or silence after the last.
    void Advance();
    /// Silent from now on (the level ended).
    void Stop();
    /// The beat shown, 1 to BEATS, or 0 while silent.
    int Beat() const { return beat; }

    static constexpr int BEATS = 3;

private:
    void Show();

    int beat = 0;
};

}  // namespace numhop
