/*
 * Keeps a table of scene builders and the list of built scenes, and turns load and unload requests
 * into queued work. LoadSceneAsync, UnloadSceneAsync and LoadScene only append to pending;
 * ProcessPending later carries the queue out in order through LoadSceneNow and Unload. Each scene
 * is owned by a unique_ptr, so the raw pointers handed out last until it is unloaded. Objects kept
 * across loads sit in a separate persistent scene outside the loaded list, which only the
 * shut-down path destroys.
 */
#include "engine/scene_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

SceneManager::~SceneManager() = default;

void SceneManager::Register(int index, std::string name, SceneBuilder builder) {
    // One builder per index: Find returns the first match, so a second entry would never be
    // reached.
    NUMHOP_ASSERT(Find(index) == nullptr);
    entries.push_back({index, std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(int index) const { return Find(index) != nullptr; }

// The result points into entries, so it holds only until the next Register, which may move them.
const SceneManager::Entry* SceneManager::Find(int index) const {
    for (const Entry& e : entries)
        if (e.index == index) return &e;
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    NUMHOP_ASSERT(Find(index) != nullptr);
    auto operation = std::make_shared<AsyncOperation>();
    pending.push_back({Pending::Kind::Load, index, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int index) {
    // Looks at the scenes loaded now: one whose load is still queued gives null and queues
    // nothing.
    if (!GetSceneByBuildIndex(index)) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    pending.push_back({Pending::Kind::Unload, index, operation});
    return operation;
}

bool SceneManager::LoadScene(std::string_view sceneName) {
    for (const Entry& e : entries) {
        if (e.name != sceneName) continue;
        // The queue keeps order, so the old scenes go before the new one is built. With scenes 1
        // and 2 loaded and a name at index 3, scene 2 goes, then 1, active becomes null, and 3 is
        // built and made active. The -1 is not read for this kind.
        pending.push_back({Pending::Kind::UnloadAll, -1, nullptr});
        pending.push_back({Pending::Kind::Load, e.index, std::make_shared<AsyncOperation>()});
        return true;
    }
    Log("scene: there is no scene named " + std::string(sceneName));
    return false;
}

Scene* SceneManager::LoadSceneNow(int index) {
    const Entry* entry = Find(index);
    NUMHOP_ASSERT(entry != nullptr);
    loaded.push_back(std::make_unique<Scene>(entry->index, entry->name));
    Scene* scene = loaded.back().get();
    // Set before the builder runs, so the first scene is already the active one while its objects
    // are created.
    if (!active) active = scene;
    entry->builder(*scene);
    // Hooks run only now, so that every object and reference of the scene is in place.
    scene->loaded = true;
    Engine::NoteTreesChanged();
    // Waking runs hooks that may destroy other roots or change the root list, so the walk goes
    // over a copy of Refs and skips those no longer valid.
    std::vector<Ref<SceneObject>> roots;
    for (const auto& root : scene->roots) roots.emplace_back(root.get());
    for (const Ref<SceneObject>& root : roots)
        if (root.IsValid()) engine.WakeTree(*root);
    engine.events.Add("scene", "load", {{"value", int64_t{index}}});
    return scene;
}

Scene* SceneManager::GetSceneByBuildIndex(int index) const {
    for (const auto& scene : loaded)
        if (scene->BuildIndex() == index) return scene.get();
    return nullptr;
}

std::vector<SceneObject*> SceneManager::Roots(Kept kept) const {
    std::vector<SceneObject*> roots;
    auto add = [&roots](const Scene* scene) {
        if (!scene || !scene->IsLoaded()) return;
        for (const auto& root : scene->RootObjects()) roots.push_back(root.get());
    };
    for (const auto& scene : loaded) add(scene.get());
    if (kept == Kept::Include) add(persistent.get());
    return roots;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    auto it = std::find_if(loaded.begin(), loaded.end(),
                           [scene](const auto& s) { return s.get() == scene; });
    if (it == loaded.end()) return false;
    active = scene;
    engine.events.Add("scene", "activate", {{"value", int64_t{scene->BuildIndex()}}});
    return true;
}

void SceneManager::Unload(Scene* scene) {
    // Teardown comes first, while the scene is still listed and its objects exist.
    engine.TearDownEach(scene->roots);
    // Read now because the erase below frees the scene.
    int index = scene->BuildIndex();
    std::erase_if(loaded, [scene](const auto& s) { return s.get() == scene; });
    Engine::NoteTreesChanged();
    // Falls back to the scene loaded longest ago, or to null when none is left.
    if (active == scene) active = loaded.empty() ? nullptr : loaded.front().get();
    engine.events.Add("scene", "unload", {{"value", int64_t{index}}});
}

void SceneManager::ProcessPending() {
    std::vector<Pending> work;
    // Requests made by hooks or builders during the loop land in the emptied pending and wait for
    // the next call, so work never grows while it is walked.
    work.swap(pending);
    for (Pending& p : work) {
        switch (p.kind) {
            case Pending::Kind::Load:
                LoadSceneNow(p.index);
                break;
            case Pending::Kind::Unload:
                // Looked up again, since an earlier item may have unloaded it. Of two unloads for
                // a single loaded scene, the second finds nothing, yet its operation still
                // completes.
                if (Scene* scene = GetSceneByBuildIndex(p.index)) Unload(scene);
                break;
            case Pending::Kind::UnloadAll:
                while (!loaded.empty()) Unload(loaded.back().get());
                break;
        }
        if (p.operation) {
            p.operation->progress = 1.0f;
            p.operation->isDone = true;
        }
    }
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    if (!persistent) {
        persistent = std::make_unique<Scene>(PERSISTENT_SCENE_INDEX, PERSISTENT_SCENE_NAME);
        persistent->loaded = true;
        // Activity answers cached so far must be taken anew now that this scene counts as loaded.
        SceneObject::NoteActivityChanged();
    }
    // An object already kept stays where it is, so repeated calls don't reorder the roots.
    if (root->scene == persistent.get()) return;
    // Detach finds the object through its current scene, so it has to come before the scene
    // pointer is changed.
    std::unique_ptr<SceneObject> moved = root->Detach();
    moved->SetSceneRecursive(persistent.get());
    persistent->roots.push_back(std::move(moved));
    Engine::NoteTreesChanged();
}

void SceneManager::UnloadAll() {
    // Dropped requests never complete: their operations keep isDone as it was.
    pending.clear();
    if (persistent) {
        engine.TearDownEach(persistent->roots);
        persistent.reset();
        Engine::NoteTreesChanged();
    }
    while (!loaded.empty()) {
        Scene* scene = loaded.back().get();
        engine.TearDownEach(scene->roots);
        loaded.pop_back();
        Engine::NoteTreesChanged();
    }
    active = nullptr;
}

}  // namespace engine
