// What the game is made with, as the about view lists it: the libraries and fonts of each
// build with their licences, one "name · licence" line each (THIRD_PARTY_NOTICES.md has
// them in full). Names and licences are not translated.
#pragma once

#include <span>
#include <string_view>

namespace numhop {

/// The desktop game: the system's libraries it links, and its fonts.
std::span<const std::string_view> DesktopCredits();
/// The browser game: what numhop.wasm and numhop.data hold.
std::span<const std::string_view> BrowserCredits();
/// The credits of the build that runs.
std::span<const std::string_view> BuildCredits();

}  // namespace numhop
