// The heads-up display: scores, currencies, the tutorial hand, the settings and win panels,
// the black cover of scene changes, and the upgrade panel. It shows what it is told and
// passes button presses on; it decides nothing about play.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"
#include "game/ui/coach.h"
#include "game/ui/custom_animation.h"

namespace numhop {

class UIUpgradeManager;

class UIManager : public engine::Cloneable<UIManager, Singleton<UIManager>> {
public:
    /// The full-screen cover: a canvas group and an animation that fades it out. It stops
    /// taps while it is opaque, and lets them through once its fade has begun.
    engine::Ref<engine::SceneObject> blackScreenFading;
    engine::Ref<engine::Text> textMessage;
    engine::Ref<engine::SceneObject> panelOnboarding;
    engine::Ref<engine::SceneObject> panelLevelProgress;
    engine::Ref<engine::SceneObject> panelShop;
    engine::Ref<engine::SceneObject> panelSettings;
    engine::Ref<engine::SceneObject> buttonSetting;
    engine::Ref<engine::SceneObject> panelGolds;
    engine::Ref<engine::Text> textGolds;
    engine::Ref<engine::SceneObject> panelGems;
    engine::Ref<engine::Text> textGems;
    engine::Ref<engine::SceneObject> panelWinLevel;
    engine::Ref<engine::Text> textCoinEarned;
    engine::Ref<engine::SceneObject> buttonRetry;
    engine::Ref<engine::SceneObject> buttonNextLevel;
    engine::Ref<engine::SceneObject> HighScoreTitle;
    engine::Ref<engine::Text> TextCurrentScore;
    /// Its parent is the best-score group that the win display hides.
    engine::Ref<engine::Text> TextBestScore;
    engine::Ref<engine::Text> EndLevelTextCurrentScore;
    engine::Ref<engine::Text> EndLevelBestScoreText;
    engine::Ref<engine::Text> IncomeText;
    /// Hangs from the canvas's top left corner, so its position is a screen point.
    engine::Ref<engine::RectTransform> TutorialHand;
    engine::Ref<UIUpgradeManager> uiUpgradeManager;
    /// The game's level, under the currencies.
    engine::Ref<engine::Text> TextLevel;
    /// The first level's coach.
    engine::Ref<Coach> coach;
    /// Made at start; nothing starts a routine with it yet.
    CustomAnimation animator;

    void Awake() override { SingletonAwake(this); }
    void Start() override {
        animator = CustomAnimation{};
        FadeOutBlackScreen();
    }

    void ShowBlackScreen();
    void FadeOutBlackScreen();
    void ShowTutorialHand(const glm::vec3& waypointWorldPosition);
    void HideTutorialHand();
    void UpdateInGameCurrentScore(int currentScore);
    void UpdateInGameBestScore(int bestScore);
    void UpdateUiResource(ResourceType resourceType, int ammount);
    void WinLevelDisplay(int currentScore, int bestScore, int currentIncome);
    void DisplayMessage(const std::string& message);
    void StartPlayLevel();
    /// `TextLevel` ← the level's number.
    void ShowLevel(int level);

    // Click handlers.
    void OnButtonSettingsClick();
    void OnButtonCloseSettings();
    void SetSoundOn();
    void SetSoundOff();
    void SetHapticOn();
    void SetHapticOff();
    void OnButtonRetryClick() {}
    void OnButtonShopClick();
    void HideUpgrades();
    void OnButtonNextLevelClick();

    /// 12345 as "12.3K", 1250000 as "1.2M"; below 10000 the plain digits.
    static std::string FormatGoldString(int gold);
    /// The tenth digit is cut off, never rounded.
    static std::string FormatGoldString(int realGold, int divider, const std::string& letter);

private:
    void UpdateGoldsText(int ammount);
    void UpdateGemsText(int ammount);
    /// The in-game scores and their title, shown in play and hidden on the win panel.
    void ShowInGameScores(bool show);
};

}  // namespace numhop
