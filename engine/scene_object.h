// A scene object: a name, a placement, components, and ordered children.
// Its scene or parent owns it; everything else holds a Ref to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    Transform transform{this};

    explicit SceneObject(std::string objectName);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;

    SceneObject* Parent() const { return parent; }
    Scene* GetScene() const { return scene; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    /// Destroyed children still count until the end of the frame.
    SceneObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    int GetSiblingIndex() const;

    /// Creates an empty child, appended last.
    SceneObject* CreateChild(std::string childName);
    /// Moves this object under `newParent` (null: to its scene's roots), appended last.
    /// With worldPositionStays the world placement is kept, else the local one.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);

    bool IsActiveSelf() const { return activeSelf; }
    /// Kept from the last time it was asked until an object's activity, place in a tree or
    /// scene changes anywhere: every behaviour asks it every frame, up through its parents.
    bool IsActiveInHierarchy() const;
    /// Called wherever what IsActiveInHierarchy reads changes; the tree changes of
    /// Engine::NoteTreesChanged call it too.
    static void NoteActivityChanged() { ++activityEpoch; }
    /// Shows or hides the object and its subtree; hooks run at once.
    void SetActive(bool active);
    /// Marked by Destroy; the object goes at the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy; }

    /// Adds a component; when the object is active its hooks run at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    void Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (T* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    /// This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent)
            if (T* found = o->GetComponent<T>()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !IsActiveInHierarchy()) return;
        for (const auto& c : components)
            if (T* t = ComponentAs<T>(c.get())) found.push_back(t);
        for (const auto& child : children) child->CollectInChildren(found, includeInactive);
    }
    std::unique_ptr<SceneObject> Detach();
    void RemoveComponent(Component* component);
    void AdoptChild(std::unique_ptr<SceneObject> child);
    void SetSceneRecursive(Scene* newScene);

    SceneObject* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool pendingDestroy = false;
    bool isTemplate = false;
    static inline uint64_t activityEpoch = 1;
    mutable uint64_t activityKnownAt = 0;  ///< the epoch `activeKnown` was taken in
    mutable bool activeKnown = false;
};

}  // namespace engine
