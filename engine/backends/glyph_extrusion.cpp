/*
 * Turns a flat outline into a closed slab in two passes through GLU's tessellator. The first pass,
 * in MergeContours, asks for boundaries only and yields loops without overlaps; the second, in
 * TriangulateContours, fills those loops with triangles. A TessRun carries each pass: Tessellate
 * feeds it points, the callbacks write loops or triangle indices into it, and the caller checks
 * its flags before using them. ExtrudeOutline then lays the triangles down twice, as top and
 * bottom, and raises a wall along each loop.
 */
#include "engine/backends/glyph_extrusion.h"

#include <GL/glu.h>

#include <cmath>
#include <deque>
#include <memory>

namespace engine {
namespace {

// Wall normals are averaged across a contour point when its two segments turn by less
// than this, so flattened curves shade round while corners stay sharp.
const float SMOOTH_TURN_RADIANS = 0.6f;

// GLU keeps pointers to the coordinates and to the vertex data until the polygon ends,
// so both live in a deque that never moves what it holds.
struct TessVertex {
    GLdouble xyz[3];
    // Place in TessRun::vertices, which for input points is also their place in the contours taken
    // in order.
    uint32_t index;
};

// State of one pass, handed to the callbacks as GLU's polygon data. With boundaryOnly set the
// result is in loops, otherwise in triangles.
struct TessRun {
    bool boundaryOnly = false;
    std::deque<TessVertex> vertices;
    std::vector<Contour> loops;
    std::vector<uint32_t> triangles;
    bool addedPoints = false;
    bool failed = false;
};

glm::vec2 ToPoint(const TessVertex& vertex) {
    return {static_cast<float>(vertex.xyz[0]), static_cast<float>(vertex.xyz[1])};
}

// Positive when b lies counter-clockwise of a, with y up.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

void OnBegin(GLenum, void* run) {
    auto* state = static_cast<TessRun*>(run);
    if (state->boundaryOnly) state->loops.emplace_back();
}

// A boundary pass copies the position, since its loops outlive the run's vertices; a triangle pass
// keeps the index, so that the faces can share points.
void OnVertex(void* vertex, void* run) {
    auto* state = static_cast<TessRun*>(run);
    auto* tessVertex = static_cast<TessVertex*>(vertex);
    if (state->boundaryOnly) {
        state->loops.back().push_back(ToPoint(*tessVertex));
    } else {
        state->triangles.push_back(tessVertex->index);
    }
}

// Called where contours cross; merging overlaps needs the crossing points, a clean
// triangulation never does.
void OnCombine(GLdouble xyz[3], void* [4], GLfloat[4], void** out, void* run) {
    auto* state = static_cast<TessRun*>(run);
    state->addedPoints = true;
    uint32_t index = static_cast<uint32_t>(state->vertices.size());
    // The new vertex joins the same deque as the input points, so the pointer given back to GLU
    // holds until the polygon ends.
    state->vertices.push_back({{xyz[0], xyz[1], 0.0}, index});
    *out = &state->vertices.back();
}

// Registering an edge flag callback makes GLU hand out plain triangles, never fans or
// strips.
void OnEdgeFlag(GLboolean, void*) {}

// GLU reports errors only through this callback, so the failure is kept here for the caller to
// find after Tessellate.
void OnError(GLenum, void* run) { static_cast<TessRun*>(run)->failed = true; }

struct TessDeleter {
    void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};

void Tessellate(TessRun& run, const std::vector<Contour>& contours, FillRule rule) {
    std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
    if (!tess) {
        run.failed = true;
        return;
    }
    // The rule decides what nested contours mean: for two squares running the same way, one inside
    // the other, the inner area has winding 2, which is filled under NonZero and a hole under
    // EvenOdd.
    GLdouble winding = rule == FillRule::EvenOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO;
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, winding);
    gluTessProperty(tess.get(), GLU_TESS_BOUNDARY_ONLY, run.boundaryOnly ? GL_TRUE : GL_FALSE);
    // Fixes the plane and its upward side. Left to itself GLU would work out a normal from the
    // points, and the direction of the loops could then differ from one outline to the next.
    gluTessNormal(tess.get(), 0.0, 0.0, 1.0);
    gluTessCallback(tess.get(), GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
    gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
    gluTessCallback(tess.get(), GLU_TESS_EDGE_FLAG_DATA,
                    reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
    gluTessCallback(tess.get(), GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&OnError));

    // The run passed here is what the _DATA callbacks receive as their last argument.
    gluTessBeginPolygon(tess.get(), &run);
    for (const Contour& contour : contours) {
        gluTessBeginContour(tess.get());
        for (glm::vec2 point : contour) {
            uint32_t index = static_cast<uint32_t>(run.vertices.size());
            run.vertices.push_back({{point.x, point.y, 0.0}, index});
            gluTessVertex(tess.get(), run.vertices.back().xyz, &run.vertices.back());
        }
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());
}

// Lays the outline's plane flat: the point (2, 3) at height 1 becomes (2, 1, -3). Negating y keeps
// the turn from being mirrored, which the winding of faces and walls relies on.
glm::vec3 Placed(glm::vec2 point, float height) { return {point.x, height, -point.y}; }

// The outward normal of the wall along a segment whose filled side is on its left.
glm::vec3 WallNormal(glm::vec2 from, glm::vec2 to) {
    // The two points must differ, as a zero length has no direction. A segment running along (1,
    // 0) has its filled side at +y, so its wall faces -y, which Placed turns into +z: (0, 0, 1).
    glm::vec2 along = glm::normalize(to - from);
    return {along.y, 0.0f, along.x};
}

glm::vec3 CornerNormal(glm::vec3 wall, glm::vec3 neighbour) {
    // The dot product of unit normals is the cosine of the turn, and cos(0.6) is about 0.825. A
    // circle of 16 segments turns 0.39 a point, cosine 0.92, and shades round; a square's corner
    // has cosine 0 and stays hard.
    bool smooth = glm::dot(wall, neighbour) > std::cos(SMOOTH_TURN_RADIANS);
    return smooth ? glm::normalize(wall + neighbour) : wall;
}

uint32_t AddVertex(Mesh& mesh, glm::vec3 position, glm::vec3 normal) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

void AddFace(Mesh& mesh, const std::vector<glm::vec2>& points,
             const std::vector<uint32_t>& triangles, float height, bool up) {
    // The triangles count from the first outline point, so they are shifted past the vertices
    // already in the mesh.
    uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    for (glm::vec2 point : points) AddVertex(mesh, Placed(point, height), normal);
    // Counter-clockwise in the outline's plane faces +y once placed, so the bottom face
    // takes each triangle the other way round.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        uint32_t b = triangles[i + 1];
        uint32_t c = triangles[i + 2];
        if (!up) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {first + triangles[i], first + b, first + c});
    }
}

void AddWalls(Mesh& mesh, const Contour& contour, float bottom, float top) {
    size_t count = contour.size();
    // Wraps round the closed loop. The previous point is asked for as i + count - 1 because i - 1
    // would underflow at 0: with four points, i = 0 gives 3.
    auto point = [&](size_t i) { return contour[i % count]; };
    for (size_t i = 0; i < count; ++i) {
        glm::vec2 from = point(i);
        glm::vec2 to = point(i + 1);
        glm::vec3 wall = WallNormal(from, to);
        glm::vec3 startNormal = CornerNormal(wall, WallNormal(point(i + count - 1), from));
        glm::vec3 endNormal = CornerNormal(wall, WallNormal(to, point(i + 2)));
        // Each segment gets four vertices of its own, since at a hard corner the two walls need
        // different normals at the same position.
        uint32_t fromBottom = AddVertex(mesh, Placed(from, bottom), startNormal);
        uint32_t toBottom = AddVertex(mesh, Placed(to, bottom), endNormal);
        uint32_t toTop = AddVertex(mesh, Placed(to, top), endNormal);
        uint32_t fromTop = AddVertex(mesh, Placed(from, top), startNormal);
        // Bottom edge first, then up: with the filled side on the left, this order makes both
        // triangles counter-clockwise seen from outside.
        mesh.indices.insert(mesh.indices.end(),
                            {fromBottom, toBottom, toTop, fromBottom, toTop, fromTop});
    }
}

}  // namespace

std::vector<Contour> MergeContours(const Outline& outline) {
    TessRun run;
    run.boundaryOnly = true;
    Tessellate(run, outline.contours, outline.rule);
    if (run.failed) return {};
    Outline merged{.contours = std::move(run.loops)};
    RemoveRepeatedPoints(merged);
    return merged.contours;
}

bool TriangulateContours(const std::vector<Contour>& contours, std::vector<uint32_t>& triangles) {
    TessRun run;
    // NonZero suits merged loops whatever the outline's own rule was: an outer loop counts +1 and
    // a hole inside it -1, so the hole sums to 0 and stays empty.
    Tessellate(run, contours, FillRule::NonZero);
    // A point added by OnCombine has an index that matches no contour point, so the triangles
    // would be useless to the caller, whose vector is left as it was.
    if (run.failed || run.addedPoints) return false;
    triangles = std::move(run.triangles);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        glm::vec2 a = ToPoint(run.vertices[triangles[i]]);
        glm::vec2 b = ToPoint(run.vertices[triangles[i + 1]]);
        glm::vec2 c = ToPoint(run.vertices[triangles[i + 2]]);
        // A negative cross product means clockwise: (0,0), (0,1), (1,0) gives -1, and swapping the
        // last two turns it round.
        if (Cross(b - a, c - a) < 0.0f) std::swap(triangles[i + 1], triangles[i + 2]);
    }
    return true;
}

Mesh ExtrudeOutline(const Outline& outline, float bottom, float top) {
    std::vector<Contour> loops = MergeContours(outline);
    std::vector<uint32_t> triangles;
    if (loops.empty() || !TriangulateContours(loops, triangles) || triangles.empty()) return {};

    std::vector<glm::vec2> points;
    // The loops must be joined in the order they were tessellated, for the indices count straight
    // through them: after a first loop of four points, the second starts at 4.
    for (const Contour& loop : loops) points.insert(points.end(), loop.begin(), loop.end());
    Mesh mesh;
    AddFace(mesh, points, triangles, top, true);
    AddFace(mesh, points, triangles, bottom, false);
    // Walls share no vertices with the faces, which keeps the rims sharp. A square slab has 4 + 4
    // + 16 vertices and 12 triangles.
    for (const Contour& loop : loops) AddWalls(mesh, loop, bottom, top);
    return mesh;
}

}  // namespace engine
