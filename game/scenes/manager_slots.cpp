/*
 * Clears the static state that would otherwise carry over from one engine to the next.
 */
#include "game/scenes/manager_slots.h"

#include "game/board/level_manager.h"
#include "game/board/numbers_instantiator.h"
#include "game/board/player_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/inventory_manager.h"
#include "game/flow/loading_screen_manager.h"
#include "game/flow/main_manager.h"
#include "game/flow/player.h"
#include "game/services/audio_manager.h"
#include "game/services/sdk_initializer.h"
#include "game/ui/ui_manager.h"

namespace numhop {

// Only the pointers are dropped; no manager is destroyed here. A new manager with a static slot
// needs its own line, or its old pointer survives into the next engine.
void ForgetManagers() {
    GameManager::instance = nullptr;
    LevelManager::instance = nullptr;
    PlayerManager::instance = nullptr;
    NumbersInstantiator::instance = nullptr;
    UIManager::instance = nullptr;
    AudioManager::instance = nullptr;
    InventoryManager::instance = nullptr;
    MainManager::instance = nullptr;
    LoadingScreenManager::instance = nullptr;
    Player::instance = nullptr;
    SDKInitializer::instance = nullptr;
    GameManager::SDK_READY = false;
}

}  // namespace numhop
