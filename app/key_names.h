// The names the headless script gives keys, and the keys they press: the parser and the
// runner read this one table, so a name the parser takes always presses its own key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"

namespace app {

/// The key a lower-case name stands for: a letter or digit is itself; "left", "right", "up",
/// "down", "space", "escape", "enter", "tab", "shift+tab" and "f11" are named. Empty for any
/// other name.
std::optional<engine::KeyCode> KeyFromName(std::string_view name);

/// Every key a script can name: the letters, the digits, then the named keys.
const std::vector<engine::KeyCode>& ScriptKeys();

/// The name KeyFromName takes for `key`; empty for a key with none.
std::string KeyNameOf(engine::KeyCode key);

/// The named keys for a message, "left, right, ... or f11".
std::string NamedKeysText();

}  // namespace app
