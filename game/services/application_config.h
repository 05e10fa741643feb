// Fixes the frame rate the game runs at.
#pragma once

#include "engine/behaviour.h"

namespace numhop {

class ApplicationConfig : public engine::Cloneable<ApplicationConfig, engine::Behaviour> {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    void Awake() override;
};

}  // namespace numhop
