#include "game/board/throw_preview.h"

#include <gtest/gtest.h>

namespace {

using numhop::ThrowPreview;

TEST(ThrowPreview, HopRisesAndFallsShortOfTheTarget) {
    // Heights above the start as fractions of the distance, for points 0 to 14.
    const float heights[] = {0,      0.0663, 0.1304, 0.1902, 0.2436, 0.2887, 0.3236, 0.3468,
                             0.3569, 0.3527, 0.3333, 0.2983, 0.2472, 0.1802, 0.0976};
    const glm::vec3 start{1.0f, 2.0f, 3.0f};
    const glm::vec3 target{6.0f, 2.0f, 3.0f};  // 5 units along x
    std::vector<glm::vec3> points = ThrowPreview::GetPositions(target, start);
    ASSERT_EQ(points.size(), 15u);
    EXPECT_EQ(points[0], start);
    for (int i = 0; i < 15; ++i) {
        EXPECT_NEAR(points[i].x, 1.0f + 5.0f * static_cast<float>(i) / 15.0f, 1e-5f) << i;
        EXPECT_NEAR(points[i].y - start.y, 5.0f * heights[i], 5.0f * 0.00006f) << i;
        EXPECT_FLOAT_EQ(points[i].z, 3.0f);
    }
    EXPECT_NE(points.back(), target);
}

TEST(ThrowPreview, EqualEndsStayPutAndHeightsCountFromTheStart) {
    const glm::vec3 here{2.0f, 0.5f, -1.0f};
    for (const glm::vec3& p : ThrowPreview::GetPositions(here, here)) EXPECT_EQ(p, here);

    // A higher target only lengthens the distance: the hop still ends near the start's height.
    const glm::vec3 start{0.0f, 0.0f, 0.0f};
    const glm::vec3 above{0.0f, 4.0f, 3.0f};
    std::vector<glm::vec3> points = ThrowPreview::GetPositions(above, start);
    EXPECT_NEAR(points[14].y, 5.0f * 0.0976f, 5.0f * 0.00006f);
    EXPECT_NEAR(points[14].z, 3.0f * 14.0f / 15.0f, 1e-5f);
}

}  // namespace
