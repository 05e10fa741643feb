#include "game/services/device_language.h"

#include <cctype>
#include <utility>

#include "game/services/i18n.h"
#include "game/services/lang_table.h"

namespace numhop {

namespace {

// Languages the device knows that have no table: they keep a code of their own, which
// SetLang refuses, so English is used.
struct UntabledLanguage {
    std::string_view language;  // ISO 639 code, lower case, as locales spell it
    std::string_view code;
};

constexpr UntabledLanguage UNTABLED_LANGUAGES[] = {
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

// How closely a record's locale fits the device's: 3 by its script, 2 by its region, 1 by
// the language alone, 0 not at all.
int Fit(const LocaleParts& wanted, const LocaleParts& device) {
    if (wanted.language != device.language) return 0;
    if (!wanted.script.empty()) return wanted.script == device.script ? 3 : 0;
    if (!wanted.region.empty()) return wanted.region == device.region ? 2 : 0;
    return 1;
}

// The record whose locales fit the device's best, or null.
const LangRecord* BestRecord(const LocaleParts& device) {
    const LangRecord* best = nullptr;
    int bestFit = 0;
    for (const LangRecord& record : LangRecords()) {
        for (std::string_view locale : record.locales) {
            if (locale.empty()) continue;
            int fit = Fit(SplitLocale(locale), device);
            if (fit > bestFit) {
                best = &record;
                bestFit = fit;
            }
        }
    }
    return best;
}

DeviceLocaleReader& Reader() {
    static DeviceLocaleReader reader;
    return reader;
}

}  // namespace

void SetDeviceLocaleReader(DeviceLocaleReader reader) { Reader() = std::move(reader); }

std::string ReadDeviceLocale() { return Reader() ? Reader()() : std::string(); }

std::string LanguageCodeOfLocale(std::string_view locale) {
    LocaleParts device = SplitLocale(locale);
    if (const LangRecord* record = BestRecord(device)) return std::string(record->code);
    for (const UntabledLanguage& known : UNTABLED_LANGUAGES)
        if (known.language == device.language) return std::string(known.code);
    return std::string(I18N::defaultLang);
}

}  // namespace numhop
