// The palette's contrasts by WCAG's formula: every text and glyph at least 4.5:1 against
// what lies behind it, and the good cards' glyphs at least 20 units of CIE L* lighter than
// the bad ones', so they read apart without their hue.
#include <gtest/gtest.h>

#include "game/assets/colors.h"
#include "tests/support/contrast.h"

namespace numhop {
namespace {

using contrasttest::CieLightness;
using contrasttest::ContrastRatio;
using contrasttest::Over;

constexpr double TEXT_CONTRAST = 4.5;
constexpr double LIGHTNESS_GAP = 20.0;
// The panels lie on a dimming veil over the board.
constexpr glm::vec4 VEIL{0.0f, 0.0f, 0.0f, 0.55f};

glm::vec3 Opaque(glm::vec4 color) { return glm::vec3(color); }

// A panel as drawn: over the veil, over the background or over the lightest glyph.
glm::vec3 PanelOver(glm::vec4 behind) { return Over(PANEL_COLOR, Over(VEIL, Opaque(behind))); }

struct Pair {
    const char* what;
    glm::vec3 front;
    glm::vec3 back;
};

TEST(Palette, EveryTextAndGlyphStandsOutFromWhatLiesBehindIt) {
    const Pair pairs[] = {
        {"a plus or times card's glyphs on the tile", Opaque(GOOD_GLYPH_COLOR), Opaque(TILE_COLOR)},
        {"a minus or divide card's glyphs on the tile", Opaque(BAD_GLYPH_COLOR),
         Opaque(TILE_COLOR)},
        {"a plus or times card's glyphs on its tinted tile", Opaque(GOOD_GLYPH_COLOR),
         Opaque(GOOD_TILE_COLOR)},
        {"a minus or divide card's glyphs on its tinted tile", Opaque(BAD_GLYPH_COLOR),
         Opaque(BAD_TILE_COLOR)},
        {"the player's number on the tile", Opaque(PLAYER_COLOR), Opaque(TILE_COLOR)},
        {"the coins on the background", Opaque(GOLD_COLOR), Opaque(BACKGROUND_COLOR)},
        {"the gems on the background", Opaque(GEM_COLOR), Opaque(BACKGROUND_COLOR)},
        {"the score on the background", Opaque(TEXT_COLOR), Opaque(BACKGROUND_COLOR)},
        {"a panel's text", Opaque(TEXT_COLOR), PanelOver(BACKGROUND_COLOR)},
        {"a panel's gold text", Opaque(GOLD_COLOR), PanelOver(BACKGROUND_COLOR)},
        {"a panel's gold text over a card", Opaque(GOLD_COLOR), PanelOver(GOOD_GLYPH_COLOR)},
        {"the privacy policy on the settings panel", Opaque(TEXT_SECONDARY_COLOR),
         PanelOver(BACKGROUND_COLOR)},
        {"the privacy policy over a card", Opaque(TEXT_SECONDARY_COLOR),
         PanelOver(GOOD_GLYPH_COLOR)},
        {"a label on the primary buttons: an upgrade's gain, level and price, the next "
         "level's word",
         Opaque(TEXT_COLOR), Opaque(PRIMARY_BUTTON_COLOR)},
        {"an upgrade's labels while it cannot be bought", Opaque(TEXT_COLOR),
         Opaque(LOCKED_BUTTON_COLOR)},
        {"the close label", Opaque(TEXT_COLOR), Opaque(QUIET_BUTTON_COLOR)},
        {"a toggle's marks when on", Opaque(TEXT_COLOR), Opaque(TOGGLE_ON_COLOR)},
        {"a toggle's marks when off", Opaque(TEXT_COLOR), Opaque(TOGGLE_OFF_COLOR)},
    };
    for (const Pair& pair : pairs)
        EXPECT_GE(ContrastRatio(pair.front, pair.back), TEXT_CONTRAST) << pair.what;
}

// The tiles' tints change their hue, not their lightness: no glyph loses contrast on them.
TEST(Palette, TheTintedTilesAreAsLightAsThePlainOne) {
    for (glm::vec4 tint : {GOOD_TILE_COLOR, BAD_TILE_COLOR})
        EXPECT_NEAR(CieLightness(Opaque(tint)), CieLightness(Opaque(TILE_COLOR)), 0.5);
}

TEST(Palette, GoodAndBadCardsDifferInLightness) {
    EXPECT_GE(CieLightness(Opaque(GOOD_GLYPH_COLOR)) - CieLightness(Opaque(BAD_GLYPH_COLOR)),
              LIGHTNESS_GAP);
    EXPECT_GE(CieLightness(Opaque(GOOD_FLASH_COLOR)) - CieLightness(Opaque(BAD_FLASH_COLOR)), 0.0);
}

// The formula itself, against figures WCAG's own tools give.
TEST(Palette, ContrastFollowsWcag) {
    struct Case {
        glm::vec3 a, b;
        double ratio;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, 21.0},
        {{1, 1, 1}, {1, 1, 1}, 1.0},
        {Opaque(Rgb(0x767676)), {1, 1, 1}, 4.54},
        {Opaque(Rgb(0x6EF0B4)), Opaque(Rgb(0x262C45)), 9.67},
        {Opaque(Rgb(0xF27B45)), Opaque(Rgb(0x262C45)), 5.03},
        {{1, 1, 1}, Opaque(Rgb(0x2F66E0)), 5.12},
    };
    for (const Case& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01);
    EXPECT_NEAR(CieLightness({1, 1, 1}), 100.0, 1e-6);
    EXPECT_NEAR(CieLightness(Opaque(Rgb(0x6EF0B4))), 86.5, 0.5);
    EXPECT_NEAR(CieLightness(Opaque(Rgb(0xF27B45))), 64.5, 0.5);
}

}  // namespace
}  // namespace numhop
