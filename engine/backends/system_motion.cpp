#include "engine/backends/system_motion.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/backends/motion_settings.h"

namespace engine {

namespace {

/// Longer than any settings manager's property; in 32-bit units, as Xlib counts.
constexpr long MAX_PROPERTY_UNITS = 1L << 16;
/// Larger than any settings.ini a person writes.
constexpr std::streamsize MAX_INI_BYTES = 1 << 16;

// The manager may go between the owner's lookup and the read: Xlib's own handler would end
// the program on that error.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The property the settings manager of the default screen keeps for GTK programs; GNOME's
// settings daemon fills it from the desktop's own settings, also for X programs on Wayland.
std::optional<bool> AnimationsOfXSettingsManager() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return std::nullopt;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
    Atom settings = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
    Window owner = XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False));
    std::optional<bool> animations;
    if (owner != None) {
        XErrorHandler previous = XSetErrorHandler(IgnoreXError);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        int status = XGetWindowProperty(display, owner, settings, 0, MAX_PROPERTY_UNITS, False,
                                        AnyPropertyType, &type, &format, &count, &after, &data);
        XSync(display, False);
        XSetErrorHandler(previous);
        if (status == Success && data && format == 8)
            animations = AnimationsInXSettings({reinterpret_cast<const char*>(data), count});
        if (data) XFree(data);
    }
    XCloseDisplay(display);
    return animations;
}

std::string ConfigHome() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return config;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config";
    return {};
}

std::optional<bool> AnimationsOfGtkSettingsFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text(static_cast<size_t>(MAX_INI_BYTES), '\0');
    file.read(text.data(), MAX_INI_BYTES);
    text.resize(static_cast<size_t>(file.gcount()));
    return AnimationsInGtkSettings(text);
}

}  // namespace

bool SystemPrefersReducedMotion() {
    std::optional<bool> animations = AnimationsOfXSettingsManager();
    const std::string config = ConfigHome();
    for (const char* gtk : {"/gtk-3.0/settings.ini", "/gtk-4.0/settings.ini"}) {
        if (animations || config.empty()) break;
        animations = AnimationsOfGtkSettingsFile(config + gtk);
    }
    return animations.has_value() && !*animations;
}

}  // namespace engine
