// A camera placed to fit a box: the box shows inside the screen area asked for, as large as
// it fits there, at any screen shape.
#include "engine/camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "tests/engine/test_world.h"

namespace {

class CameraFit : public enginetest::EngineWorld {};

TEST_F(CameraFit, TheBoxFillsTheAreaAlongOneAxisAndStaysInsideAlongTheOther) {
    // In the last case the minimum lies beyond the maximum on both axes, so the area has no room.
    const struct {
        const char* name;
        glm::vec2 screen, areaMin, areaMax;
    } cases[] = {
        {"whole portrait screen", {540, 960}, {0, 0}, {540, 960}},
        {"between bands", {360, 780}, {10, 140}, {350, 630}},
        {"landscape, off centre", {1920, 1080}, {100, 300}, {1500, 1000}},
        {"narrow", {300, 900}, {8, 100}, {292, 800}},
        {"no room: the whole screen", {270, 480}, {200, 300}, {100, 200}},
    };
    const glm::vec3 boxMin{-7.3f, -0.25f, -7.3f};
    const glm::vec3 boxMax{7.3f, 2.2f, 7.3f};
    engine::SceneObject* object = Make("Camera");
    object->transform.SetLocalEulerAngles({-60.0f, 0.0f, 0.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without room the fit is expected to use the whole screen: an area from (200, 300) to
        // (100, 200) on a 270 by 480 screen is judged against (0, 0) to (270, 480).
        const bool roomy = c.areaMax.x > c.areaMin.x && c.areaMax.y > c.areaMin.y;
        const glm::vec2 areaMin = roomy ? c.areaMin : glm::vec2(0.0f);
        const glm::vec2 areaMax = roomy ? c.areaMax : c.screen;
        object->transform.localPosition =
            camera->PositionToFit(boxMin, boxMax, c.screen, c.areaMin, c.areaMax);
        glm::vec2 low(std::numeric_limits<float>::max());
        // For floats, min() is the smallest positive value, so the search for a maximum has to
        // start from lowest().
        glm::vec2 high(std::numeric_limits<float>::lowest());
        for (int i = 0; i < 8; ++i) {
            // The three bits of i pick the corner: 5 is binary 101 and gives the largest x, the
            // smallest y and the largest z.
            glm::vec3 corner{i & 1 ? boxMax.x : boxMin.x, i & 2 ? boxMax.y : boxMin.y,
                             i & 4 ? boxMax.z : boxMin.z};
            glm::vec3 screen = camera->WorldToScreenPoint(corner, c.screen);
            // The third component is depth, so this demands that the corner lies in front of the
            // near plane.
            EXPECT_GT(screen.z, camera->nearPlane);
            low = glm::min(low, glm::vec2(screen));
            high = glm::max(high, glm::vec2(screen));
        }
        const float pixel = 0.5f;
        EXPECT_GE(low.x, areaMin.x - pixel);
        EXPECT_GE(low.y, areaMin.y - pixel);
        EXPECT_LE(high.x, areaMax.x + pixel);
        EXPECT_LE(high.y, areaMax.y + pixel);
        // An axis counts as filled when both of its edges are met within half a pixel.
        bool fillsAcross =
            std::abs(low.x - areaMin.x) < pixel && std::abs(high.x - areaMax.x) < pixel;
        bool fillsDown =
            std::abs(low.y - areaMin.y) < pixel && std::abs(high.y - areaMax.y) < pixel;
        EXPECT_TRUE(fillsAcross || fillsDown)
            << "(" << low.x << ", " << low.y << ") to (" << high.x << ", " << high.y << ")";
    }
}

}  // namespace
