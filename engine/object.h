// The base of everything that lives in a scene, and the references that outlive it.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/assert.h"

namespace engine {

/// Shared between an object and every reference to it; cleared when the object is freed.
struct LifeState {
    bool alive = true;
};

/// A named thing in a scene: a scene object or a component.
class Object {
public:
    std::string name;

    Object() = default;
    /// A copy is a new object: it gets a life of its own.
    Object(const Object& other) : name(other.name) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life->alive = false; }

    const std::shared_ptr<LifeState>& Life() const { return life; }

private:
    std::shared_ptr<LifeState> life = std::make_shared<LifeState>();
};

/// A reference that is safe to hold after its object is gone. It answers two questions:
/// HoldsObject(), whether it was ever set to an object, alive or not; IsValid(), whether
/// that object still exists. Only a valid reference may be dereferenced.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object) {
        if (object) life = object->Life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr(other.Peek()), life(other.PeekLife()) {}

    /// The plain reference test: true for an object destroyed since, too.
    bool HoldsObject() const { return ptr != nullptr; }
    bool IsValid() const { return ptr && life->alive; }

    /// The object, which must still exist.
    T* Get() const {
        NUMHOP_ASSERT(IsValid());
        return ptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    /// The object if it still exists, else null.
    T* TryGet() const { return IsValid() ? ptr : nullptr; }

    /// The raw address, for identity only: never dereference it.
    T* Peek() const { return ptr; }
    const std::shared_ptr<LifeState>& PeekLife() const { return life; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.ptr == b.ptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.ptr == b; }

private:
    T* ptr = nullptr;
    std::shared_ptr<LifeState> life;
};

}  // namespace engine
