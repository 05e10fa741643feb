// A scene: the root objects that one scene builder made, and the templates it keeps.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene_object.h"

namespace engine {

class Scene {
public:
    Scene(int buildIndex, std::string name) : buildIndex(buildIndex), name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;

    int BuildIndex() const { return buildIndex; }
    const std::string& Name() const { return name; }
    /// False while the builder runs: hooks wait until the whole scene is there.
    bool IsLoaded() const { return loaded; }

    /// A new root object, appended last.
    SceneObject* CreateObject(std::string objectName);
    /// A new template: an object tree that is never shown and runs no hooks;
    /// Instantiate copies it. It lives as long as the scene.
    SceneObject* CreateTemplate(std::string objectName);

    const std::vector<std::unique_ptr<SceneObject>>& RootObjects() const { return roots; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Engine;
    int buildIndex;
    std::string name;
    bool loaded = false;
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<std::unique_ptr<SceneObject>> templates;
};

/// The scene of the objects that outlive every load (SceneManager::DontDestroyOnLoad).
constexpr int PERSISTENT_SCENE_INDEX = -1;
constexpr const char* PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";

/// Fills a scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

/// A load or unload under way; isDone turns true on a later frame.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

}  // namespace engine
