// A component: a piece of data or behaviour carried by one scene object.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/object.h"

namespace engine {

class Behaviour;
class SceneObject;

/// The kinds of component the renderer, the interface and the engine's walk of the scenes
/// look up in every object; a component of any other kind is `Other`.
enum class ComponentKind {
    Other,
    MeshRenderer,
    Canvas,
    CanvasGroup,
    Image,
    Text,
    RectTransform,
    Camera,
    Rigidbody,
};

class Component : public Object {
public:
    Component() = default;
    /// A copy belongs to no object until it is added to one.
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    /// The object that carries this component; it outlives the component.
    SceneObject* Owner() const { return owner; }

    /// Marked by Destroy; the component goes at the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy; }

    /// This component as a behaviour, or null: the engine asks every component each frame,
    /// and a dynamic_cast that fails costs a walk of type names.
    virtual Behaviour* AsBehaviour() { return nullptr; }
    /// Which of the looked-up kinds this component is, for the same reason.
    virtual ComponentKind Kind() const { return ComponentKind::Other; }

    /// A copy of the component with its settings, for instantiating templates.
    virtual std::unique_ptr<Component> Clone() const = 0;

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner = nullptr;
    bool pendingDestroy = false;
};

/// Gives a component its Clone: `class Waypoint : public Cloneable<Waypoint, Behaviour>`.
template <class T, class Base>
class Cloneable : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

/// `component` as a T, or null. A kind with a tag (a final class with a static KIND) is told
/// by comparing tags; any other by dynamic_cast.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (requires { T::KIND; }) {
        static_assert(std::is_final_v<T>, "a tagged kind has no subclasses to tell apart");
        return component->Kind() == T::KIND ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace engine
