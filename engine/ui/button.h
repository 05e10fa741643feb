// A button of the interface: a tap on it, or on anything drawn inside it, clicks it.
#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace engine {

/// Taps find a button by its object's rect; an Image beside it only gives it a look.
class Button : public Cloneable<Button, Component> {
public:
    /// False: taps still stop at the button, but it does not click.
    bool interactable = true;
    /// False: Tab passes the button by, as it should a backdrop that closes its panel when
    /// tapped, beside the panel's own close button.
    bool focusable = true;
    /// Raised in the input phase of the frame the tap lands in. A copy made by Instantiate
    /// keeps the listeners.
    Event<> onClick;
};

}  // namespace engine
