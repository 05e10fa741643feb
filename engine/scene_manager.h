// The list of scenes by index, and the loaded ones.
//
// Loads and unloads run "in the background": asked for in one frame, they happen at the
// start of the next frame, and their operation is done from then on.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene.h"

namespace engine {

class Engine;

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine(engine) {}
    ~SceneManager();

    /// Registers the builder of the scene at `index` with its name.
    void Register(int index, std::string name, SceneBuilder builder);
    bool IsRegistered(int index) const;

    /// Loads the scene beside those already loaded.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    /// Null when no scene with that index is loaded.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int index);
    /// Replaces every loaded scene by the named one (next frame). False for an unknown name.
    bool LoadScene(std::string_view sceneName);
    /// Builds a scene at once, for start-up and tests.
    Scene* LoadSceneNow(int index);

    int SceneCount() const { return static_cast<int>(loaded.size()); }
    Scene* GetSceneAt(int i) const { return loaded[i].get(); }
    /// The loaded scene with that index, or null.
    Scene* GetSceneByBuildIndex(int index) const;
    Scene* GetActiveScene() const { return active; }
    /// Makes a loaded scene the one where new objects are created.
    bool SetActiveScene(Scene* scene);
    bool HasPendingWork() const { return !pending.empty(); }

    /// Moves the root of `object` into a scene that no load or unload touches, so it lives
    /// until the run ends. That scene is not among SceneCount()'s, but Roots() takes it in:
    /// its behaviours run, its objects show and take taps.
    void DontDestroyOnLoad(SceneObject& object);
    /// The scene of such objects, or null before the first.
    Scene* PersistentScene() const { return persistent.get(); }

    /// Whether a walk over the objects that exist takes in those kept across loads.
    enum class Kept { Include, Exclude };
    /// The root objects that exist: those of each loaded scene in load order, then those
    /// kept across loads if asked for. A scene whose builder still runs has none yet.
    /// The list is a copy that holds until the next destruction is flushed or scene unloaded.
    std::vector<SceneObject*> Roots(Kept kept) const;

    /// Runs the loads and unloads asked for before this frame.
    void ProcessPending();
    /// Unloads everything at once, at shut-down.
    void UnloadAll();

private:
    struct Entry {
        int index;
        std::string name;
        SceneBuilder builder;
    };
    struct Pending {
        enum class Kind { Load, Unload, UnloadAll } kind;
        int index;
        std::shared_ptr<AsyncOperation> operation;
    };
    const Entry* Find(int index) const;
    void Unload(Scene* scene);

    Engine& engine;
    std::vector<Entry> entries;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::vector<Pending> pending;
    Scene* active = nullptr;
    std::unique_ptr<Scene> persistent;
};

}  // namespace engine
