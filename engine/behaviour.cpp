/*
 * Switches a behaviour on and off and hands its routines to the current engine.
 */
#include "engine/behaviour.h"

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace engine {

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && Owner() && Owner()->IsActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enable) {
    if (enable == enabled) return;
    // Stored even when the object is inactive, though no hook runs then.
    enabled = enable;
    if (!Owner() || !Owner()->IsActiveInHierarchy()) return;
    Engine& engine = Engine::Current();
    if (enable) {
        if (!awoken) {
            // Set first, so that a SetEnabled inside Awake cannot run Awake again.
            awoken = true;
            Awake();
        }
        // Awake may itself have called SetEnabled, so both flags are checked here.
        if (enabled && !enabledCalled) engine.EnableBehaviour(*this);
    } else if (enabledCalled) {
        engine.DisableBehaviour(*this);
    }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { Engine::Current().StopRoutine(id); }

void Behaviour::StopAllRoutines() { Engine::Current().StopRoutinesOf(*this); }

}  // namespace engine
