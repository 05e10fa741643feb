/*
 * Holds each icon as a table of boxes on an 80 by 80 grid, with y growing downwards, and builds an
 * icon as one parent object with a child image per box. The tables stay private to this file and
 * are reached through the spans, which carry their lengths. A new icon needs a table here, a span,
 * and its declaration in the header.
 */
#include "platform/box_icons.h"

#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/panel_parts.h"

namespace platform {

namespace {
// Each step's top and height add up to 80, so all three stand on the same base line: 40 + 40, 10 +
// 70, 55 + 25.
constexpr IconBox PODIUM[] = {{{0, 40}, {26, 40}}, {{27, 10}, {26, 70}}, {{54, 55}, {26, 25}}};
// The handles overlap at their corners, so a translucent colour would look denser there.
constexpr IconBox TROPHY[] = {{{12, 0}, {56, 10}},  {{18, 10}, {44, 28}}, {{0, 6}, {14, 8}},
                              {{66, 6}, {14, 8}},   {{0, 6}, {6, 22}},    {{74, 6}, {6, 22}},
                              {{34, 38}, {12, 22}}, {{18, 60}, {44, 12}}};
constexpr IconBox CLIMB[] = {{{0, 50}, {22, 30}}, {{29, 28}, {22, 52}}, {{58, 4}, {22, 76}}};
// Each step of the head is 20 wider and starts 10 further left, which keeps it centred on x = 40,
// like the shaft.
constexpr IconBox UP[] = {{{34, 0}, {12, 10}},
                          {{24, 10}, {32, 10}},
                          {{14, 20}, {52, 10}},
                          {{4, 30}, {72, 10}},
                          {{30, 40}, {20, 40}}};
constexpr IconBox FLAG[] = {{{8, 0}, {10, 80}}, {{18, 4}, {54, 32}}};
constexpr IconBox CALENDAR[] = {{{18, 0}, {8, 14}},   {{54, 0}, {8, 14}},   {{4, 8}, {72, 16}},
                                {{4, 24}, {8, 52}},   {{68, 24}, {8, 52}},  {{4, 68}, {72, 8}},
                                {{22, 34}, {14, 10}}, {{44, 34}, {14, 10}}, {{22, 52}, {14, 10}}};
// The four sides leave the corners empty, which rounds the face; the hands meet at the lower end
// of the upright one.
constexpr IconBox CLOCK[] = {{{12, 4}, {56, 8}},  {{12, 68}, {56, 8}}, {{4, 12}, {8, 56}},
                             {{68, 12}, {8, 56}}, {{36, 18}, {8, 26}}, {{44, 36}, {18, 8}}};
// Three overlapping boxes, all centred on (40, 40), step the corners off into a rough circle.
constexpr IconBox COIN[] = {{{24, 4}, {32, 72}}, {{12, 12}, {56, 56}}, {{4, 24}, {72, 32}}};
// The head's columns shrink from 60 to 40 to 20 around y = 40, the middle of the shaft.
constexpr IconBox HOP[] = {
    {{0, 34}, {44, 12}}, {{44, 10}, {10, 60}}, {{54, 20}, {10, 40}}, {{64, 30}, {10, 20}}};
constexpr IconBox AVERAGE[] = {
    {{0, 28}, {80, 8}}, {{4, 56}, {18, 24}}, {{31, 44}, {18, 36}}, {{58, 50}, {18, 30}}};
constexpr IconBox STACK[] = {{{4, 8}, {72, 14}}, {{4, 33}, {72, 14}}, {{4, 58}, {72, 14}}};
constexpr IconBox LIST[] = {{{4, 8}, {14, 14}},   {{26, 8}, {50, 14}}, {{4, 33}, {14, 14}},
                            {{26, 33}, {50, 14}}, {{4, 58}, {14, 14}}, {{26, 58}, {50, 14}}};

}  // namespace

const std::span<const IconBox> PODIUM_ICON{PODIUM};
const std::span<const IconBox> TROPHY_ICON{TROPHY};
const std::span<const IconBox> CLIMB_ICON{CLIMB};
const std::span<const IconBox> UP_ICON{UP};
const std::span<const IconBox> FLAG_ICON{FLAG};
const std::span<const IconBox> CALENDAR_ICON{CALENDAR};
const std::span<const IconBox> CLOCK_ICON{CLOCK};
const std::span<const IconBox> COIN_ICON{COIN};
const std::span<const IconBox> HOP_ICON{HOP};
const std::span<const IconBox> AVERAGE_ICON{AVERAGE};
const std::span<const IconBox> STACK_ICON{STACK};
const std::span<const IconBox> LIST_ICON{LIST};

engine::SceneObject* AddBoxIcon(engine::SceneObject* parent, const char* name, glm::vec2 position,
                                std::span<const IconBox> boxes, const glm::vec4& color,
                                float scale) {
    // Offsets and sizes are scaled alike, so proportions hold: at 0.6 the icon is 48 square, and
    // the podium's middle box sits at (16.2, 6), 15.6 by 42.
    engine::SceneObject* icon = PlaceInCard(parent, name, position, glm::vec2(ICON_SIZE * scale));
    for (const IconBox& box : boxes)
        PlaceInCard(icon, "Box", box.offset * scale, box.size * scale)
            ->AddComponent<engine::Image>()
            ->color = color;
    return icon;
}

}  // namespace platform
