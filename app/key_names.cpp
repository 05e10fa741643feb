#include "app/key_names.h"

namespace app {

namespace {
struct NamedKey {
    std::string_view name;
    engine::KeyCode key;
};
constexpr NamedKey NAMED_KEYS[] = {
    {"left", engine::keys::LEFT},   {"right", engine::keys::RIGHT},
    {"up", engine::keys::UP},       {"down", engine::keys::DOWN},
    {"space", engine::keys::SPACE}, {"escape", engine::keys::ESCAPE},
    {"enter", engine::keys::ENTER}, {"f11", engine::keys::F11},
};

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
}  // namespace

std::optional<engine::KeyCode> KeyFromName(std::string_view name) {
    if (name.size() == 1 && IsLetterOrDigit(name[0])) return static_cast<engine::KeyCode>(name[0]);
    for (const NamedKey& named : NAMED_KEYS)
        if (name == named.name) return named.key;
    return std::nullopt;
}

std::string NamedKeysText() {
    std::string text;
    for (size_t i = 0; i < std::size(NAMED_KEYS); ++i) {
        if (i > 0) text += i + 1 == std::size(NAMED_KEYS) ? " or " : ", ";
        text += NAMED_KEYS[i].name;
    }
    return text;
}

}  // namespace app
