#include "platform/leaderboard.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/box_icons.h"

namespace platform {

namespace {
/// Above the game's own interface. Rows run down from the card's top edge.
constexpr int PANEL_SORT_ORDER = 100;
constexpr glm::vec4 DIM_COLOR{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 CARD_COLOR{0.13f, 0.15f, 0.22f, 1.0f};
constexpr glm::vec4 BEST_COLOR{1.0f, 0.8f, 0.25f, 1.0f};
constexpr glm::vec4 WHITE{1.0f};
constexpr glm::vec2 CARD_SIZE{760.0f, 620.0f};
constexpr float LINE_HEIGHT = 130.0f;
constexpr float FIRST_LINE = 60.0f;

engine::SceneObject* Place(engine::SceneObject* parent, const char* name, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size) {
    engine::SceneObject* object = parent->CreateChild(name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = {0.0f, 0.0f};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

engine::SceneObject* AddNumber(engine::SceneObject* card, const char* name, int number, int row,
                               float fontSize, const glm::vec4& color) {
    float top = FIRST_LINE + LINE_HEIGHT * static_cast<float>(row);
    engine::SceneObject* line =
        Place(card, name, {0.0f, 0.0f}, {200.0f, top}, {420.0f, LINE_HEIGHT});
    auto* field = line->AddComponent<engine::Text>();
    field->text = std::to_string(number);
    field->fontSize = fontSize;
    field->color = color;
    return line;
}

float IconTop(int row) {
    return FIRST_LINE + LINE_HEIGHT * static_cast<float>(row) + (LINE_HEIGHT - ICON_SIZE) * 0.5f;
}
}  // namespace

Leaderboard& Leaderboard::Get() {
    static Leaderboard leaderboard;
    return leaderboard;
}

// Figures by icon and number: a podium over the card, a cup by the best before, climbing
// bars by the new score; a new best gets the arrow up and the cup beside it, in gold. The
// "x" in the corner says how to close it; a tap anywhere does.
void Leaderboard::ShowPanel(int previousScore, int newScore) {
    bool best = newScore > previousScore;
    engine::GameEvents().Add(
        "leaderboard", "show",
        {{"previous", int64_t{previousScore}}, {"score", int64_t{newScore}}, {"best", best}});

    engine::SceneObject* panel = engine::Engine::Current().CreateObject(PANEL_NAME);
    panel->AddComponent<engine::Canvas>()->sortOrder = PANEL_SORT_ORDER;
    panel->AddComponent<engine::Image>()->color = DIM_COLOR;
    // The whole panel is its close button.
    panel->AddComponent<engine::Button>()->onClick.AddListener([panel] { engine::Destroy(panel); });

    engine::SceneObject* card = panel->CreateChild("Card");
    auto* rect = card->AddComponent<engine::RectTransform>();
    rect->sizeDelta = CARD_SIZE;
    card->AddComponent<engine::Image>()->color = CARD_COLOR;

    AddBoxIcon(card, "Title", {(CARD_SIZE.x - ICON_SIZE) * 0.5f, FIRST_LINE + 10.0f}, PODIUM_ICON,
               WHITE);
    auto* close = Place(card, "Close", {1.0f, 0.0f}, {-110.0f, 10.0f}, {100.0f, 100.0f})
                      ->AddComponent<engine::Text>();
    close->text = "\u00d7";
    close->fontSize = 90.0f;
    close->color = WHITE;

    AddBoxIcon(card, "PreviousIcon", {100.0f, IconTop(1)}, TROPHY_ICON, WHITE);
    AddNumber(card, "Previous", previousScore, 1, 72.0f, WHITE);
    AddBoxIcon(card, "ScoreIcon", {100.0f, IconTop(2)}, CLIMB_ICON, best ? BEST_COLOR : WHITE);
    AddNumber(card, "Score", newScore, 2, 90.0f, best ? BEST_COLOR : WHITE);
    if (best) {
        engine::SceneObject* mark =
            Place(card, "NewBest", {0.0f, 0.0f}, {0.0f, IconTop(3)}, {CARD_SIZE.x, ICON_SIZE});
        AddBoxIcon(mark, "Up", {CARD_SIZE.x * 0.5f - ICON_SIZE - 10.0f, 0.0f}, UP_ICON, BEST_COLOR);
        AddBoxIcon(mark, "Cup", {CARD_SIZE.x * 0.5f + 10.0f, 0.0f}, TROPHY_ICON, BEST_COLOR);
    }
}

}  // namespace platform
