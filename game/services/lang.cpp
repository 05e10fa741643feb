/*
 * Turns a language's record of texts into a table searched by key. KeyedTexts pairs each field
 * with its key constant, and Lang keeps the pairs unchanged for its lifetime. Find is the lookup
 * that the translation pass uses, both to tell whether an object's name is a key and to fetch the
 * text.
 */
#include "game/services/lang.h"

namespace numhop {

// The pairing is by hand: a new text needs its constant, its field and a line here. Without the
// line, Find returns null, so labels of that name are left untranslated. An empty field still gets
// its entry, which keeps an untranslated text distinct from an unknown key.
std::vector<LangText> KeyedTexts(const LangTexts& texts) {
    // The strings are copies, so the table does not depend on the storage behind the record's
    // views.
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
        {TEXT_LEADERBOARD, std::string(texts.leaderboard)},
        {TEXT_NEW_BEST, std::string(texts.newBest)},
        {TEXT_DAY, std::string(texts.day)},
        {TEXT_STATISTICS, std::string(texts.statistics)},
        {TEXT_LEVELS_PLAYED, std::string(texts.levelsPlayed)},
        {TEXT_BEST_SCORE, std::string(texts.bestScore)},
        {TEXT_AVERAGE, std::string(texts.average)},
        {TEXT_HOPS, std::string(texts.hops)},
        {TEXT_COINS_EARNED, std::string(texts.coinsEarned)},
        {TEXT_TIME_PLAYED, std::string(texts.timePlayed)},
        {TEXT_ABOUT, std::string(texts.about)},
        {TEXT_VERSION, std::string(texts.version)},
        {TEXT_LICENSE, std::string(texts.license)},
        {TEXT_CREDITS, std::string(texts.credits)},
        {TEXT_PRIVACY1, std::string(texts.privacy1)},
        {TEXT_PRIVACY2, std::string(texts.privacy2)},
        {TEXT_PRIVACY3, std::string(texts.privacy3)},
        {TEXT_PRIVACY_SITE, std::string(texts.privacySite)},
    };
}

// Thirty-six keys: a scan is as quick as any map, and the table keeps its order.
const std::string* Lang::Find(std::string_view key) const {
    // The pointer returned leads into the table itself, so it is good only while this Lang lives.
    for (const LangText& entry : lang)
        if (entry.key == key) return &entry.text;
    return nullptr;
}

}  // namespace numhop
