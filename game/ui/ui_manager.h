// The heads-up display: scores, currencies, the tutorial hand, the black cover and the
// win panel.
#pragma once

#include <glm/glm.hpp>

#include "engine/object.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace numhop {

class UIUpgradeManager;

class UIManager : public engine::Cloneable<UIManager, Singleton<UIManager>> {
public:
    engine::Ref<UIUpgradeManager> uiUpgradeManager;

    void Awake() override { SingletonAwake(this); }

    void UpdateInGameCurrentScore(int value);
    void UpdateInGameBestScore(int value);
    void UpdateUiResource(ResourceType resourceType, int ammount);
    void ShowTutorialHand(const glm::vec3& worldPosition);
    void HideTutorialHand();
    void ShowBlackScreen();
    void FadeOutBlackScreen();
    void WinLevelDisplay(int currentScore, int bestScore, int income);
};

}  // namespace numhop
