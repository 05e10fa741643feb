// One simulated player's career: a fresh engine with the save in memory, the real scenes,
// and every tap, click and key given through the script runner, as a script plays them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"

namespace app {

/// What one level of a career came to, read from the game as the win panel shows.
struct LevelRow {
    int player = 0;
    int level = 0;      ///< 1 for the first level of the career
    uint64_t seed = 0;  ///< the player's, the seed of its engine
    int startNumber = 0;
    int score = 0;  ///< the level's highest number
    int moves = 0;
    int negativeCards = 0;     ///< MINUS and DIVIDE cards dealt in the level, set-up included
    int coinsEarned = 0;       ///< what the level paid
    int coinsAfter = 0;        ///< after the level paid, before the purchases that follow it
    int startNumberLevel = 1;  ///< upgrade levels as the level was played
    int incomeLevel = 1;
    int startNumberPrice = 0;  ///< the next purchases' prices as the level ended
    int incomePrice = 0;
    double gameSeconds = 0.0;  ///< frames since the last level's row, at the fixed frame time
};

struct CareerSettings {
    int player = 0;
    uint64_t seed = 0;
    int levels = 1;
    Policy policy = Policy::Greedy;
    bool buyUpgrades = true;
};

/// The seed of player `index` of a run seeded with `runSeed`: the same whatever the jobs.
uint64_t PlayerSeed(uint64_t runSeed, int index);

/// Plays the career, calling `levelDone` after each level. The steps played are appended to
/// `played` when it is not null: as a script, they play the same career again. False, with
/// `error` set to one line, when the game stopped answering as a player expects.
bool PlayCareer(const CareerSettings& settings,
                const std::function<void(const LevelRow&)>& levelDone,
                std::vector<ScriptStep>* played, std::string& error);

}  // namespace app
