// One level from start to end: waits for the publisher SDK, shows the tutorial hint, pays
// the income when the level ends and asks for the next level.
#pragma once

#include <glm/glm.hpp>

#include "engine/routine.h"
#include "game/core/singleton.h"

namespace numhop {

class GameManager : public engine::Cloneable<GameManager, Singleton<GameManager>> {
public:
    static constexpr const char* INCOME_PPREF = "INCOME";
    static constexpr const char* TUTORIAL_DONE_PPREF = "TUTORIAL_DONE";
    static constexpr int INCOME_DEFAULT = 50;
    /// Coins a level that one income upgrade adds.
    static constexpr int INCOME_UPGRADE = 25;
    /// Coins that one press of the G key adds.
    static constexpr int CHEAT_COINS = 500;

    int currentIncome = INCOME_DEFAULT;
    /// True from the end of the level until NextLevel.
    bool IsLevelEnd = false;
    /// True once the publisher SDK is initialised; never cleared, so it holds for every level.
    static inline bool SDK_READY = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Shows the tutorial hand over a cell, unless the tutorial is done.
    void StartTutorial(const glm::vec3& waypointPosition);
    /// Called on every move request: hides the hand and marks the tutorial done.
    void CompleteTutorial();
    void AddCoin(int coinToAddNumber);
    void EndLevel(int currentScore, int bestScore);
    void NextLevel();
    /// Kept for a retry button; it has no effect.
    void RetryLevel() {}
    void UpgradeIncome();

private:
    engine::Routine LevelRoutine();
    /// Adds the finished level to the player's own board and statistics; the store saves
    /// it with the next save, the level's count.
    void RecordLevel(int level, int score, int coins) const;

    double levelStartedAt = 0.0;  // game seconds when the level started
};

}  // namespace numhop
