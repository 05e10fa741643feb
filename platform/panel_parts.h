// The parts the leaderboard's and the statistics' panels are made of: a dimmed panel over
// everything that a tap anywhere closes, its rounded card with a close button, and the icons,
// texts and buttons placed in the card's rect.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

namespace platform {

/// The card's colour and what is drawn on it; every text is at least 4.5:1 against the card,
/// the band that marks the latest level and the buttons.
constexpr glm::vec4 PANEL_DIM_COLOR{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 PANEL_CARD_COLOR{0.13f, 0.15f, 0.22f, 1.0f};
constexpr glm::vec4 PANEL_BAND_COLOR{0.2f, 0.23f, 0.33f, 1.0f};
constexpr glm::vec4 PANEL_BUTTON_COLOR{0.35f, 0.38f, 0.48f, 1.0f};  // the game's quiet buttons
constexpr glm::vec4 PANEL_BEST_COLOR{1.0f, 0.847f, 0.42f, 1.0f};    // #FFD86B, the coins' gold
constexpr glm::vec4 PANEL_TEXT_COLOR{1.0f};
/// Column heads and labels: quieter than the figures.
constexpr glm::vec4 PANEL_LABEL_COLOR{0.663f, 0.69f, 0.78f, 1.0f};  // #A9B0C7
/// Dark text on the gold of a new best.
constexpr glm::vec4 PANEL_ON_GOLD_COLOR{0.13f, 0.15f, 0.22f, 1.0f};

/// Reference pixels: the card's and the buttons' corners, as the game rounds its own.
constexpr float PANEL_CARD_RADIUS = 32.0f;
constexpr float PANEL_BUTTON_RADIUS = 24.0f;
/// The card's inner margin, and the height of its buttons along the bottom.
constexpr float PANEL_MARGIN = 40.0f;
constexpr float PANEL_BUTTON_HEIGHT = 130.0f;
/// Every card is at least this big: it covers whatever panel of the game lies under it.
constexpr glm::vec2 PANEL_MIN_CARD_SIZE{960.0f, 1100.0f};
/// The width the panels' cards have, and the room inside their margins.
constexpr float PANEL_CARD_WIDTH = PANEL_MIN_CARD_SIZE.x;
constexpr float PANEL_INNER_WIDTH = PANEL_CARD_WIDTH - 2.0f * PANEL_MARGIN;

/// The art the panels draw, by the names the game's art library holds them under; each a
/// light drawing that the panels tint.
inline constexpr const char* CLOSE_ART = "close";
inline constexpr const char* TROPHY_ART = "trophy";
inline constexpr const char* SCORE_ART = "score";
inline constexpr const char* NEW_BEST_ART = "new_best";
inline constexpr const char* CLOCK_ART = "clock";
inline constexpr const char* HOP_ART = "hop";
inline constexpr const char* AVERAGE_ART = "average";
inline constexpr const char* STACK_ART = "stack";
inline constexpr const char* LIST_ART = "list";
inline constexpr const char* COIN_ART = "coin";

/// The name of every panel's close button, at the card's bottom right.
inline constexpr const char* PANEL_CLOSE_NAME = "Close";

/// A panel named `name` over the game's interface at `sortOrder`, closed by a tap on it or on
/// its close button, with a card of `cardSize` (at least PANEL_MIN_CARD_SIZE) in the middle
/// of the screen. Returns the card.
engine::SceneObject* MakePanel(const char* name, int sortOrder, glm::vec2 cardSize);

/// A child of `parent` with a rect whose top left corner is at `position` from the parent's
/// top left corner.
engine::SceneObject* PlaceInCard(engine::SceneObject* parent, const char* name, glm::vec2 position,
                                 glm::vec2 size);

/// The card's title, along its top inside the margins.
engine::SceneObject* AddPanelTitle(engine::SceneObject* card, const std::string& title);

/// A text, centred in its rect.
engine::SceneObject* AddCardText(engine::SceneObject* parent, const char* name,
                                 const std::string& text, glm::vec2 position, glm::vec2 size,
                                 float fontSize, const glm::vec4& color);

/// An icon of the art library, `size` square, tinted `color`; taps pass through it.
engine::SceneObject* AddIcon(engine::SceneObject* parent, const char* name, const char* art,
                             glm::vec2 position, float size, const glm::vec4& color);

/// A rounded button in PANEL_BUTTON_COLOR; its icon and label are the caller's to add.
engine::SceneObject* AddCardButton(engine::SceneObject* parent, const char* name,
                                   glm::vec2 position, glm::vec2 size,
                                   std::function<void()> onClick);

}  // namespace platform
