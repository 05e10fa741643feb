/*
 * Fits a world box around the board into the screen area the HUD leaves free. Awake and Update
 * both lead to Fit, which remembers the size it used, so Update refits when the size differs from
 * that.
 */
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

void BoardCamera::Update() {
    if (engine::Engine::Current().screenSize != fittedSize) Fit();
}

void BoardCamera::Fit() {
    auto* camera = Owner()->GetComponent<engine::Camera>();
    // Without a camera fittedSize stays unchanged, so Update tries again.
    if (!camera) return;
    glm::vec2 screen = engine::Engine::Current().screenSize;
    // The bands are in reference pixels: at a scale of 0.5 the top band of 410 takes 205 screen
    // pixels.
    float scale = engine::Canvas::ScaleFor(screen);
    glm::vec2 areaMin = glm::vec2(BOARD_SIDE_MARGIN, HUD_TOP_BAND) * scale;
    glm::vec2 areaMax = screen - glm::vec2(BOARD_SIDE_MARGIN, HUD_BOTTOM_BAND) * scale;
    BoardVolume volume = GetBoardVolume();
    Owner()->transform.SetPosition(
        camera->PositionToFit(volume.min, volume.max, screen, areaMin, areaMax));
    fittedSize = screen;
}

}  // namespace numhop
