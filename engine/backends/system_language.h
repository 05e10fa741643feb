// The language the player's system is set to, as the platform names it.
#pragma once

#include <string>

namespace engine {

/// The system's most preferred locale: language and country joined by "_" ("fi_FI"), or
/// the language alone ("de", "POSIX"); empty when the system names none. Read anew on
/// every call. On Linux SDL takes LANG first, then LANGUAGE, without the encoding.
std::string SystemLocale();

}  // namespace engine
