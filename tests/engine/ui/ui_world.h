// A small world for interface tests: one engine with one loaded scene on a 540 x 960
// screen, where one reference pixel is half a screen pixel, and builders of canvases and
// elements placed by their top left corner in reference pixels. Buttons write their name
// into `clicks` when they click.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace uitest {

using engine::SceneObject;

/// Screen pixels of a point given in reference pixels, on the default screen.
inline glm::vec2 OnScreen(glm::vec2 reference) { return reference * 0.5f; }

class UiWorld {
public:
    UiWorld() {
        engine::SetLogEcho(false);
        world.scenes.Register(0, "Stage", [](engine::Scene&) {});
        world.scenes.LoadSceneNow(0);
    }

    SceneObject* MakeCanvas(std::string name, int sortOrder = 0) {
        SceneObject* object = world.CreateObject(std::move(name));
        object->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
        return object;
    }
    SceneObject* MakeBox(std::string name, SceneObject* parent, glm::vec2 topLeft, glm::vec2 size) {
        SceneObject* object = world.CreateObject(std::move(name), parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
        rect->anchoredPosition = topLeft;
        rect->sizeDelta = size;
        return object;
    }
    SceneObject* MakeImage(std::string name, SceneObject* parent, glm::vec2 topLeft,
                           glm::vec2 size) {
        SceneObject* object = MakeBox(std::move(name), parent, topLeft, size);
        object->AddComponent<engine::Image>();
        return object;
    }
    SceneObject* MakeButton(std::string name, SceneObject* parent, glm::vec2 topLeft,
                            glm::vec2 size) {
        SceneObject* object = MakeImage(name, parent, topLeft, size);
        object->AddComponent<engine::Button>()->onClick.AddListener(
            [this, name] { clicks.push_back(name); });
        return object;
    }

    // Before the engine, which its buttons' listeners write to.
    std::vector<std::string> clicks;
    engine::Engine world;
};

}  // namespace uitest
