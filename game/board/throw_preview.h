// The arc of a hop: 15 points that advance evenly over the ground from the start towards
// the target while rising and falling.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/transform.h"

namespace numhop {

class ThrowPreview {
public:
    /// Points of a path, and the divisor of every step.
    static inline int numberOfCurveSegments = 15;

    /// Points i = 0 … 14: the first is `start`, the last stops 1/15 short of `target`.
    static std::vector<glm::vec3> GetPositions(const glm::vec3& target, const glm::vec3& start);
    static std::vector<glm::vec3> GetPositions(const engine::Transform& target,
                                               const engine::Transform& start);

private:
    static glm::vec3 CalculatePosInTime(int segmentIndex, const glm::vec3& target,
                                        const glm::vec3& start);
};

}  // namespace numhop
