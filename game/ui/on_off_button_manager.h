// A two-state switch of the settings panel: the knob slides to one end for on and to the
// other for off, the labels and the colour follow, the state is kept in the store and the
// scene's listeners hear of every change, and once at start.
//
// The toggle's object carries its button and background image; its children are the knob
// (child 0), the on label (child 1) and the off label (child 2).
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "game/ui/custom_animation.h"

namespace numhop {

class OnOffButtonManager : public engine::Cloneable<OnOffButtonManager, engine::Behaviour> {
public:
    /// Knob speed of a switch.
    static constexpr float KNOB_SPEED = 12.0f;

    std::string playerPrefKey;
    /// The state while the key is missing; 1 is on.
    int defaultValue = 0;
    engine::Event<> eventActionOn;
    engine::Event<> eventActionOff;
    engine::Ref<engine::SceneObject> ImageCircle;
    engine::Ref<engine::SceneObject> TextOn;
    engine::Ref<engine::SceneObject> TextOff;
    glm::vec3 onPosition{0.0f};
    glm::vec3 offPosition{0.0f};
    CustomAnimation animator;
    glm::vec4 greenColor{0.4196079f, 0.8784314f, 0.345098f, 1.0f};
    glm::vec4 redColor{0.8584906f, 0.1822268f, 0.2690522f, 1.0f};

    void Start() override;
    /// A knob stopped half-way, its panel closed mid-slide, is set at its end, so that
    /// the toggle still takes clicks when the panel opens again.
    void OnDisable() override;
    /// Bound to the toggle's button. Ignored while the knob slides.
    void OnButtonClick();

private:
    bool IsOn() const;
    bool IsKnobAtAnEnd() const;
    void switchToON();
    void switchToOFF();
    void SetColor(const glm::vec4& color);
};

}  // namespace numhop
