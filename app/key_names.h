// The names the headless script gives keys, and the keys they press: the parser and the
// runner read this one table, so a name the parser takes always presses its own key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input.h"

namespace app {

/// The key a lower-case name stands for: a letter or digit is itself; "left", "right", "up",
/// "down", "space", "escape", "enter" and "f11" are named. Empty for any other name.
std::optional<engine::KeyCode> KeyFromName(std::string_view name);

/// The named keys for a message, "left, right, ... or f11".
std::string NamedKeysText();

}  // namespace app
