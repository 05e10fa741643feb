/*
 * Samples a hop as a list of points, one per segment index, each computed from the two end
 * positions alone.
 */
#include "game/board/throw_preview.h"

#include <cmath>

namespace numhop {

// Single precision throughout, so that the heights are the same on every machine.
glm::vec3 ThrowPreview::CalculatePosInTime(int segmentIndex, const glm::vec3& target,
                                           const glm::vec3& start) {
    const float n = static_cast<float>(numberOfCurveSegments);
    const float i = static_cast<float>(segmentIndex);
    float dx = target.x - start.x;
    float dy = target.y - start.y;
    float dz = target.z - start.z;
    float dist = std::sqrt(dz * dz + (dx * dx + dy * dy));
    // The angle falls from 90° at i = 0 to 6° at i = 14, in radians. With dist 15 the height is 0
    // at the start, about 5.35 at i = 8 and 1.46 at i = 14. The target's height counts only
    // through dist.
    float angle = (90.0f - (90.0f / n) * i) * 0.017453292f;
    return {start.x + (dx / n) * i, start.y + (dist / n) * i * std::sin(angle),
            start.z + (dz / n) * i};
}

std::vector<glm::vec3> ThrowPreview::GetPositions(const glm::vec3& target, const glm::vec3& start) {
    std::vector<glm::vec3> points;
    points.reserve(numberOfCurveSegments);
    for (int i = 0; i < numberOfCurveSegments; ++i)
        points.push_back(CalculatePosInTime(i, target, start));
    return points;
}

std::vector<glm::vec3> ThrowPreview::GetPositions(const engine::Transform& target,
                                                  const engine::Transform& start) {
    return GetPositions(target.GetPosition(), start.GetPosition());
}

}  // namespace numhop
