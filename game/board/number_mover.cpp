/*
 * Steps its owner towards the destination each frame; on arrival the listeners run before the
 * mover destroys itself.
 */
#include "game/board/number_mover.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "game/board/step_towards.h"

namespace numhop {

void NumberMover::Update() {
    if (!StepTowards(Owner()->transform, destination, MOVE_SPEED, engine::DeltaTime())) return;
    OnTravelDone_CreateNumberOnEmptyOrigin.Invoke();
    engine::Destroy(this);
}

}  // namespace numhop
