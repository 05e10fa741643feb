/*
 * Looks up the labels of the leaderboard and of the statistics panel through I18N and stores them
 * in the words record of each platform object.
 */
#include "game/services/panel_words.h"

#include "game/services/i18n.h"
#include "platform/leaderboard.h"
#include "platform/statistics_panel.h"

namespace numhop {

void GivePanelsTheirWords() {
    // The whole record is replaced, so a field left out of this list would lose its former word
    // instead of keeping it. The lookups run now, so a change of language after this needs another
    // call.
    platform::Leaderboard::Get().words = {.title = I18N::Get(TEXT_LEADERBOARD),
                                          .score = I18N::Get(TEXT_SCORE),
                                          .best = I18N::Get(TEXT_BEST),
                                          .newBest = I18N::Get(TEXT_NEW_BEST),
                                          .level = I18N::Get(TEXT_LEVEL),
                                          .day = I18N::Get(TEXT_DAY),
                                          .statistics = I18N::Get(TEXT_STATISTICS)};
    // TEXT_STATISTICS serves twice: as this panel's title and as a label in the leaderboard's
    // words.
    platform::StatisticsPanel::Get().words = {.title = I18N::Get(TEXT_STATISTICS),
                                              .levelsPlayed = I18N::Get(TEXT_LEVELS_PLAYED),
                                              .bestScore = I18N::Get(TEXT_BEST_SCORE),
                                              .average = I18N::Get(TEXT_AVERAGE),
                                              .hops = I18N::Get(TEXT_HOPS),
                                              .coinsEarned = I18N::Get(TEXT_COINS_EARNED),
                                              .timePlayed = I18N::Get(TEXT_TIME_PLAYED)};
}

}  // namespace numhop
