// What the desktop's settings say of animations, read from the forms GTK takes them in.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// Gtk/EnableAnimations in the value of an _XSETTINGS_SETTINGS property: true when
/// animations are on, false when off; none when the property lacks it or is cut short.
std::optional<bool> AnimationsInXSettings(std::string_view property);

/// gtk-enable-animations in the [Settings] group of a GTK settings.ini (a key file: "true",
/// "false", "1" or "0"; the last line for the key counts); none when it is not there.
std::optional<bool> AnimationsInGtkSettings(std::string_view text);

}  // namespace engine
