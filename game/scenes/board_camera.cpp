#include "game/scenes/board_camera.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "game/assets/game_meshes.h"
#include "game/board/throw_preview.h"
#include "game/scenes/game_scene.h"

namespace numhop {

namespace {
/// The number's largest scale over its resting one: the pulse of each arrival.
constexpr float NUMBER_PULSE = 1.25f;
}  // namespace

BoardVolume GetBoardVolume() {
    const float halfTile = TILE_SIDE * 0.5f * CELL_SCALE;
    // One hop between neighbouring cells stands for the height of them all; the highest of its
    // preview points is kept.
    float arcTop = 0.0f;
    for (const glm::vec3& point :
         ThrowPreview::GetPositions(CellPosition(1, 0), CellPosition(1, 1)))
        arcTop = std::max(arcTop, point.y);
    glm::vec3 low = CellPosition(0, 0) - glm::vec3(halfTile, TILE_THICKNESS * CELL_SCALE, halfTile);
    glm::vec3 high =
        CellPosition(2, 2) +
        glm::vec3(halfTile, arcTop + NUMBER_THICKNESS * CELL_SCALE * NUMBER_PULSE, halfTile);
    return {low, high};
}

bool HudStandsBeside(glm::vec2 screenSize) {
    // Below this the canvas is shorter than the reference screen, which no desktop window is.
    constexpr float SHORTER = 0.999f;
    glm::vec2 canvas = screenSize / engine::Canvas::ScaleFor(screenSize);
    if (canvas.y >= engine::REFERENCE_HEIGHT * SHORTER) return false;
    // The board is about as wide as tall: its room is the shorter side of its area.
    float between =
        std::min(canvas.x - 2.0f * BOARD_SIDE_MARGIN, canvas.y - HUD_TOP_BAND - HUD_BOTTOM_BAND);
    float beside = std::min(canvas.x - 2.0f * HUD_SIDE_BAND, canvas.y - 2.0f * BOARD_SIDE_MARGIN);
    return beside > between;
}

void BoardCamera::Update() {
    glm::vec2 screen = engine::Engine::Current().screenSize;
    if (screen != fittedSize || engine::Canvas::ScaleFor(screen) != fittedScale) Fit();
}

void BoardCamera::Fit() {
    auto* camera = Owner()->GetComponent<engine::Camera>();
    if (!camera) return;
    glm::vec2 screen = engine::Engine::Current().screenSize;
    float scale = engine::Canvas::ScaleFor(screen);
    glm::vec2 areaMin = glm::vec2(BOARD_SIDE_MARGIN, HUD_TOP_BAND) * scale;
    glm::vec2 areaMax = screen - glm::vec2(BOARD_SIDE_MARGIN, HUD_BOTTOM_BAND) * scale;
    if (HudStandsBeside(screen)) {
        areaMin = glm::vec2(HUD_SIDE_BAND, BOARD_SIDE_MARGIN) * scale;
        areaMax = screen - areaMin;
    }
    BoardVolume volume = GetBoardVolume();
    Owner()->transform.SetPosition(
        camera->PositionToFit(volume.min, volume.max, screen, areaMin, areaMax));
    fittedSize = screen;
    fittedScale = scale;
}

}  // namespace numhop
