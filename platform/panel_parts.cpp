/*
 * Builds the objects a panel is made of. MakePanel creates the root, the card on it and the card's
 * close button, and returns the card, on which callers then place their title, texts, icons and
 * buttons. Each of those goes through PlaceInCard, so they share one way of measuring: from the
 * parent's top left corner to the child's. Nothing is kept here between calls; the state lives in
 * the scene's objects.
 */
#include "platform/panel_parts.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fit_in_canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace platform {

namespace {
constexpr float CLOSE_WIDTH = 400.0f;
constexpr float CLOSE_ICON_SIZE = 110.0f;
constexpr float TITLE_HEIGHT = 110.0f;
constexpr float TITLE_FONT_SIZE = 64.0f;
}  // namespace

engine::SceneObject* MakePanel(const char* name, int sortOrder, glm::vec2 cardSize) {
    engine::SceneObject* panel = engine::Engine::Current().CreateObject(name);
    panel->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    panel->AddComponent<engine::Image>()->color = PANEL_DIM_COLOR;
    // The whole panel is a close button too.
    auto close = [panel] { engine::Destroy(panel); };
    // The same `close` goes to the backdrop and to the close button; it holds the root's pointer
    // by value, so it outlives this call.
    auto* backdrop = panel->AddComponent<engine::Button>();
    backdrop->onClick.AddListener(close);
    backdrop->focusable = false;  // the close button takes the focus instead

    // Taken for each side on its own: {960, 900} becomes {960, 1100}. It has to come before the
    // close button is placed, since that position is worked out from the final size.
    cardSize = glm::max(cardSize, PANEL_MIN_CARD_SIZE);
    engine::SceneObject* card = panel->CreateChild("Card");
    card->AddComponent<engine::RectTransform>()->sizeDelta = cardSize;
    card->AddComponent<engine::FitInCanvas>();
    auto* image = card->AddComponent<engine::Image>();
    image->color = PANEL_CARD_COLOR;
    image->cornerRadius = PANEL_CARD_RADIUS;
    image->dropShadow = true;

    glm::vec2 closeSize{CLOSE_WIDTH, PANEL_BUTTON_HEIGHT};
    // The top left corner that puts the button at the bottom right, inside the margin: on a 960 by
    // 1100 card, x is 960 - 400 - 40 = 520 and y is 1100 - 130 - 40 = 930.
    engine::SceneObject* button = AddCardButton(
        card, PANEL_CLOSE_NAME, cardSize - closeSize - PANEL_MARGIN, closeSize, close);
    // Half of the spare room on each side centres the mark: (400 - 110) / 2 = 145 across and (130
    // - 110) / 2 = 10 down.
    AddIcon(button, "Mark", CLOSE_ART, (closeSize - CLOSE_ICON_SIZE) * 0.5f, CLOSE_ICON_SIZE,
            PANEL_TEXT_COLOR);
    return card;
}

engine::SceneObject* PlaceInCard(engine::SceneObject* parent, const char* name, glm::vec2 position,
                                 glm::vec2 size) {
    engine::SceneObject* object = parent->CreateChild(name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // With both anchors in one point the rect doesn't stretch with its parent, so `sizeDelta` is
    // its size; the pivot in the same corner makes `anchoredPosition` the distance from corner to
    // corner.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

engine::SceneObject* AddPanelTitle(engine::SceneObject* card, const std::string& title) {
    return AddCardText(card, "Title", title, {PANEL_MARGIN, PANEL_MARGIN},
                       {PANEL_INNER_WIDTH, TITLE_HEIGHT}, TITLE_FONT_SIZE, PANEL_TEXT_COLOR);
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

engine::SceneObject* AddIcon(engine::SceneObject* parent, const char* name, const char* art,
                             glm::vec2 position, float size, const glm::vec4& color) {
    engine::SceneObject* icon = PlaceInCard(parent, name, position, glm::vec2(size));
    auto* image = icon->AddComponent<engine::Image>();
    image->art = art;
    // The art is multiplied by `color`, so white leaves a drawing in its own colours.
    image->tintArt = true;
    image->color = color;
    // Otherwise the icon could take the tap meant for the button it lies on, as the close mark
    // does.
    image->raycastTarget = false;
    return icon;
}

engine::SceneObject* AddCardButton(engine::SceneObject* parent, const char* name,
                                   glm::vec2 position, glm::vec2 size,
                                   std::function<void()> onClick) {
    engine::SceneObject* button = PlaceInCard(parent, name, position, size);
    auto* image = button->AddComponent<engine::Image>();
    image->color = PANEL_BUTTON_COLOR;
    image->cornerRadius = PANEL_BUTTON_RADIUS;
    button->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace platform
