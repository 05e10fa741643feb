// The root of an interface tree: it covers the whole window and orders whole trees for
// drawing and taps.
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {

/// The interface is laid out for a portrait screen of this many reference pixels.
constexpr float REFERENCE_WIDTH = 1080.0f;
constexpr float REFERENCE_HEIGHT = 1920.0f;

/// One reference pixel is min(width / 1080, height / 1920) screen pixels, so the whole
/// 1080 x 1920 screen always fits the window. On a touch-first screen wider than tall (a
/// phone on its side, Engine::touchFirst) the screen turned on its side fits instead when
/// that is larger, so a finger's targets keep the size they have on the phone upright.
/// The canvas itself covers the window: on
/// another aspect it reaches further along one axis, so what is anchored to the centre
/// stays centred and what is anchored to an edge follows that edge of the window.
/// A canvas inside another one starts a tree of its own, with its own sort order.
/// The interface's world units are reference pixels from the canvas's top left corner, y
/// down: a transform's local position moves an element's rect by that much.
/// Every canvas follows the engine's reading direction: in a right-to-left interface its
/// tree is laid out mirrored (see GetScreenRect), for drawing and taps alike.
class Canvas final : public Cloneable<Canvas, Component> {
public:
    static constexpr ComponentKind KIND = ComponentKind::Canvas;
    ComponentKind Kind() const override { return KIND; }

    /// Higher draws on top and is hit first; equal orders stack in scene order.
    int sortOrder = 0;

    /// Screen pixels per reference pixel, for the current engine's input (Engine::touchFirst).
    static float ScaleFor(glm::vec2 screenSize);
    /// The same for a screen whose input is touch-first or not.
    static float ScaleFor(glm::vec2 screenSize, bool touchFirst);
};

}  // namespace engine
