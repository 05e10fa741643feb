#include "game/services/device_language.h"

#include <cctype>
#include <span>
#include <utility>

#include "game/services/i18n.h"

namespace numhop {

namespace {

struct DeviceLanguage {
    std::string_view language;  // ISO 639 code, lower case, as locales spell it
    std::string_view code;      // given to SetLang
};

// Chinese is left out: its code depends on the script or the region.
constexpr DeviceLanguage DEVICE_LANGUAGES[] = {
    {"ar", "ar"},  // Arabic
    {"bg", "bg"},  // Bulgarian
    {"cs", "cs"},  // Czech
    {"da", "da"},  // Danish
    {"nl", "nl"},  // Dutch
    {"en", "en"},  // English
    {"et", "et"},  // Estonian
    {"fr", "fr"},  // French
    {"de", "de"},  // German
    {"hu", "hu"},  // Hungarian
    {"is", "is"},  // Icelandic
    {"id", "id"},  // Indonesian
    {"in", "id"},  // Indonesian, the code older systems use
    {"it", "it"},  // Italian
    {"ja", "ja"},  // Japanese
    {"ko", "ko"},  // Korean
    {"lv", "lv"},  // Latvian
    {"lt", "lt"},  // Lithuanian
    {"pl", "pl"},  // Polish
    {"pt", "pt"},  // Portuguese
    {"ro", "ro"},  // Romanian
    {"ru", "ru"},  // Russian
    {"sk", "sk"},  // Slovak
    {"es", "es"},  // Spanish
    {"sv", "sv"},  // Swedish
    {"th", "th"},  // Thai
    {"tr", "tr"},  // Turkish
    {"vi", "vi"},  // Vietnamese
    // Known to the device, without a table: SetLang falls back to English.
    {"af", "af"},  // Afrikaans
    {"eu", "eu"},  // Basque
    {"be", "be"},  // Belarusian
    {"ca", "ca"},  // Catalan
    {"fo", "fo"},  // Faroese
    {"fi", "fi"},  // Finnish
    {"el", "el"},  // Greek
    {"he", "he"},  // Hebrew
    {"iw", "he"},  // Hebrew, the code older systems use
    {"no", "no"},  // Norwegian
    {"nb", "no"},  // Norwegian Bokmål
    {"nn", "no"},  // Norwegian Nynorsk
    {"sh", "sh"},  // Serbo-Croatian
    {"sr", "sh"},  // Serbian
    {"hr", "sh"},  // Croatian
    {"bs", "sh"},  // Bosnian
    {"sl", "sl"},  // Slovenian
    {"uk", "uk"},  // Ukrainian
};

constexpr std::string_view SIMPLIFIED_REGIONS[] = {"cn", "sg", "my"};
constexpr std::string_view TRADITIONAL_REGIONS[] = {"tw", "hk", "mo"};

struct LocaleParts {
    std::string language;
    std::string script;  // four letters, "hant"
    std::string region;  // two letters or three digits, "tw"
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// "zh-Hant-TW", "pt_BR.UTF-8", "sr_RS@latin": the language, then the script and region
// when given. The encoding and the modifier say nothing of the language.
LocaleParts SplitLocale(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    LocaleParts parts;
    bool first = true;
    while (true) {
        size_t end = locale.find_first_of("_-");
        std::string tag = Lower(locale.substr(0, end));
        if (first)
            parts.language = tag;
        else if (tag.size() == 4 && parts.script.empty())
            parts.script = tag;
        else if ((tag.size() == 2 || tag.size() == 3) && parts.region.empty())
            parts.region = tag;
        if (end == std::string_view::npos) break;
        locale.remove_prefix(end + 1);
        first = false;
    }
    return parts;
}

bool Contains(std::span<const std::string_view> list, std::string_view value) {
    for (std::string_view item : list)
        if (item == value) return true;
    return false;
}

// The script decides when given; else the region; else it is Chinese with no variant.
std::string ChineseCode(const LocaleParts& parts) {
    if (parts.script == "hans") return "zh_Hans";
    if (parts.script == "hant") return "zh_Hant";
    if (Contains(SIMPLIFIED_REGIONS, parts.region)) return "zh_Hans";
    if (Contains(TRADITIONAL_REGIONS, parts.region)) return "zh_Hant";
    return "zh";
}

DeviceLocaleReader& Reader() {
    static DeviceLocaleReader reader;
    return reader;
}

}  // namespace

void SetDeviceLocaleReader(DeviceLocaleReader reader) { Reader() = std::move(reader); }

std::string ReadDeviceLocale() { return Reader() ? Reader()() : std::string(); }

std::string LanguageCodeOfLocale(std::string_view locale) {
    LocaleParts parts = SplitLocale(locale);
    if (parts.language == "zh") return ChineseCode(parts);
    for (const DeviceLanguage& known : DEVICE_LANGUAGES)
        if (known.language == parts.language) return std::string(known.code);
    return std::string(I18N::defaultLang);
}

}  // namespace numhop
