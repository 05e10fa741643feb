/*
 * Translates between the words a script uses for keys and the engine's key codes, from one
 * constant table plus a rule for single characters. A lower-case letter or digit is its own code
 * and has no row; other names are found by scanning the table, whose row order also shows in
 * ScriptKeys and NamedKeysText.
 */
#include "app/key_names.h"

namespace app {

namespace {
struct NamedKey {
    std::string_view name;
    engine::KeyCode key;
};
constexpr NamedKey NAMED_KEYS[] = {
    {"left", engine::keys::LEFT},
    {"right", engine::keys::RIGHT},
    {"up", engine::keys::UP},
    {"down", engine::keys::DOWN},
    {"space", engine::keys::SPACE},
    {"escape", engine::keys::ESCAPE},
    {"enter", engine::keys::ENTER},
    {"tab", engine::keys::TAB},
    {"shift+tab", engine::keys::BACK_TAB},
    {"f11", engine::keys::F11},
};

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
}  // namespace

std::optional<engine::KeyCode> KeyFromName(std::string_view name) {
    if (name.size() == 1 && IsLetterOrDigit(name[0])) return static_cast<engine::KeyCode>(name[0]);
    for (const NamedKey& named : NAMED_KEYS)
        if (name == named.name) return named.key;
    return std::nullopt;
}

const std::vector<engine::KeyCode>& ScriptKeys() {
    static const std::vector<engine::KeyCode> all = [] {
        std::vector<engine::KeyCode> keys;
        for (char c = 'a'; c <= 'z'; ++c) keys.push_back(c);
        for (char c = '0'; c <= '9'; ++c) keys.push_back(c);
        for (const NamedKey& named : NAMED_KEYS) keys.push_back(named.key);
        return keys;
    }();
    return all;
}

std::string KeyNameOf(engine::KeyCode key) {
    // The range test comes before the cast: without it a larger code could narrow to a letter, as
    // 353 (256 + 97) does to 'a'.
    if (key >= 0 && key < 128 && IsLetterOrDigit(static_cast<char>(key)))
        return std::string(1, static_cast<char>(key));
    for (const NamedKey& named : NAMED_KEYS)
        if (key == named.key) return std::string(named.name);
    return "";
}

std::string NamedKeysText() {
    std::string text;
    for (size_t i = 0; i < std::size(NAMED_KEYS); ++i) {
        // The last name follows " or " instead of a comma: three rows would read "left, right or
        // up".
        if (i > 0) text += i + 1 == std::size(NAMED_KEYS) ? " or " : ", ";
        text += NAMED_KEYS[i].name;
    }
    return text;
}

}  // namespace app
