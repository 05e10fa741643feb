/*
 * Checks the behaviour's state and the camera afresh on each call, and lends out the material
 * without passing ownership.
 */
#include "game/ui/mask_effect.h"

#include "engine/camera.h"
#include "engine/scene_object.h"

namespace numhop {

const engine::Material* MaskEffect::ImagePass() const {
    if (!IsActiveAndEnabled() || !Owner()->GetComponent<engine::Camera>()) return nullptr;
    return mat.get();
}

}  // namespace numhop
