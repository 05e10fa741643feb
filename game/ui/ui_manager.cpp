#include "game/ui/ui_manager.h"

namespace numhop {

// The HUD's texts and panels arrive with the interface layer; until then it shows nothing.
void UIManager::UpdateInGameCurrentScore(int) {}
void UIManager::UpdateInGameBestScore(int) {}
void UIManager::UpdateUiResource(ResourceType, int) {}
void UIManager::ShowTutorialHand(const glm::vec3&) {}
void UIManager::HideTutorialHand() {}
void UIManager::ShowBlackScreen() {}
void UIManager::FadeOutBlackScreen() {}
void UIManager::WinLevelDisplay(int, int, int) {}

}  // namespace numhop
