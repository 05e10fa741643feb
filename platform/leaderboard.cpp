#include "platform/leaderboard.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace platform {

namespace {
/// Above the game's own interface. Rows run down from the card's top edge.
constexpr int PANEL_SORT_ORDER = 100;
constexpr glm::vec4 DIM_COLOR{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 CARD_COLOR{0.13f, 0.15f, 0.22f, 1.0f};
constexpr glm::vec4 BEST_COLOR{1.0f, 0.8f, 0.25f, 1.0f};
constexpr glm::vec2 CARD_SIZE{760.0f, 620.0f};
constexpr float LINE_HEIGHT = 130.0f;

void AddLine(engine::SceneObject* card, const char* name, const std::string& text, int row,
             const glm::vec4& color) {
    engine::SceneObject* line = card->CreateChild(name);
    auto* rect = line->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    rect->anchoredPosition = {0.0f, 60.0f + LINE_HEIGHT * static_cast<float>(row)};
    rect->sizeDelta = {CARD_SIZE.x - 80.0f, LINE_HEIGHT};
    auto* field = line->AddComponent<engine::Text>();
    field->text = text;
    field->fontSize = row == 0 ? 80.0f : 64.0f;
    field->color = color;
}
}  // namespace

Leaderboard& Leaderboard::Get() {
    static Leaderboard leaderboard;
    return leaderboard;
}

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
    glm::vec4 scoreColor = best ? BEST_COLOR : glm::vec4(1.0f);
    AddLine(card, "Title", "Leaderboard", 0, glm::vec4(1.0f));
    AddLine(card, "Previous", "Best " + std::to_string(previousScore), 1, glm::vec4(1.0f));
    AddLine(card, "Score", "Score " + std::to_string(newScore), 2, scoreColor);
    AddLine(card, "Tap", best ? "New best!" : "Tap to go on", 3, scoreColor);
}

}  // namespace platform
