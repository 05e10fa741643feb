// The loading screen shown once, at start: a bar that fills while game time stands still,
// hidden once it is full and the publisher SDK is ready.
#pragma once

#include <string>

#include "engine/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/singleton.h"

namespace numhop {

class LoadingScreenManager
    : public engine::Cloneable<LoadingScreenManager, Singleton<LoadingScreenManager>> {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> percentageText;
    /// Growth of the bar per second of the physics clock.
    const float LOADING_SPEED = 0.4f;
    bool hidden = false;

    void Awake() override { SingletonAwake(this); }
    void Start() override { Show(); }
    void Update() override;

    /// Stops game time and shows the screen with an empty bar.
    void Show();
    /// Hides the screen and lets game time run.
    void Hide();

    /// "40 %": the nearest whole percent, never with decimals.
    static std::string PercentageText(float value);

private:
    void ShowChildren(bool show);
};

}  // namespace numhop
