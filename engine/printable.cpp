/*
 * Turns text into one line in a single pass: control characters become visible escapes, other
 * bytes are copied as they are, and the length limit is applied last, to the escaped text.
 */
#include "engine/printable.h"

#include <cstdio>

namespace engine {

namespace {

constexpr const char* CUT_MARK = "...";

void AppendEscape(unsigned char c, std::string& out) {
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        case 0x1b:
            out += "\\e";
            return;
        default:
            break;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    out += hex;
}

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string PrintableLine(std::string_view text, size_t longest) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // U+0080 to U+009F in UTF-8: a terminal may take U+009B for the start of a command.
        if (c == 0xC2 && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", next);
                out += escape;
                ++i;
                continue;
            }
        }
        if (c < 0x20 || c == 0x7F)
            AppendEscape(c, out);
        else
            out += static_cast<char>(c);
    }
    if (out.size() <= longest) return out;
    // out[cut] is the first byte dropped; a continuation byte there means the cut splits a
    // character, so it moves back to the lead byte. With a limit of 4, "abcé" (5 bytes) becomes
    // "abc...": the mark comes on top of the limit.
    size_t cut = longest;
    while (cut > 0 && IsContinuationByte(static_cast<unsigned char>(out[cut]))) --cut;
    out.resize(cut);
    return out + CUT_MARK;
}

void PrintErrorLine(std::string_view text) {
    std::fprintf(stderr, "%s\n", PrintableLine(text).c_str());
}

}  // namespace engine
