#include "game/assets/tile_mesh.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

namespace numhop {

namespace {

// Counter-clockwise seen from above (+y), each corner a quarter circle round a point
// inset by the radius; y is 0.
std::vector<glm::vec3> RoundedSquareRing(float side, float radius, int cornerSegments) {
    float inset = 0.5f * side - radius;
    const glm::vec2 centres[4] = {
        {inset, inset}, {-inset, inset}, {-inset, -inset}, {inset, -inset}};
    std::vector<glm::vec3> ring;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= cornerSegments; ++i) {
            float angle = glm::half_pi<float>() *
                          (static_cast<float>(corner) +
                           static_cast<float>(i) / static_cast<float>(cornerSegments));
            glm::vec2 point =
                centres[corner] + radius * glm::vec2(std::cos(angle), std::sin(angle));
            // The outline's y becomes -z, as for every slab of the game.
            ring.push_back({point.x, 0.0f, -point.y});
        }
    }
    return ring;
}

std::vector<glm::vec3> Lifted(std::vector<glm::vec3> ring, float y) {
    for (glm::vec3& point : ring) point.y = y;
    return ring;
}

// One triangle with its own three vertices and its face's normal, turned to face `outward`.
void AddTriangle(engine::Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    glm::vec3 facing = glm::cross(b - a, c - a);
    if (glm::length(facing) < 1e-9f) return;
    if (glm::dot(facing, outward) < 0.0f) {
        std::swap(b, c);
        facing = -facing;
    }
    glm::vec3 normal = glm::normalize(facing);
    for (glm::vec3 corner : {a, b, c}) {
        mesh.indices.push_back(static_cast<uint32_t>(mesh.positions.size()));
        mesh.positions.push_back(corner);
        mesh.normals.push_back(normal);
    }
}

// The band between two rings of as many points, facing away from the slab's axis.
void AddBand(engine::Mesh& mesh, const std::vector<glm::vec3>& lower,
             const std::vector<glm::vec3>& upper) {
    size_t count = lower.size();
    for (size_t i = 0; i < count; ++i) {
        size_t next = (i + 1) % count;
        glm::vec3 middle = 0.25f * (lower[i] + lower[next] + upper[i] + upper[next]);
        glm::vec3 outward(middle.x, 0.0f, middle.z);
        // A sloped band faces up as much as out.
        if (upper[i].x * upper[i].x + upper[i].z * upper[i].z <
            lower[i].x * lower[i].x + lower[i].z * lower[i].z - 1e-6f)
            outward = glm::normalize(outward) + glm::vec3(0.0f, 1.0f, 0.0f);
        AddTriangle(mesh, lower[i], lower[next], upper[next], outward);
        AddTriangle(mesh, lower[i], upper[next], upper[i], outward);
    }
}

// A fan from the ring's centre: the ring is convex.
void AddCap(engine::Mesh& mesh, const std::vector<glm::vec3>& ring, float facingY) {
    glm::vec3 centre(0.0f, ring.front().y, 0.0f);
    for (size_t i = 0; i < ring.size(); ++i)
        AddTriangle(mesh, centre, ring[i], ring[(i + 1) % ring.size()], {0.0f, facingY, 0.0f});
}

}  // namespace

engine::Mesh BuildBevelledTile(float side, float radius, int cornerSegments, float thickness,
                               float bevel) {
    std::vector<glm::vec3> outer = RoundedSquareRing(side, radius, cornerSegments);
    std::vector<glm::vec3> top =
        Lifted(RoundedSquareRing(side - 2.0f * bevel, radius - bevel, cornerSegments), 0.0f);
    std::vector<glm::vec3> bottom = Lifted(outer, -thickness);
    std::vector<glm::vec3> rim = Lifted(outer, -bevel);
    engine::Mesh mesh;
    AddCap(mesh, bottom, -1.0f);
    AddBand(mesh, bottom, rim);
    AddBand(mesh, rim, top);
    AddCap(mesh, top, 1.0f);
    return mesh;
}

}  // namespace numhop
