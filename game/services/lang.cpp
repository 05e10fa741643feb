#include "game/services/lang.h"

namespace numhop {

std::vector<LangText> KeyedTexts(const LangTexts& texts) {
    return {
        {TEXT_NEXT, std::string(texts.next)},
        {TEXT_MESSAGE, std::string(texts.message)},
        {TEXT_SETTINGS, std::string(texts.settings)},
        {TEXT_SOUND, std::string(texts.sound)},
        {TEXT_VIBRATION, std::string(texts.vibration)},
        {TEXT_PRIVACY, std::string(texts.privacy)},
        {TEXT_WIN, std::string(texts.win)},
        {TEXT_CATEGORY1, std::string(texts.category1)},
        {TEXT_CATEGORY2, std::string(texts.category2)},
        {TEXT_CATEGORY3, std::string(texts.category3)},
        {TEXT_SCORE, std::string(texts.score)},
        {TEXT_BEST, std::string(texts.best)},
        {TEXT_LEVEL, std::string(texts.level)},
        {TEXT_COACH1, std::string(texts.coach1)},
        {TEXT_COACH2, std::string(texts.coach2)},
        {TEXT_COACH3, std::string(texts.coach3)},
        {TEXT_COACH4, std::string(texts.coach4)},
        {TEXT_COACH5, std::string(texts.coach5)},
        {TEXT_PER_LEVEL, std::string(texts.perLevel)},
    };
}

// Nineteen keys: a scan is as quick as any map, and the table keeps its order.
const std::string* Lang::Find(std::string_view key) const {
    for (const LangText& entry : lang)
        if (entry.key == key) return &entry.text;
    return nullptr;
}

}  // namespace numhop
