// What an object looks like: a mesh, by name, drawn with a list of materials.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

/// A colour to draw with. Materials are shared: templates and their copies point at the
/// same one, so the scene that makes them keeps them alive with shared_ptr.
struct Material {
    std::string name;
    glm::vec4 color{1.0f};  ///< linear RGBA
};

using MaterialRef = std::shared_ptr<const Material>;

class MeshRenderer final : public Cloneable<MeshRenderer, Component> {
public:
    static constexpr ComponentKind KIND = ComponentKind::MeshRenderer;
    ComponentKind Kind() const override { return KIND; }

    /// The mesh's name; the renderer resolves it ("digit-7", "sign-plus", "tile", …).
    std::string mesh;
    std::vector<MaterialRef> materials;
    bool enabled = true;
};

}  // namespace engine
