// Solid, bevel-free slabs from flat outlines: faces tessellated by GLU's tessellator,
// side walls built from the contours.
#pragma once

#include <vector>

#include "engine/glyph_outline.h"
#include "engine/mesh.h"

namespace engine {

/// The boundary of the outline's filled region, with overlapping contours merged and
/// every loop running with the filled side on its left: outer loops counter-clockwise,
/// holes clockwise (y up). Empty if the tessellator fails.
std::vector<Contour> MergeContours(const Outline& outline);

/// The filled region as triangles, three indices a triangle into the points of the
/// contours taken in order, each counter-clockwise. Clean contours (from MergeContours)
/// come back with no new points; false if the tessellator fails or has to add some.
bool TriangulateContours(const std::vector<Contour>& contours, std::vector<uint32_t>& triangles);

/// A slab of the outline's filled region between heights bottom and top (world units,
/// bottom < top). The outline's x becomes x and its y becomes -z, so an upright glyph
/// lies on its back with its top towards -z. The faces have flat normals; the walls are
/// smooth where neighbouring segments meet at a slight angle (a flattened curve) and
/// hard at corners. Empty if the outline has no area or cannot be tessellated.
Mesh ExtrudeOutline(const Outline& outline, float bottom, float top);

}  // namespace engine
