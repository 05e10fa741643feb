#include "game/ui/on_off_button_manager.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "game/ui/ui_fields.h"

namespace numhop {

namespace {
constexpr int ON = 1;
constexpr int OFF = 0;
}  // namespace

bool OnOffButtonManager::IsOn() const {
    return engine::Prefs().GetInt(playerPrefKey, defaultValue) == ON;
}

void OnOffButtonManager::Start() {
    animator = CustomAnimation{};
    engine::SceneObject* toggle = Owner();
    if (toggle->ChildCount() < 3) return;  // the scene must give it knob and labels
    ImageCircle = toggle->GetChild(0);
    TextOn = toggle->GetChild(1);
    TextOff = toggle->GetChild(2);

    // The on end is on the side of positive x, the off end its mirror image.
    onPosition = ImageCircle->transform.localPosition;
    offPosition = onPosition;
    float x = onPosition.x;
    if (x > 0.0f)
        offPosition.x = -x;
    else
        onPosition.x = -x;

    if (IsOn())
        switchToON();
    else
        switchToOFF();
}

bool OnOffButtonManager::IsKnobAtAnEnd() const {
    // Halfway rounds to even; the knob's ends are whole numbers.
    float r = std::nearbyint(ImageCircle->transform.localPosition.x);
    return r == onPosition.x || r == offPosition.x;
}

void OnOffButtonManager::OnDisable() {
    if (!ImageCircle.IsValid() || IsKnobAtAnEnd()) return;
    ImageCircle->transform.localPosition.x = IsOn() ? onPosition.x : offPosition.x;
}

void OnOffButtonManager::OnButtonClick() {
    if (!ImageCircle.IsValid() || !IsKnobAtAnEnd()) return;
    if (IsOn())
        switchToOFF();
    else
        switchToON();
}

void OnOffButtonManager::switchToON() {
    SetShown(TextOff, false);
    SetShown(TextOn, true);
    StartRoutine(animator.MoveObjectLerpAnimation(ImageCircle, onPosition, KNOB_SPEED));
    engine::Prefs().SetInt(playerPrefKey, ON);  // saved with the store's next save
    SetColor(greenColor);
    eventActionOn.Invoke();
}

void OnOffButtonManager::switchToOFF() {
    SetShown(TextOff, true);
    SetShown(TextOn, false);
    StartRoutine(animator.MoveObjectLerpAnimation(ImageCircle, offPosition, KNOB_SPEED));
    engine::Prefs().SetInt(playerPrefKey, OFF);
    SetColor(redColor);
    eventActionOff.Invoke();
}

void OnOffButtonManager::SetColor(const glm::vec4& color) {
    if (auto* image = Owner()->GetComponent<engine::Image>()) image->color = color;
}

}  // namespace numhop
