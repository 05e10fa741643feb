// Passes the finished image of the camera that carries it through a material.
#pragma once

#include "engine/behaviour.h"
#include "engine/mesh_renderer.h"

namespace numhop {

class MaskEffect : public engine::Cloneable<MaskEffect, engine::Behaviour> {
public:
    /// Set in the scene.
    engine::MaterialRef mat;

    /// The material a full-screen pass over this object's camera image would use; null when
    /// there is none (the behaviour off, no camera here, or no material). No scene of the
    /// game carries a MaskEffect and the renderer makes no such pass: it ignores this.
    const engine::Material* ImagePass() const;
};

}  // namespace numhop
