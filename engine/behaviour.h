// A behaviour: a component with hooks that the engine calls, and timed routines.
//
// Hooks of one behaviour: Awake once, when its object first is active in the hierarchy;
// OnEnable each time it becomes active and enabled; Start once, at the start of the first
// frame in which it is active; Update once a frame; OnDisable when it stops being active
// and enabled; OnDestroy at the end of the frame in which it is destroyed.
#pragma once

#include <limits>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {

class Behaviour : public Component {
public:
    Behaviour() = default;
    /// A copy starts a life of its own: not awake, not started, no routines.
    Behaviour(const Behaviour& other) : Component(other), enabled(other.enabled) {}

    Behaviour* AsBehaviour() final { return this; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool enable);
    bool IsActiveAndEnabled() const;

    /// Starts a routine on this behaviour; it runs at once up to its first wait.
    /// A behaviour that is not active and enabled starts nothing and returns 0.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// A tap or click on a collider of this object, through the main camera.
    virtual void OnTap() {}
    /// True while the behaviour has work under way that a script should wait for.
    virtual bool IsBusy() const { return false; }
    /// The game seconds from now in which the behaviour changes nothing that shows, so a
    /// window need not draw meanwhile; a busy one may change something in the next frame.
    virtual float SecondsStill() const {
        return IsBusy() ? 0.0f : std::numeric_limits<float>::infinity();
    }

private:
    friend class Engine;
    friend class SceneObject;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  ///< OnEnable ran and OnDisable has not yet
};

}  // namespace engine
