// A short sideways shake of an interface object: "no" without a word, for a click that
// cannot be done. The object's rect moves by its transform's local x and comes back to it.
#pragma once

#include "engine/behaviour.h"

namespace numhop {

class Shake : public engine::Cloneable<Shake, engine::Behaviour> {
public:
    float duration = 0.3f;    ///< seconds
    float amplitude = 18.0f;  ///< reference pixels at the start, falling to 0
    float frequency = 4.0f;   ///< swings a shake has

    /// Starts the shake afresh, from the rest position.
    void Play();
    bool IsShaking() const { return left > 0.0f; }

    void Update() override;
    /// Hidden mid-shake, the object is back at rest when it shows again.
    void OnDisable() override;
    bool IsBusy() const override { return IsShaking(); }

    /// The offset `elapsed` seconds into a shake: a swing that dies away, 0 at both ends.
    float OffsetAt(float elapsed) const;

private:
    float left = 0.0f;
};

}  // namespace numhop
