/*
 * Finds out whether the desktop wants animations, from either of two sources: the binary XSETTINGS
 * property or the text of a GTK settings file. Both functions work on bytes already in memory and
 * return nothing when the setting is absent or unreadable, so the caller can tell that from a
 * plain no. XSettingsReader does the bounds checking for the binary form; Trimmed and
 * KeyFileBoolean serve the text form.
 */
#include "engine/backends/motion_settings.h"

#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view ANIMATIONS_SETTING = "Gtk/EnableAnimations";
constexpr std::string_view ANIMATIONS_KEY = "gtk-enable-animations";
constexpr std::string_view SETTINGS_GROUP = "[Settings]";

// XSETTINGS values, after the setting's header.
enum XSettingType : uint8_t { INTEGER = 0, STRING = 1, COLOR = 2 };
constexpr size_t COLOR_BYTES = 8;

// Reads the property front to back; any read past its end leaves `ok` false.
class XSettingsReader {
public:
    XSettingsReader(std::string_view bytes, bool mostSignificantFirst)
        : bytes(bytes), msbFirst(mostSignificantFirst) {}

    bool ok = true;

    uint32_t Card(size_t width) {
        if (!Has(width)) return 0;
        uint32_t value = 0;
        for (size_t i = 0; i < width; ++i) {
            // Takes the most significant byte first in either order: the bytes 1, 0, 0, 0 of a
            // little-endian property are read from the last to the first and give 1.
            auto byte = static_cast<uint8_t>(bytes[at + (msbFirst ? i : width - 1 - i)]);
            value = (value << 8) | byte;
        }
        at += width;
        return value;
    }
    /// A string padded to a multiple of four bytes.
    std::string_view Text(size_t length) {
        // Rounds up to the next multiple of four: 5 becomes 8, and 8 stays 8.
        size_t padded = (length + 3) & ~size_t{3};
        if (!Has(padded)) return {};
        std::string_view text = bytes.substr(at, length);
        at += padded;
        return text;
    }
    void Skip(size_t count) {
        if (Has(count)) at += count;
    }

private:
    bool Has(size_t count) {
        // The position never passes the end, so this subtraction cannot wrap, as adding a huge
        // count to it could. Once false, ok stays false and later reads do nothing.
        if (!ok || bytes.size() - at < count) ok = false;
        return ok;
    }

    std::string_view bytes;
    bool msbFirst;
    size_t at = 0;
};

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view SPACE = " \t\r";
    size_t first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

std::optional<bool> KeyFileBoolean(std::string_view value) {
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    return std::nullopt;
}

}  // namespace

std::optional<bool> AnimationsInXSettings(std::string_view property) {
    if (property.empty()) return std::nullopt;
    // The first byte tells the byte order: 0 for least significant first.
    XSettingsReader read(property, property[0] != 0);
    read.Skip(4);  // the byte order and three unused bytes
    read.Card(4);  // the manager's serial
    uint32_t count = read.Card(4);
    // The count comes from the property itself, so a failed read also ends the loop.
    for (uint32_t i = 0; i < count && read.ok; ++i) {
        auto type = static_cast<uint8_t>(read.Card(1));
        read.Skip(1);
        std::string_view name = read.Text(read.Card(2));
        read.Card(4);  // the serial of its last change
        if (type == INTEGER) {
            uint32_t value = read.Card(4);
            // A truncated value reads as 0, so without the check on ok it would pass for
            // animations turned off.
            if (read.ok && name == ANIMATIONS_SETTING) return value != 0;
        } else if (type == STRING) {
            read.Text(read.Card(4));
        } else if (type == COLOR) {
            read.Skip(COLOR_BYTES);
        } else {
            return std::nullopt;  // a type this reader cannot step over
        }
    }
    return std::nullopt;
}

std::optional<bool> AnimationsInGtkSettings(std::string_view text) {
    std::optional<bool> found;
    bool inSettings = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        // The rest is cut off before any continue below, so each turn uses up a line and the loop
        // ends.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.starts_with('[')) {
            // Any other group header switches the search off again until the next [Settings].
            inSettings = line == SETTINGS_GROUP;
            continue;
        }
        size_t equals = line.find('=');
        if (!inSettings || line.starts_with('#') || equals == std::string_view::npos) continue;
        if (Trimmed(line.substr(0, equals)) != ANIMATIONS_KEY) continue;
        // The last readable value wins: true followed by false gives false, while a later "yes"
        // changes nothing.
        if (std::optional<bool> value = KeyFileBoolean(Trimmed(line.substr(equals + 1))))
            found = value;
    }
    return found;
}

}  // namespace engine
