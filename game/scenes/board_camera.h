// The main camera's place: it shows the whole board, every card with its widest number and
// the arc of a hop included, as large as it fits between the HUD's bands, at any window
// size and shape.
#pragma once

#include <glm/glm.hpp>

#include "engine/behaviour.h"

namespace numhop {

/// Reference pixels of the interface (engine/ui/canvas.h) that the HUD takes along the top
/// (the coins, the gems, the best score and the score, down to 390) and the bottom (the
/// upgrade panel, from 1920 - 400), and a margin at each side; the board keeps clear of them.
constexpr float HUD_TOP_BAND = 410.0f;
constexpr float HUD_BOTTOM_BAND = 420.0f;
constexpr float BOARD_SIDE_MARGIN = 30.0f;
/// Reference pixels the HUD takes at each side of the board when it stands beside it.
constexpr float HUD_SIDE_BAND = 720.0f;

/// True when the HUD stands beside the board, the scores left and the upgrades right,
/// rather than above and below it: only where the interface is shorter than the reference
/// screen (a touch screen on its side, see engine::Canvas::ScaleFor), and there only when
/// that leaves the board more room. A desktop window never has it.
bool HudStandsBeside(glm::vec2 screenSize);

/// The world box that holds everything the board shows.
struct BoardVolume {
    glm::vec3 min;
    glm::vec3 max;
};

/// The tiles of the nine cells, from below their bottom face up to the top of a hop's arc
/// with the number on it. A card's display stays inside its tile at every length, its
/// widest (five digits and a sign) included: the more digits, the smaller the row.
BoardVolume GetBoardVolume();

/// On the main camera: places it for the screen's size as the game starts and again each
/// time the size or the interface's scale changes, keeping the camera's rotation and field of view.
class BoardCamera : public engine::Cloneable<BoardCamera, engine::Behaviour> {
public:
    void Awake() override { Fit(); }
    void Update() override;

private:
    void Fit();
    glm::vec2 fittedSize{0.0f};
    float fittedScale = 0.0f;
};

}  // namespace numhop
