// The game's palette: the background, the board's tile and glyphs, and the interface. Every
// text and glyph is at least 4.5:1 against what lies behind it by WCAG's formula, and the
// good and bad cards differ in lightness, not in hue alone (tests/game/assets/palette_test.cpp
// holds the table).
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace numhop {

/// An opaque sRGB colour from its hex code, 0xRRGGBB.
constexpr glm::vec4 Rgb(std::uint32_t hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f,
            1.0f};
}

/// What the window shows as it opens, what every frame is cleared to, and the loading
/// screen's colour: the start shows one colour throughout.
constexpr glm::vec4 BACKGROUND_COLOR{0.11f, 0.13f, 0.20f, 1.0f};
/// Behind the board once it shows: a quiet fall from the background colour to darker.
constexpr glm::vec4 BACKDROP_TOP{0.102f, 0.122f, 0.2f, 1.0f};       // #1A1F33
constexpr glm::vec4 BACKDROP_BOTTOM{0.067f, 0.078f, 0.122f, 1.0f};  // #11141F

/// The game's one gold: the player's number, the coins, the best score and the words that
/// call to be read.
constexpr glm::vec4 GOLD_COLOR = Rgb(0xFFD86B);

/// The board: the card's tile, the glyphs of the cards that raise the number (plus, times:
/// a light mint) and of those that lower it (minus, divide: an orange more than 20 units of
/// CIE L* darker, so the two read apart in grey and under colour-vision deficiencies), and
/// the player's number in the gold. Under a card the tile leans towards teal for the good
/// cards and rust for the bad, as light as the plain tile so each glyph keeps its contrast.
constexpr glm::vec4 TILE_COLOR = Rgb(0x262C45);
constexpr glm::vec4 GOOD_TILE_COLOR = Rgb(0x16303D);
constexpr glm::vec4 BAD_TILE_COLOR = Rgb(0x392830);
constexpr glm::vec4 GOOD_GLYPH_COLOR = Rgb(0x6EF0B4);
constexpr glm::vec4 BAD_GLYPH_COLOR = Rgb(0xF27B45);
constexpr glm::vec4 PLAYER_COLOR = GOLD_COLOR;
/// The player's number flashes these, brighter, as a card's operation lands on it.
constexpr glm::vec4 GOOD_FLASH_COLOR = Rgb(0xA8FFD6);
constexpr glm::vec4 BAD_FLASH_COLOR = Rgb(0xFFA77E);

/// The interface: texts, the gems' blue, the panels behind them and the buttons, each dark
/// enough for its white label.
constexpr glm::vec4 TEXT_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 TEXT_SECONDARY_COLOR = Rgb(0xA9B0C7);
constexpr glm::vec4 GEM_COLOR = Rgb(0x7FD8FF);
constexpr glm::vec4 PANEL_COLOR{0.13f, 0.15f, 0.22f, 0.96f};
/// The one colour that calls to be pressed: the upgrades, the next level, a toggle that is
/// on. White on it is 5.1:1; the gold is not (3.7:1), so the labels on it are white.
constexpr glm::vec4 PRIMARY_BUTTON_COLOR = Rgb(0x2F66E0);
/// An upgrade the coins do not cover yet: a slate that no longer calls to be pressed.
constexpr glm::vec4 LOCKED_BUTTON_COLOR = Rgb(0x343B56);
constexpr glm::vec4 QUIET_BUTTON_COLOR{0.35f, 0.38f, 0.48f, 1.0f};
/// A settings toggle's track when on and when off, under its white marks.
constexpr glm::vec4 TOGGLE_ON_COLOR = PRIMARY_BUTTON_COLOR;
constexpr glm::vec4 TOGGLE_OFF_COLOR = Rgb(0xB03A2E);

}  // namespace numhop
