// The mesh maker on FreeType, fontconfig and GLU's tessellator.
#pragma once

#include <memory>

#include "engine/mesh_maker.h"

namespace engine {

std::unique_ptr<MeshMaker> CreateMeshMaker();

}  // namespace engine
