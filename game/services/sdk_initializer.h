// Keeps one holder object for the publisher SDK's start-up alive for the whole run.
#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"

namespace numhop {

class SDKInitializer : public engine::Cloneable<SDKInitializer, engine::Behaviour> {
public:
    /// The first holder to wake; every later one destroys its own scene object.
    /// The slot is never emptied: IsValid() tells whether the holder is still there.
    static inline engine::Ref<SDKInitializer> instance;

    void Awake() override;
};

}  // namespace numhop
