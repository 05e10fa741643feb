#include "game/flow/game_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/board/level_manager.h"
#include "game/board/player_manager.h"
#include "game/core/game_types.h"
#include "game/core/saturating.h"
#include "game/flow/inventory_manager.h"
#include "game/flow/main_manager.h"
#include "game/flow/ui_upgrade_manager.h"
#include "game/services/i18n.h"
#include "game/services/panel_words.h"
#include "game/ui/ui_manager.h"
#include "platform/haptics.h"
#include "platform/publisher_sdk.h"

namespace numhop {

namespace {
constexpr int TUTORIAL_STEP = 1;
}  // namespace

void GameManager::Awake() {
    SingletonAwake(this, true);
    // Only a damaged save holds a negative income: it pays nothing rather than taking coins.
    currentIncome = std::max(0, engine::Prefs().GetInt(INCOME_PPREF, INCOME_DEFAULT));
}

void GameManager::Start() {
    // The main scene is still the active one here, so its interface is what gets translated.
    I18N::TranslateAllText();
    GivePanelsTheirWords();
    engine::LogInfo(I18N::gameLang);
    engine::Engine& world = engine::Engine::Current();
    world.textLanguage = I18N::gameLang;
    // Every canvas follows, the panels made later too; the board keeps its sides.
    world.interfaceRightToLeft = I18N::IsRightToLeft(I18N::gameLang);
    world.focus.direction = world.interfaceRightToLeft ? engine::ReadingDirection::RightToLeft
                                                       : engine::ReadingDirection::LeftToRight;
    if (UIManager* hud = UIManager::LiveInstance()) {
        hud->ShowLevel(
            engine::Prefs().GetInt(LevelManager::LEVEL_PPREF, LevelManager::LEVEL_DEFAULT));
        if (hud->coach.IsValid()) hud->coach->NextBoard();
    }
    if (!engine::Prefs().HasKey(TUTORIAL_DONE_PPREF)) {
        if (UIManager* hud = UIManager::LiveInstance(); hud && hud->uiUpgradeManager.IsValid())
            hud->uiUpgradeManager->Hide();
    }
    StartRoutine(LevelRoutine());
}

engine::Routine GameManager::LevelRoutine() {
    // The set-up sizes its cards from the player's start number, which the player reads in
    // its own start hook: let every start hook of the scene run before the first test.
    co_await engine::EndOfFrame{};
    co_await engine::WaitUntil{[] { return SDK_READY; }};
    levelStartedAt = engine::TimeSinceStart();
    if (LevelManager::instance.IsValid()) LevelManager::instance->StartLevel();
}

void GameManager::Update() {
    if (engine::GameInput().GetKeyDown('g') && InventoryManager::instance.IsValid())
        InventoryManager::instance->GainResource(CHEAT_COINS, ResourceType::GOLD);
}

void GameManager::StartTutorial(const glm::vec3& waypointPosition) {
    if (engine::Prefs().HasKey(TUTORIAL_DONE_PPREF)) return;
    platform::PublisherSdk::Get().TutorialStepStarted(TUTORIAL_STEP);
    if (UIManager* hud = UIManager::LiveInstance()) {
        hud->ShowTutorialHand(waypointPosition);
        if (hud->coach.IsValid()) hud->coach->Begin();
    }
}

void GameManager::CompleteTutorial() {
    if (UIManager* hud = UIManager::LiveInstance()) {
        hud->HideTutorialHand();
        if (hud->coach.IsValid()) hud->coach->Advance();  // every move request comes here
    }
    platform::PublisherSdk::Get().TutorialStepCompleted();
    engine::Prefs().SetInt(TUTORIAL_DONE_PPREF, 1);
    engine::Prefs().Save();
}

void GameManager::AddCoin(int coinToAddNumber) {
    if (InventoryManager* inventory = InventoryManager::LiveInstance())
        inventory->GainResource(coinToAddNumber, ResourceType::GOLD);
}

void GameManager::EndLevel(int currentScore, int bestScore) {
    // Kept first and saved by the level's count: in a frame all three go in one transaction.
    int level = engine::Prefs().GetInt(LevelManager::LEVEL_PPREF, LevelManager::LEVEL_DEFAULT);
    // The coins the balance can still take: near the largest one the income pays less.
    const InventoryManager* inventory = InventoryManager::LiveInstance();
    int paid = inventory ? inventory->GainableAmmount(currentIncome, ResourceType::GOLD) : 0;
    RecordLevel(level, currentScore, paid);
    if (LevelManager::instance.IsValid()) LevelManager::instance->CompleteLevel();
    IsLevelEnd = true;
    if (UIManager* hud = UIManager::LiveInstance(); hud && hud->coach.IsValid())
        hud->coach->LevelEnded();
    AddCoin(currentIncome);
    platform::Haptics::Get().Play(platform::HapticType::SUCCESS);
    if (UIManager* hud = UIManager::LiveInstance())
        hud->WinLevelDisplay(currentScore, bestScore, currentIncome);
}

void GameManager::RecordLevel(int level, int score, int coins) const {
    const PlayerManager* player = PlayerManager::instance.TryGet();
    double seconds = std::max(0.0, engine::TimeSinceStart() - levelStartedAt);
    engine::Prefs().AddLevel({.level = level,
                              .score = score,
                              .moves = player ? player->NumberOfMoves : 0,
                              .coins = coins,
                              .seconds = static_cast<int>(std::min(seconds, 2147483647.0))});
}

void GameManager::NextLevel() {
    IsLevelEnd = false;
    if (MainManager::instance.IsValid()) MainManager::instance->LoadScene(GameSceneType::GAME);
}

void GameManager::UpgradeIncome() {
    currentIncome = AddSaturated(currentIncome, INCOME_UPGRADE);
    engine::Prefs().SetInt(INCOME_PPREF, currentIncome);
    engine::Prefs().Save();
}

}  // namespace numhop
