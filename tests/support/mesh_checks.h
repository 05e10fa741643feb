// Checks of solid meshes for the mesh tests: closed, wound outward, their pieces and holes,
// their bounds.
#pragma once

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/mesh.h"

namespace meshtest {

using engine::Mesh;

using Point = std::array<float, 3>;
using Edge = std::pair<Point, Point>;

inline Point Key(glm::vec3 position) { return {position.x, position.y, position.z}; }

inline glm::vec3 Corner(const Mesh& mesh, size_t triangle, int corner) {
    return mesh.positions[mesh.indices[3 * triangle + corner]];
}

inline size_t TriangleCount(const Mesh& mesh) { return mesh.indices.size() / 3; }

// Each directed edge by the positions of its ends, so that copies of a vertex made for
// its normals count as one point.
inline std::map<Edge, int> DirectedEdges(const Mesh& mesh) {
    std::map<Edge, int> edges;
    for (size_t t = 0; t < TriangleCount(mesh); ++t)
        for (int corner = 0; corner < 3; ++corner)
            ++edges[{Key(Corner(mesh, t, corner)), Key(Corner(mesh, t, (corner + 1) % 3))}];
    return edges;
}

// Closed and consistently wound: every edge is met once each way.
inline bool IsClosed(const Mesh& mesh) {
    std::map<Edge, int> edges = DirectedEdges(mesh);
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1) return false;
    }
    return !edges.empty();
}

// Two for each separate piece, less two for each hole through it.
inline int EulerCharacteristic(const Mesh& mesh) {
    std::set<Point> points;
    for (glm::vec3 position : mesh.positions) points.insert(Key(position));
    size_t edges = DirectedEdges(mesh).size() / 2;
    return static_cast<int>(points.size()) - static_cast<int>(edges) +
           static_cast<int>(TriangleCount(mesh));
}

inline float SignedVolume(const Mesh& mesh) {
    float volume = 0.0f;
    for (size_t t = 0; t < TriangleCount(mesh); ++t)
        volume += glm::dot(Corner(mesh, t, 0), glm::cross(Corner(mesh, t, 1), Corner(mesh, t, 2)));
    return volume / 6.0f;
}

struct Box3 {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
    glm::vec3 Size() const { return max - min; }
};

inline Box3 Bounds(const Mesh& mesh) {
    Box3 box;
    for (glm::vec3 position : mesh.positions) {
        box.min = glm::min(box.min, position);
        box.max = glm::max(box.max, position);
    }
    return box;
}

// Unit normals on the outer side of every triangle they belong to.
inline void ExpectSoundNormals(const Mesh& mesh, const std::string& name) {
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << name;
    for (glm::vec3 normal : mesh.normals) ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f) << name;
    for (size_t t = 0; t < TriangleCount(mesh); ++t) {
        glm::vec3 a = Corner(mesh, t, 0);
        glm::vec3 facing = glm::cross(Corner(mesh, t, 1) - a, Corner(mesh, t, 2) - a);
        if (glm::length(facing) < 1e-6f) continue;
        for (int corner = 0; corner < 3; ++corner)
            ASSERT_GT(glm::dot(mesh.normals[mesh.indices[3 * t + corner]], glm::normalize(facing)),
                      0.5f)
                << name << " triangle " << t;
    }
}

inline void ExpectSoundSolid(const Mesh& mesh, const std::string& name) {
    ASSERT_FALSE(mesh.IsEmpty()) << name;
    EXPECT_TRUE(IsClosed(mesh)) << name;
    EXPECT_GT(SignedVolume(mesh), 0.0f) << name;
    ExpectSoundNormals(mesh, name);
}

}  // namespace meshtest
