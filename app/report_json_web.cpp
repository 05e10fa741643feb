// The report for the page's tests (docs/web.md): only the test build of the page exports it
// (cmake/web.cmake), so the player's program links no report writer.
#include <string>

#include "app/report.h"
#include "app/window_frames.h"

/// The headless report of the game as it is now, as JSON text; "null" before the game's
/// frames began. The text stays valid until the next call.
extern "C" const char* numhop_report_json() {
    static std::string text;
    engine::Engine* world = app::PageWorld();
    text = world ? app::BuildReport(*world).dump() : "null";
    return text.c_str();
}
