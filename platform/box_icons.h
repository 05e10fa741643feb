// Icons drawn from boxes, for interfaces that have no image files of their own: they read
// the same in every language: a podium, a cup, bars that climb, an arrow up, and the
// statistics' own (a flag, a calendar, a clock, a coin, an arrow, an average, a stack, a list).
#pragma once

#include <glm/glm.hpp>

#include <span>

namespace engine {
class SceneObject;
}

namespace platform {

/// One box of an icon: its top left corner and size, in reference pixels of an icon
/// ICON_SIZE square.
struct IconBox {
    glm::vec2 offset;
    glm::vec2 size;
};

constexpr float ICON_SIZE = 80.0f;

/// A podium, the highest step in the middle: a leaderboard.
extern const std::span<const IconBox> PODIUM_ICON;
/// A cup on a stem and a foot: the best score.
extern const std::span<const IconBox> TROPHY_ICON;
/// Bars that climb: a score.
extern const std::span<const IconBox> CLIMB_ICON;
/// An arrow pointing up, a head of widening steps over a shaft: higher than before.
extern const std::span<const IconBox> UP_ICON;
/// A flag on its pole: a level.
extern const std::span<const IconBox> FLAG_ICON;
/// A page of a calendar with its two rings: the day.
extern const std::span<const IconBox> CALENDAR_ICON;
/// A clock face with two hands: time played.
extern const std::span<const IconBox> CLOCK_ICON;
/// A round coin: coins earned.
extern const std::span<const IconBox> COIN_ICON;
/// An arrow pointing right: moves made.
extern const std::span<const IconBox> HOP_ICON;
/// Bars under a level line: an average.
extern const std::span<const IconBox> AVERAGE_ICON;
/// Three bars stacked: a count of levels.
extern const std::span<const IconBox> STACK_ICON;
/// Lines of a list, each with its dot: the statistics.
extern const std::span<const IconBox> LIST_ICON;

/// An icon ICON_SIZE square, its top left corner at `position` in `parent`'s rect, scaled
/// by `scale`; its boxes are images that stop taps, as the parent's own would.
engine::SceneObject* AddBoxIcon(engine::SceneObject* parent, const char* name, glm::vec2 position,
                                std::span<const IconBox> boxes, const glm::vec4& color,
                                float scale = 1.0f);

}  // namespace platform
