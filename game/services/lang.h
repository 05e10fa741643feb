// A language table: the interface texts of one language under their translation keys.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace numhop {

// The translation keys, in table order. Each is also the name that a label object must
// bear to be translated.
inline constexpr const char* TEXT_NEXT = "TextNext";
inline constexpr const char* TEXT_MESSAGE = "TextMessage";
inline constexpr const char* TEXT_SETTINGS = "TextSettings";
inline constexpr const char* TEXT_SOUND = "TextSound";
inline constexpr const char* TEXT_VIBRATION = "TextVibration";
inline constexpr const char* TEXT_PRIVACY = "TextPrivacy";
inline constexpr const char* TEXT_WIN = "TextWin";
/// Skins.
inline constexpr const char* TEXT_CATEGORY1 = "TextCategory1";
/// Hats.
inline constexpr const char* TEXT_CATEGORY2 = "TextCategory2";
/// Decorations.
inline constexpr const char* TEXT_CATEGORY3 = "TextCategory3";
/// The HUD's labels: the level's score, the best score, the level.
inline constexpr const char* TEXT_SCORE = "TextScore";
inline constexpr const char* TEXT_BEST = "TextBest";
inline constexpr const char* TEXT_LEVEL = "TextLevel";
/// The first level's coach, a beat a move: how to move, what brings the number down and
/// ends the level, what the score is.
inline constexpr const char* TEXT_COACH1 = "TextCoach1";
inline constexpr const char* TEXT_COACH2 = "TextCoach2";
inline constexpr const char* TEXT_COACH3 = "TextCoach3";
/// After the first level: what its coins are for, on the win panel, and on the next board
/// what the upgrades buy.
inline constexpr const char* TEXT_COACH4 = "TextCoach4";
inline constexpr const char* TEXT_COACH5 = "TextCoach5";
/// Under the income upgrade's gain: the coins come every level, not once.
inline constexpr const char* TEXT_PER_LEVEL = "TextPerLevel";
/// The leaderboard panel: its title, the mark on a new best score, and the head of the
/// column of days the levels were played.
inline constexpr const char* TEXT_LEADERBOARD = "TextLeaderboard";
inline constexpr const char* TEXT_NEW_BEST = "TextNewBest";
inline constexpr const char* TEXT_DAY = "TextDay";
/// The statistics panel: its title, also its button's label, and the labels of its rows;
/// the average is the mean score of the last ten levels, the hops the moves of all levels.
inline constexpr const char* TEXT_STATISTICS = "TextStatistics";
inline constexpr const char* TEXT_LEVELS_PLAYED = "TextLevelsPlayed";
inline constexpr const char* TEXT_BEST_SCORE = "TextBestScore";
inline constexpr const char* TEXT_AVERAGE = "TextAverage";
inline constexpr const char* TEXT_HOPS = "TextHops";
inline constexpr const char* TEXT_COINS_EARNED = "TextCoinsEarned";
inline constexpr const char* TEXT_TIME_PLAYED = "TextTimePlayed";
/// The about view, opened from the settings: its title, also its button's label, and the
/// headings over the version, the licence and the fonts and libraries the game is made with.
inline constexpr const char* TEXT_ABOUT = "TextAbout";
inline constexpr const char* TEXT_VERSION = "TextVersion";
inline constexpr const char* TEXT_LICENSE = "TextLicense";
inline constexpr const char* TEXT_CREDITS = "TextCredits";
/// The privacy page under TextPrivacy's title: the progress stays on the device, nothing is
/// sent, and the line before the save folder's path.
inline constexpr const char* TEXT_PRIVACY1 = "TextPrivacy1";
inline constexpr const char* TEXT_PRIVACY2 = "TextPrivacy2";
inline constexpr const char* TEXT_PRIVACY3 = "TextPrivacy3";
/// In place of TextPrivacy3 where the save is a web site's storage, not a folder.
inline constexpr const char* TEXT_PRIVACY_SITE = "TextPrivacySite";

/// The texts of one language, UTF-8, one per key in key order.
struct LangTexts {
    std::string_view next;
    std::string_view message;
    std::string_view settings;
    std::string_view sound;
    std::string_view vibration;
    std::string_view privacy;
    std::string_view win;
    std::string_view category1;
    std::string_view category2;
    std::string_view category3;
    std::string_view score;
    std::string_view best;
    std::string_view level;
    std::string_view coach1;
    std::string_view coach2;
    std::string_view coach3;
    std::string_view coach4;
    std::string_view coach5;
    std::string_view perLevel;
    std::string_view leaderboard;
    std::string_view newBest;
    std::string_view day;
    std::string_view statistics;
    std::string_view levelsPlayed;
    std::string_view bestScore;
    std::string_view average;
    std::string_view hops;
    std::string_view coinsEarned;
    std::string_view timePlayed;
    std::string_view about;
    std::string_view version;
    std::string_view license;
    std::string_view credits;
    std::string_view privacy1;
    std::string_view privacy2;
    std::string_view privacy3;
    std::string_view privacySite;
};

struct LangText {
    std::string key;
    std::string text;  ///< UTF-8
};

/// The texts under their keys, in key order.
std::vector<LangText> KeyedTexts(const LangTexts& texts);

/// A language table; its texts are set in its constructor, once.
class Lang {
public:
    virtual ~Lang() = default;

    /// The key–text pairs in table order.
    const std::vector<LangText> lang;

    /// The text under `key` (exact, case-sensitive), or null when the table lacks it.
    const std::string* Find(std::string_view key) const;

protected:
    explicit Lang(std::vector<LangText> texts) : lang(std::move(texts)) {}
};

}  // namespace numhop
