// A view that opens over the settings (the privacy page, the about view): a shade over the
// screen that takes every tap, a card with its title, and the close button along the card's
// bottom, in the settings' own style. It starts hidden.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>

#include "engine/scene_object.h"

namespace numhop {

struct SettingsViewDef {
    const char* name;       ///< the view's root object
    const char* titleKey;   ///< the title's translation key, also its object's name
    const char* title;      ///< the title until the texts are translated
    const char* closeName;  ///< the close button's object
    float cardHeight;       ///< reference pixels, at least SETTINGS_CARD_SIZE.y
};

/// The settings' own card, in reference pixels. A view's card is wider, and at least as
/// tall, so that none of the settings shows around it.
inline constexpr glm::vec2 SETTINGS_CARD_SIZE{860.0f, 1100.0f};
/// The width of the view's card, and the height its title takes from the card's top, in
/// reference pixels; a line of the view is at most CONTENT_WIDTH wide.
inline constexpr float SETTINGS_VIEW_WIDTH = 980.0f;
inline constexpr float SETTINGS_VIEW_CONTENT_WIDTH = 900.0f;
inline constexpr float SETTINGS_VIEW_TITLE_BOTTOM = 200.0f;
/// The height the close button takes from the card's bottom.
inline constexpr float SETTINGS_VIEW_CLOSE_TOP = 230.0f;

/// Builds the view under `canvas`, after what is there, and returns its card.
engine::SceneObject* BuildSettingsView(engine::SceneObject* canvas, const SettingsViewDef& def);

/// Shows the view `card` belongs to, as long as it lives; `beforeShowing` runs first.
std::function<void()> ShowsView(engine::SceneObject* card,
                                std::function<void()> beforeShowing = nullptr);

}  // namespace numhop
