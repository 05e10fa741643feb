// Whether the player's system asks programs for less motion on screen.
#pragma once

namespace engine {

/// Desktop: the desktop's animations switch (GNOME's "Reduce animations", and the like) as
/// the X settings manager publishes it to GTK programs (Gtk/EnableAnimations), else
/// gtk-enable-animations in the user's GTK 3 or 4 settings.ini; false when neither names
/// it. No process is started and nothing waits: one round trip to the X server and at most
/// two small files, about a millisecond. Browser: the page's prefers-reduced-motion.
bool SystemPrefersReducedMotion();

}  // namespace engine
