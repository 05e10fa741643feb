/*
 * Show freezes game time and empties the bar, Update fills it frame by frame, and Hide sets the
 * time scale back to 1.
 */
#include "game/flow/loading_screen_manager.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "platform/publisher_sdk.h"

namespace numhop {

void LoadingScreenManager::ShowChildren(bool show) {
    // The children are switched rather than the owner, which stays active so that Update can go
    // on.
    for (const auto& child : Owner()->Children()) child->SetActive(show);
}

void LoadingScreenManager::Show() {
    engine::GameTime().timeScale = 0.0f;
    if (slider.IsValid()) slider->SetValue(0.0f);
    ShowChildren(true);
    hidden = false;
}

void LoadingScreenManager::Hide() {
    hidden = true;
    ShowChildren(false);
    engine::GameTime().timeScale = 1.0f;
}

std::string LoadingScreenManager::PercentageText(float value) {
    // Rounding means 0.996 already reads "100 %".
    return std::to_string(static_cast<int>(std::lround(value * 100.0f))) + " %";
}

void LoadingScreenManager::Update() {
    if (hidden || !slider.IsValid()) return;
    // The same step every frame, whatever the frame lasted.
    slider->SetValue(slider->Value() + LOADING_SPEED * engine::GameTime().fixedDeltaTime);
    // The exact comparison needs the slider to cap its value at 1; a full bar waits here until the
    // SDK is ready.
    if (slider->Value() == 1.0f && platform::PublisherSdk::Get().IsInitialized()) Hide();
    if (percentageText.IsValid()) percentageText->text = PercentageText(slider->Value());
}

}  // namespace numhop
