// Numbers in the words of a command line or a script: the whole word must be the number.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace app {

/// The number that `text` is, or empty. from_chars alone accepts a prefix: "5x" is a typo,
/// not 5.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

/// The same for a real number (parse_number.cpp): the browser build's libc++ has no
/// from_chars for it (parse_number_web.cpp).
template <>
std::optional<double> ParseNumber<double>(std::string_view text);

}  // namespace app
