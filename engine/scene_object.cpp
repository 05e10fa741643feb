/*
 * Maintains the object tree: who owns whom, which scene each object belongs to, and whether it is
 * active. Ownership travels as a unique_ptr, taken out by Detach and handed to a new parent or a
 * scene's roots. Activity is computed up the parent chain and cached against one epoch shared by
 * all objects, so a change anywhere makes every cached answer stale. When an object crosses
 * between active and inactive, the engine's SleepTree or WakeTree is called for its subtree.
 */
#include "engine/scene_object.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace engine {

SceneObject::SceneObject(std::string objectName) { name = std::move(objectName); }

// Children and components go with their object; their lives end with it.
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::GetChild(int index) const {
    NUMHOP_ASSERT(index >= 0 && index < ChildCount());
    return children[index].get();
}

// Without a parent the object is looked for among its scene's roots, so it needs one or the other;
// -1 means it is not in that list.
int SceneObject::GetSiblingIndex() const {
    const auto& siblings = parent ? parent->children : scene->roots;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

SceneObject* SceneObject::CreateChild(std::string childName) {
    auto child = std::make_unique<SceneObject>(std::move(childName));
    SceneObject* raw = child.get();
    AdoptChild(std::move(child));
    return raw;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    child->parent = this;
    child->SetSceneRecursive(scene);
    child->isTemplate = isTemplate;
    children.push_back(std::move(child));
    Engine::NoteTreesChanged();
}

void SceneObject::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    NoteActivityChanged();
    for (auto& child : children) child->SetSceneRecursive(newScene);
}

// The caller becomes the owner, and dropping the result destroys the object with its subtree. The
// scene pointer stays as it was, which SetParent relies on to find the roots.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = parent ? parent->children : (isTemplate ? scene->templates : scene->roots);
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& s) { return s.get() == this; });
    NUMHOP_ASSERT(it != siblings.end());
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent = nullptr;
    Engine::NoteTreesChanged();
    return self;
}

// newParent must not lie below this object, or the tree would close into a loop. Only position and
// rotation can be kept; the local scale is left alone, so the world scale may change.
void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    NUMHOP_ASSERT(newParent != this);
    bool wasActive = IsActiveInHierarchy();
    // Taken while the old parent still counts. Unrotated and unscaled, a child at world x = 5
    // under a parent at 2 has local 3; under a new parent at 1 it gets local 4 to stay at 5, or
    // keeps 3 and shows at 4.
    glm::vec3 position = transform.GetPosition();
    glm::quat rotation = transform.GetRotation();
    std::unique_ptr<SceneObject> self = Detach();
    if (newParent) {
        newParent->AdoptChild(std::move(self));
    } else {
        scene->roots.push_back(std::move(self));
        Engine::NoteTreesChanged();
    }
    if (worldPositionStays) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
    }
    bool isActive = IsActiveInHierarchy();
    if (wasActive && !isActive) Engine::Current().SleepTree(*this);
    if (!wasActive && isActive) Engine::Current().WakeTree(*this);
}

bool SceneObject::IsActiveInHierarchy() const {
    // The epoch starts at 1 and activityKnownAt at 0, so the first question always computes. An
    // answer taken at epoch 7 serves until the counter reads 8. Asking also refreshes the
    // ancestors it passes through.
    if (activityKnownAt != activityEpoch) {
        bool above = parent ? parent->IsActiveInHierarchy() : scene && scene->loaded;
        activeKnown = activeSelf && !isTemplate && above;
        activityKnownAt = activityEpoch;
    }
    return activeKnown;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf) return;
    bool wasActive = IsActiveInHierarchy();
    // Sleeping runs before the flag drops, so hooks still see the object as active; waking runs
    // after it is set. Under an inactive parent only the flag changes.
    if (!active && wasActive) Engine::Current().SleepTree(*this);
    activeSelf = active;
    NoteActivityChanged();
    if (active && IsActiveInHierarchy()) Engine::Current().WakeTree(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    Component* raw = component.get();
    components.push_back(std::move(component));
    Engine::NoteTreesChanged();
    auto* behaviour = dynamic_cast<Behaviour*>(raw);
    if (behaviour && IsActiveInHierarchy()) {
        // Awake may destroy this behaviour, so the Ref is checked before anything else is read
        // from it. Awake may also have enabled it or deactivated the object, hence the other
        // tests.
        Ref<Behaviour> b(behaviour);
        behaviour->awoken = true;
        behaviour->Awake();
        if (b.IsValid() && behaviour->IsEnabled() && !behaviour->enabledCalled &&
            IsActiveInHierarchy())
            Engine::Current().EnableBehaviour(*behaviour);
    }
}

void SceneObject::RemoveComponent(Component* component) {
    // Destroys the component, so the pointer passed in dangles afterwards.
    std::erase_if(components, [component](const auto& c) { return c.get() == component; });
    Engine::NoteTreesChanged();
}

}  // namespace engine
