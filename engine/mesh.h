// Triangle meshes by name: what mesh renderers draw and mesh colliders are made of.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Triangles in the object's local space; three indices a triangle, counter-clockwise
/// seen from outside. Every vertex carries its own normal, so hard edges have copies.
struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<uint32_t> indices;

    bool IsEmpty() const { return indices.empty(); }
};

/// The meshes of a run, built once at start-up and shared by drawing and physics.
class MeshLibrary {
public:
    void Add(std::string name, Mesh mesh) { meshes[std::move(name)] = std::move(mesh); }
    /// Null for a name it does not hold.
    const Mesh* Find(std::string_view name) const {
        auto it = meshes.find(name);
        return it == meshes.end() ? nullptr : &it->second;
    }
    const std::map<std::string, Mesh, std::less<>>& All() const { return meshes; }

private:
    std::map<std::string, Mesh, std::less<>> meshes;
};

}  // namespace engine
