// The one family of corner radii for every rounded shape, in reference pixels of the
// 1080 x 1920 canvas: the panels' cards, and the buttons, which the board's cards match at
// the size they show.
#pragma once

namespace numhop {

inline constexpr float PANEL_RADIUS = 32.0f;
inline constexpr float BUTTON_RADIUS = 24.0f;
/// A small strip inside a card, as the privacy page's folder.
inline constexpr float CHIP_RADIUS = 12.0f;

}  // namespace numhop
