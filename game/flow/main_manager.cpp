/*
 * Keeps a game scene loaded beside the scene that holds this manager, and swaps it in coroutines.
 * Awake starts LoadGameScene; LoadScene starts ChangeGameScene, which unloads the current scene
 * and then hands over to LoadGameScene. SDK readiness travels separately, through the static
 * GameManager::SDK_READY.
 */
#include "game/flow/main_manager.h"

#include "engine/engine.h"
#include "game/flow/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/publisher_sdk.h"

namespace numhop {

namespace {
// A null operation means there was nothing to load or unload, so the wait ends at once.
bool IsDone(const std::shared_ptr<engine::AsyncOperation>& operation) {
    return !operation || operation->isDone;
}
}  // namespace

void MainManager::Awake() {
    SingletonAwake(this);
    platform::PublisherSdk& sdk = platform::PublisherSdk::Get();
    if (!sdk.IsInitialized()) {
        // The listener holds a Ref instead of a bare pointer, so an event that outlives this
        // manager does nothing.
        engine::Ref<MainManager> self(this);
        sdkListener = sdk.OnInitialized.AddListener([self] {
            if (self.IsValid()) self->OnSDKInitialized();
        });
    } else {
        GameManager::SDK_READY = true;
    }
    ScenesInitialization();
}

void MainManager::OnDisable() {
    if (sdkListener != 0) platform::PublisherSdk::Get().OnInitialized.RemoveListener(sdkListener);
    // Zero stands for no listener, which makes a second OnDisable harmless.
    sdkListener = 0;
}

void MainManager::OnSDKInitialized() { GameManager::SDK_READY = true; }

void MainManager::ScenesInitialization() { StartRoutine(LoadGameScene(defaultGameScene)); }

void MainManager::LoadScene(GameSceneType sceneType) { StartRoutine(ChangeGameScene(sceneType)); }

std::shared_ptr<engine::AsyncOperation> MainManager::UnloadGameScene(int sceneType) {
    if (!engine::Scenes().GetSceneByBuildIndex(sceneType)) return nullptr;
    return engine::Scenes().UnloadSceneAsync(sceneType);
}

engine::Routine MainManager::LoadGameScene(GameSceneType sceneType) {
    int index = static_cast<int>(sceneType);
    std::shared_ptr<engine::AsyncOperation> loading;
    // With a second scene already open nothing is loaded, and the scene at this index is simply
    // made active.
    if (engine::Scenes().SceneCount() == 1) loading = engine::Scenes().LoadSceneAsync(index);
    co_await engine::WaitUntil{[&loading] { return IsDone(loading); }};
    engine::Scenes().SetActiveScene(engine::Scenes().GetSceneByBuildIndex(index));
    currentGameSceneType = index;
    if (UIManager* hud = UIManager::LiveInstance()) hud->FadeOutBlackScreen();
}

engine::Routine MainManager::ChangeGameScene(GameSceneType newSceneType) {
    if (UIManager* hud = UIManager::LiveInstance()) hud->ShowBlackScreen();
    // The manager's own scene becomes active first, so the scene about to be unloaded is not the
    // active one.
    engine::Scenes().SetActiveScene(Owner()->GetScene());
    std::shared_ptr<engine::AsyncOperation> unloading = UnloadGameScene(currentGameSceneType);
    co_await engine::WaitUntil{[&unloading] { return IsDone(unloading); }};
    // This has to follow the unload: while the old scene still counts, SceneCount is above 1 and
    // LoadGameScene would skip loading.
    StartRoutine(LoadGameScene(newSceneType));
}

}  // namespace numhop
