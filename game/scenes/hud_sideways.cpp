#include "game/scenes/hud_sideways.h"

#include <algorithm>
#include <string_view>

#include "engine/engine.h"
#include "game/scenes/board_camera.h"

namespace numhop {

namespace {

using places::BOTTOM;
using places::CENTRE;
using places::TOP;
using places::TOP_LEFT;
using places::TOP_RIGHT;

constexpr glm::vec2 RIGHT{1.0f, 0.5f};
/// A finger's target on the smallest phones on their side, 360 CSS pixels tall: 44 of them.
constexpr float TARGET = 132.0f;
/// The settings beside the board: a wide card, its switches left and its pages right, so
/// that it fits the short screen whole and every button keeps TARGET.
constexpr float SETTINGS_ROW_1 = 210.0f;
constexpr float SETTINGS_ROW_2 = 380.0f;
constexpr float SWITCH_COLUMN = -160.0f;
constexpr float SWITCH_LABEL_COLUMN = -480.0f;
constexpr float PAGE_COLUMN = 360.0f;
constexpr glm::vec2 SETTINGS_CARD{1440.0f, 760.0f};
/// The views that open over the settings (their cards by path) keep at least this ratio of
/// width to height beside the board, a little over the settings' own: scaled to fit the
/// short screen they still cover the wide settings card whole.
constexpr const char* VIEW_CARDS[] = {"PanelPrivacy/Card", "PanelAbout/Card"};
constexpr float VIEW_ASPECT = 1.03f * SETTINGS_CARD.x / SETTINGS_CARD.y;

/// Where the HUD's elements go beside the board, in reference pixels, by their path under
/// the canvas: the scores and the lines under them centred in the left band, under the
/// currencies and the level; the upgrades at the right, under the menu button.
struct SidePlace {
    const char* path;
    Place beside;
};
constexpr SidePlace SIDE_PLACES[] = {
    {"ButtonSetting", {TOP_RIGHT, {-40, 50}, {TARGET, TARGET}}},
    {"HighScoreTitle", {TOP_LEFT, {160, 400}, {400, 60}}},
    {"BestScore", {TOP_LEFT, {160, 460}, {400, 80}}},
    {"TextCurrentScore", {TOP_LEFT, {10, 550}, {700, 180}}},
    {"TextMessage", {TOP_LEFT, {20, 800}, {680, 90}}},
    {"Coach", {TOP_LEFT, {20, 805}, {680, 80}}},
    {"UpgradePanel", {RIGHT, {-40, 60}, {440, 640}}},
    {"UpgradePanel/StartNumber", {CENTRE, {0, -160}, {440, 300}}},
    {"UpgradePanel/Income", {CENTRE, {0, 160}, {440, 300}}},
    {"PanelSettings/Card", {CENTRE, {0, 0}, SETTINGS_CARD}},
    {"PanelSettings/Card/TextSettings", {TOP, {0, 50}, {800, 120}}},
    {"PanelSettings/Card/TextSound", {TOP, {SWITCH_LABEL_COLUMN, SETTINGS_ROW_1}, {380, TARGET}}},
    {"PanelSettings/Card/ToggleSound", {TOP, {SWITCH_COLUMN, SETTINGS_ROW_1}, {264, TARGET}}},
    {"PanelSettings/Card/TextVibration",
     {TOP, {SWITCH_LABEL_COLUMN, SETTINGS_ROW_2}, {380, TARGET}}},
    {"PanelSettings/Card/ToggleVibration", {TOP, {SWITCH_COLUMN, SETTINGS_ROW_2}, {264, TARGET}}},
    {"PanelSettings/Card/ButtonPrivacy", {TOP, {PAGE_COLUMN, SETTINGS_ROW_1}, {660, TARGET}}},
    {"PanelSettings/Card/ButtonAbout", {TOP, {PAGE_COLUMN, SETTINGS_ROW_2}, {660, TARGET}}},
    {"PanelSettings/Card/ButtonCloseSettings", {BOTTOM, {0, -50}, {400, TARGET}}},
    {"PanelSettings/Card/ButtonStatistics", {BOTTOM, {310, -50}, {TARGET, TARGET}}},
    // Its card shrinks to 0.93 of its size on the short screen; the button keeps TARGET.
    {"PanelPrivacy/Card/ButtonClosePrivacy", {BOTTOM, {0, -50}, {400, 1.08f * TARGET}}},
};

engine::SceneObject* ChildNamed(const engine::SceneObject& parent, std::string_view name) {
    for (const auto& child : parent.Children())
        if (child->name == name) return child.get();
    return nullptr;
}

// The object at `path`, names joined by '/', under `root`; null when there is none.
engine::SceneObject* ObjectAt(engine::SceneObject* root, std::string_view path) {
    while (root && !path.empty()) {
        size_t slash = path.find('/');
        root = ChildNamed(*root, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return root;
}

void PlaceRect(engine::RectTransform& rect, const Place& place) {
    rect.anchorMin = rect.anchorMax = rect.pivot = place.anchor;
    rect.anchoredPosition = place.offset;
    rect.sizeDelta = place.size;
}
}  // namespace

void HudSideways::Add(engine::SceneObject* object, Place beside) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) return;
    elements.push_back({rect, {rect->pivot, rect->anchoredPosition, rect->sizeDelta}, beside});
}

void AddHudSideways(engine::SceneObject* canvas) {
    auto* sideways = canvas->AddComponent<HudSideways>();
    for (const SidePlace& place : SIDE_PLACES)
        if (engine::SceneObject* object = ObjectAt(canvas, place.path))
            sideways->Add(object, place.beside);
    for (const char* path : VIEW_CARDS) {
        engine::SceneObject* card = ObjectAt(canvas, path);
        const auto* rect = card ? card->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        glm::vec2 size = rect->sizeDelta;
        size.x = std::max(size.x, size.y * VIEW_ASPECT);
        sideways->Add(card, {rect->pivot, rect->anchoredPosition, size});
    }
}

void HudSideways::Update() {
    bool beside = HudStandsBeside(engine::Engine::Current().screenSize);
    if (beside == standsBeside) return;
    standsBeside = beside;
    for (Element& element : elements)
        if (element.rect.IsValid())
            PlaceRect(*element.rect.Get(), beside ? element.beside : element.upright);
}

}  // namespace numhop
