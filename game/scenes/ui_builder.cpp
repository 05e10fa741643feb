/*
 * Builds interface objects in code: a child object with a rect, then the components that draw on
 * it or answer taps. Panel does the placing for Label and MakeButton, and AddImage gives the
 * latter its coloured background. The helpers that make something return it, so a caller can go on
 * setting fields or hang children on its owner.
 */
#include "game/scenes/ui_builder.h"

namespace numhop::ui {

// Anchors and pivot share one point, so the offset runs from that point of the parent to the same
// point of the rect. BOTTOM with offset {0, -60} and size {400, 130} covers 60 to 190 above the
// parent's bottom edge.
engine::SceneObject* Panel(engine::SceneObject* parent, const std::string& name, Place place) {
    engine::SceneObject* object = parent->CreateChild(name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = place.anchor;
    rect->anchoredPosition = place.offset;
    rect->sizeDelta = place.size;
    return object;
}

engine::SceneObject* FullScreen(engine::SceneObject* parent, const std::string& name) {
    engine::SceneObject* object = parent->CreateChild(name);
    object->AddComponent<engine::RectTransform>()->Stretch();
    return object;
}

engine::Image* AddImage(engine::SceneObject* object, glm::vec4 color) {
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// Call it after AddImage: an object without an image stays as it is.
void Raise(engine::SceneObject* object, float radius) {
    auto* image = object->GetComponent<engine::Image>();
    if (!image) return;
    image->cornerRadius = radius;
    image->dropShadow = true;
}

engine::Image* AddArt(engine::SceneObject* object, const char* art, glm::vec4 plainColor) {
    engine::Image* image = AddImage(object, plainColor);
    image->art = art;
    image->raycastTarget = false;
    return image;
}

engine::Image* AddIcon(engine::SceneObject* object, const char* art, glm::vec4 tint) {
    engine::Image* image = AddArt(object, art, tint);
    image->tintArt = true;
    return image;
}

engine::Text* Label(engine::SceneObject* parent, const std::string& name, const std::string& text,
                    float fontSize, Place place, glm::vec4 color) {
    auto* field = Panel(parent, name, place)->AddComponent<engine::Text>();
    field->text = text;
    field->fontSize = fontSize;
    field->color = color;
    return field;
}

engine::Button* MakeButton(engine::SceneObject* parent, const std::string& name, Place place,
                           glm::vec4 color, std::function<void()> onClick) {
    engine::SceneObject* object = Panel(parent, name, place);
    AddImage(object, color);
    auto* button = object->AddComponent<engine::Button>();
    // An empty function is not added, since calling one would throw.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace numhop::ui
