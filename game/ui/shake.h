// A short sideways shake: "no" without a word, for a click or a tap that cannot be done.
// The object moves along its transform's local x and comes back to where it rested.
#pragma once

#include "engine/behaviour.h"

namespace numhop {

class Shake : public engine::Cloneable<Shake, engine::Behaviour> {
public:
    float duration = 0.3f;    ///< seconds
    float amplitude = 18.0f;  ///< local units (an interface's reference pixels) at the start
    float frequency = 4.0f;   ///< swings a shake has

    /// Starts the shake afresh, from the rest position: where the object is, unless it is
    /// shaking already.
    void Play();
    /// Puts the object back at rest now, as a move that takes it over must.
    void Stop();
    bool IsShaking() const { return left > 0.0f; }

    void Update() override;
    /// Hidden mid-shake, the object is back at rest when it shows again.
    void OnDisable() override;
    bool IsBusy() const override { return IsShaking(); }

    /// The offset `elapsed` seconds into a shake: a swing that dies away, 0 at both ends.
    float OffsetAt(float elapsed) const;

private:
    float left = 0.0f;
    float restX = 0.0f;
};

}  // namespace numhop
