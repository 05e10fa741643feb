/*
 * Reads a double with from_chars; an empty text, or one out of range such as "1e999", gives no
 * number.
 */
#include "app/parse_number.h"

namespace app {

template <>
std::optional<double> ParseNumber<double>(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace app
