// Every button answers its press with a short click: on a desktop, which feels no haptics,
// a touch that makes no sound reads as one that did not take.
#pragma once

#include "engine/behaviour.h"
#include "engine/event.h"

namespace numhop {

class ButtonClickSound : public engine::Cloneable<ButtonClickSound, engine::Behaviour> {
public:
    /// The sound every press plays, by its name in the audio manager.
    static constexpr const char* CLICK_SOUND = "Click";

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerId listening = 0;
};

}  // namespace numhop
