#include "platform/box_icons.h"

#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace platform {

namespace {
constexpr IconBox PODIUM[] = {{{0, 40}, {26, 40}}, {{27, 10}, {26, 70}}, {{54, 55}, {26, 25}}};
constexpr IconBox TROPHY[] = {{{12, 0}, {56, 10}},  {{18, 10}, {44, 28}}, {{0, 6}, {14, 8}},
                              {{66, 6}, {14, 8}},   {{0, 6}, {6, 22}},    {{74, 6}, {6, 22}},
                              {{34, 38}, {12, 22}}, {{18, 60}, {44, 12}}};
constexpr IconBox CLIMB[] = {{{0, 50}, {22, 30}}, {{29, 28}, {22, 52}}, {{58, 4}, {22, 76}}};
constexpr IconBox UP[] = {{{34, 0}, {12, 10}},
                          {{24, 10}, {32, 10}},
                          {{14, 20}, {52, 10}},
                          {{4, 30}, {72, 10}},
                          {{30, 40}, {20, 40}}};

engine::SceneObject* Place(engine::SceneObject* parent, const char* name, glm::vec2 position,
                           glm::vec2 size) {
    engine::SceneObject* object = parent->CreateChild(name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}
}  // namespace

const std::span<const IconBox> PODIUM_ICON{PODIUM};
const std::span<const IconBox> TROPHY_ICON{TROPHY};
const std::span<const IconBox> CLIMB_ICON{CLIMB};
const std::span<const IconBox> UP_ICON{UP};

engine::SceneObject* AddBoxIcon(engine::SceneObject* parent, const char* name, glm::vec2 position,
                                std::span<const IconBox> boxes, const glm::vec4& color,
                                float scale) {
    engine::SceneObject* icon = Place(parent, name, position, glm::vec2(ICON_SIZE * scale));
    for (const IconBox& box : boxes)
        Place(icon, "Box", box.offset * scale, box.size * scale)
            ->AddComponent<engine::Image>()
            ->color = color;
    return icon;
}

}  // namespace platform
