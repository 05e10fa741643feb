/*
 * Makes objects that the scene owns and hands back raw pointers to them; templates go into their
 * own list, so a new one does not appear in RootObjects.
 */
#include "engine/scene.h"

#include "engine/engine.h"

namespace engine {

Scene::~Scene() = default;

SceneObject* Scene::CreateObject(std::string objectName) {
    auto object = std::make_unique<SceneObject>(std::move(objectName));
    // Taken now, because the move into roots leaves object null.
    SceneObject* raw = object.get();
    raw->scene = this;
    roots.push_back(std::move(object));
    Engine::NoteTreesChanged();
    return raw;
}

SceneObject* Scene::CreateTemplate(std::string objectName) {
    auto object = std::make_unique<SceneObject>(std::move(objectName));
    SceneObject* raw = object.get();
    raw->scene = this;
    raw->isTemplate = true;
    SceneObject::NoteActivityChanged();
    templates.push_back(std::move(object));
    return raw;
}

}  // namespace engine
