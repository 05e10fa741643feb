/*
 * Builds the object tree a panel starts from, plus helpers that fill it. MakePanel creates the
 * root, hangs a card under it and returns the card rather than the root, so callers pass the
 * result straight on as the parent for PlaceInCard and AddCardText. No pointer is kept here: the
 * root's click listener holds the one used to destroy the tree.
 */
#include "platform/panel_parts.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace platform {

namespace {
constexpr float CLOSE_SIZE = 100.0f;
constexpr float CLOSE_FONT_SIZE = 90.0f;
}  // namespace

engine::SceneObject* MakePanel(const char* name, int sortOrder, glm::vec2 cardSize) {
    engine::SceneObject* panel = engine::Engine::Current().CreateObject(name);
    panel->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    panel->AddComponent<engine::Image>()->color = PANEL_DIM_COLOR;
    // The whole panel is its close button.
    panel->AddComponent<engine::Button>()->onClick.AddListener([panel] { engine::Destroy(panel); });

    engine::SceneObject* card = panel->CreateChild("Card");
    // Anchors and pivot stay at their defaults here, unlike in the other rects below; the card's
    // place in the middle of the screen rests on those defaults.
    auto* rect = card->AddComponent<engine::RectTransform>();
    rect->sizeDelta = cardSize;
    card->AddComponent<engine::Image>()->color = PANEL_CARD_COLOR;

    engine::SceneObject* close = card->CreateChild("Close");
    auto* closeRect = close->AddComponent<engine::RectTransform>();
    // Anchors on the card's top right corner and a pivot on the mark's own top left: with
    // CLOSE_SIZE 100 the mark starts 110 left of the card's right edge and ends 10 short of it.
    closeRect->anchorMin = closeRect->anchorMax = {1.0f, 0.0f};
    closeRect->pivot = {0.0f, 0.0f};
    closeRect->anchoredPosition = {-CLOSE_SIZE - 10.0f, 10.0f};
    closeRect->sizeDelta = {CLOSE_SIZE, CLOSE_SIZE};
    // Only drawn, with no listener of its own; closing is left to the root's button.
    auto* mark = close->AddComponent<engine::Text>();
    mark->text = "\u00d7";
    mark->fontSize = CLOSE_FONT_SIZE;
    mark->color = PANEL_TEXT_COLOR;
    return card;
}

engine::SceneObject* PlaceInCard(engine::SceneObject* parent, const char* name, glm::vec2 position,
                                 glm::vec2 size) {
    engine::SceneObject* object = parent->CreateChild(name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // With all three at the zero corner, position is the plain offset between the two top left
    // corners.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

engine::SceneObject* AddCardText(engine::SceneObject* parent, const char* name,
                                 const std::string& text, glm::vec2 position, glm::vec2 size,
                                 float fontSize, const glm::vec4& color) {
    engine::SceneObject* line = PlaceInCard(parent, name, position, size);
    auto* field = line->AddComponent<engine::Text>();
    field->text = text;
    field->fontSize = fontSize;
    field->color = color;
    return line;
}

}  // namespace platform
