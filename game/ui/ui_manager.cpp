#include "game/ui/ui_manager.h"

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/flow/game_manager.h"
#include "game/flow/ui_upgrade_manager.h"
#include "game/services/audio_manager.h"
#include "game/ui/ui_fields.h"
#include "game/ui/world_point_follower.h"
#include "platform/haptics.h"
#include "platform/leaderboard.h"

namespace numhop {

namespace {
constexpr const char* SHOP_SCENE = "ShopScene";

engine::SceneObject* OwnerOf(const engine::Ref<engine::Text>& field) {
    return field.IsValid() ? field->Owner() : nullptr;
}

engine::SceneObject* ParentOf(const engine::Ref<engine::Text>& field) {
    return field.IsValid() ? field->Owner()->Parent() : nullptr;
}
}  // namespace

void UIManager::ShowBlackScreen() {
    if (!blackScreenFading.IsValid()) return;
    if (auto* group = blackScreenFading->GetComponent<engine::CanvasGroup>()) {
        group->alpha = 1.0f;
        group->blocksRaycasts = true;  // until its fade starts
    }
}

// Behind the opaque cover the board may not be set up yet. The fade starts in the frame after
// this call (the frame a clip starts in shows its start pose), and that frame is the first to
// show the board, so its taps reach it: the cover stops no taps from here on. While game time
// stands still at start-up the fade waits, but the loading screen lies over it and takes the
// taps itself.
void UIManager::FadeOutBlackScreen() {
    if (!blackScreenFading.IsValid()) return;
    auto* fade = blackScreenFading->GetComponent<engine::Animation>();
    if (!fade) return;
    fade->Rewind();
    fade->Play();
    if (auto* group = blackScreenFading->GetComponent<engine::CanvasGroup>())
        group->blocksRaycasts = false;
}

void UIManager::ShowTutorialHand(const glm::vec3& waypointWorldPosition) {
    if (!TutorialHand.IsValid() || !engine::Engine::Current().MainCamera()) return;
    // The hand hangs from the top left corner, where reference pixels start, and stays over
    // its card when the window changes size.
    engine::SceneObject* hand = TutorialHand->Owner();
    auto* follower = hand->GetComponent<WorldPointFollower>();
    if (!follower) follower = hand->AddComponent<WorldPointFollower>();
    follower->Follow(waypointWorldPosition);
    // With reduced motion the hand shows still: its tap is not played as it appears.
    if (auto* tap = hand->GetComponent<engine::Animation>())
        tap->playAutomatically = !engine::Engine::Current().reducedMotion;
    hand->SetActive(true);
}

void UIManager::HideTutorialHand() {
    if (TutorialHand.IsValid()) TutorialHand->Owner()->SetActive(false);
}

void UIManager::UpdateInGameCurrentScore(int currentScore) {
    SetText(TextCurrentScore, std::to_string(currentScore));
}

void UIManager::UpdateInGameBestScore(int bestScore) {
    SetText(TextBestScore, std::to_string(bestScore));
}

void UIManager::UpdateUiResource(ResourceType resourceType, int ammount) {
    if (resourceType == ResourceType::GEMS) UpdateGemsText(ammount);
    if (resourceType == ResourceType::GOLD) UpdateGoldsText(ammount);
}

void UIManager::UpdateGoldsText(int ammount) { SetText(textGolds, std::to_string(ammount)); }
void UIManager::UpdateGemsText(int ammount) { SetText(textGems, std::to_string(ammount)); }

void UIManager::ShowInGameScores(bool show) {
    SetShown(ParentOf(TextBestScore), show);
    SetShown(OwnerOf(TextCurrentScore), show);
    SetShown(HighScoreTitle, show);
}

void UIManager::WinLevelDisplay(int currentScore, int bestScore, int currentIncome) {
    platform::Leaderboard::Get().ShowPanel(bestScore, currentScore);
    ShowInGameScores(false);
    int best = currentScore > bestScore ? currentScore : bestScore;
    SetText(EndLevelTextCurrentScore, std::to_string(currentScore));
    SetText(EndLevelBestScoreText, std::to_string(best));
    SetText(IncomeText, "+" + std::to_string(currentIncome));
    SetShown(panelWinLevel, true);
}

void UIManager::DisplayMessage(const std::string& message) {
    SetText(textMessage, message);
    SetShown(OwnerOf(textMessage), true);
}

void UIManager::ShowLevel(int level) { SetText(TextLevel, std::to_string(level)); }

void UIManager::StartPlayLevel() {
    // The best score's own object, not its group: a group hidden by the win panel stays so.
    SetShown(OwnerOf(TextBestScore), true);
    SetShown(OwnerOf(TextCurrentScore), true);
    SetShown(HighScoreTitle, true);
}

void UIManager::OnButtonSettingsClick() { SetShown(panelSettings, true); }
void UIManager::OnButtonCloseSettings() { SetShown(panelSettings, false); }

void UIManager::SetSoundOn() {
    if (AudioManager::instance.IsValid()) AudioManager::instance->ActivateSound();
}

void UIManager::SetSoundOff() {
    if (AudioManager::instance.IsValid()) AudioManager::instance->DesactivateSound();
}

void UIManager::SetHapticOn() { platform::Haptics::Get().SetEnabled(true); }
void UIManager::SetHapticOff() { platform::Haptics::Get().SetEnabled(false); }

void UIManager::OnButtonShopClick() { engine::Scenes().LoadScene(SHOP_SCENE); }

void UIManager::HideUpgrades() {
    if (uiUpgradeManager.IsValid()) uiUpgradeManager->Hide();
}

void UIManager::OnButtonNextLevelClick() {
    SetShown(panelWinLevel, false);
    if (GameManager::instance.IsValid()) GameManager::instance->NextLevel();
    ShowInGameScores(true);
    if (uiUpgradeManager.IsValid()) uiUpgradeManager->Show();
    platform::Haptics::Get().Play(platform::HapticType::LIGHT);
}

std::string UIManager::FormatGoldString(int gold) {
    if (gold >= 1000000) return FormatGoldString(gold, 1000000, "M");
    if (gold >= 10000) return FormatGoldString(gold, 1000, "K");
    return std::to_string(gold);
}

std::string UIManager::FormatGoldString(int realGold, int divider, const std::string& letter) {
    if (realGold <= 1000) return std::to_string(realGold);
    int whole = realGold / divider;
    int rest = realGold - whole * divider;
    int tenth = rest / (divider / 10);
    std::string text = std::to_string(whole);
    if (tenth != 0) text += "." + std::to_string(tenth);
    return text + letter;
}

}  // namespace numhop
