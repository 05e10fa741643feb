// The parts the leaderboard's and the statistics' panels are made of: a dimmed panel over
// everything that a tap anywhere closes, its card, and texts placed in the card's rect.
#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {
class SceneObject;
}

namespace platform {

/// The card's colour and what is drawn on it; every text is at least 4.5:1 against the card
/// and against the band that marks the latest level.
constexpr glm::vec4 PANEL_DIM_COLOR{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 PANEL_CARD_COLOR{0.13f, 0.15f, 0.22f, 1.0f};
constexpr glm::vec4 PANEL_BAND_COLOR{0.2f, 0.23f, 0.33f, 1.0f};
constexpr glm::vec4 PANEL_BUTTON_COLOR{0.27f, 0.3f, 0.4f, 1.0f};
constexpr glm::vec4 PANEL_BEST_COLOR{1.0f, 0.8f, 0.25f, 1.0f};
constexpr glm::vec4 PANEL_TEXT_COLOR{1.0f};

/// A panel named `name` over the game's interface at `sortOrder`, closed by a tap on it,
/// with a card of `cardSize` in the middle of the screen and a close mark in its corner.
/// Returns the card.
engine::SceneObject* MakePanel(const char* name, int sortOrder, glm::vec2 cardSize);

/// A child of `parent` with a rect whose top left corner is at `position` from the parent's
/// top left corner.
engine::SceneObject* PlaceInCard(engine::SceneObject* parent, const char* name, glm::vec2 position,
                                 glm::vec2 size);

/// A text, centred in its rect.
engine::SceneObject* AddCardText(engine::SceneObject* parent, const char* name,
                                 const std::string& text, glm::vec2 position, glm::vec2 size,
                                 float fontSize, const glm::vec4& color);

}  // namespace platform
