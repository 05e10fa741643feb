// Passes the finished image of the camera that carries it through a material.
#pragma once

#include "engine/behaviour.h"
#include "engine/mesh_renderer.h"

namespace numhop {

class MaskEffect : public engine::Cloneable<MaskEffect, engine::Behaviour> {
public:
    /// Set in the scene.
    engine::MaterialRef mat;

    /// The material of the one full-screen pass the renderer makes over this object's camera
    /// image after the camera rendered; null when there is none to make (the behaviour off,
    /// no camera here, or no material).
    const engine::Material* ImagePass() const;
};

}  // namespace numhop
