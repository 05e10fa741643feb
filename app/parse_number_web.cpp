#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "app/parse_number.h"

namespace app {

// strtod takes what from_chars refuses, and those are refused here first: leading blanks,
// a plus sign, and hexadecimal ("0x1p3"). The command line's numbers use no locale.
template <>
std::optional<double> ParseNumber<double>(std::string_view text) {
    if (text.empty() || text.front() == '+' ||
        std::isspace(static_cast<unsigned char>(text.front())) ||
        text.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    const std::string copy(text);  // strtod wants a terminated string
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace app
