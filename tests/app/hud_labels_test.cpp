// The HUD names its numbers, in the player's language: the level's score under the big
// number, the best beside the cup, and the game's level under the currencies.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/backends/sqlite_store.h"
#include "engine/store.h"
#include "tests/app/program_runner.h"

namespace {

using nlohmann::json;
using programtest::FindObject;
using programtest::ProgramTest;

std::string TextOf(const json& report, const std::string& name) {
    const json* object = FindObject(report, name);
    return object ? (*object)["text"].get<std::string>() : "(none)";
}

TEST_F(ProgramTest, TheHudNamesItsNumbersInThePlayersLanguageAndShowsTheLevel) {
    {
        engine::Store store(engine::OpenSqliteStore(Path("data")));
        store.SetInt("LEVEL", 4);
        store.Save();
    }
    const struct {
        const char* locale;
        const char* score;
        const char* best;
        const char* level;
    } languages[] = {
        {"en_US.UTF-8", "Score", "Best", "Level"},
        {"ja_JP.UTF-8", "スコア", "ベスト", "レベル"},
        {"ar_EG.UTF-8", "النتيجة", "الأفضل", "المستوى"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.locale);
        json report = RunSeeded("wait 130\n", std::string("LANG=") + l.locale + " LANGUAGE= ");
        EXPECT_EQ(TextOf(report, "TextScore"), l.score);
        EXPECT_EQ(TextOf(report, "TextBest"), l.best);
        EXPECT_EQ(TextOf(report, "TextLevel"), l.level);
        EXPECT_EQ(TextOf(report, "LevelNumber"), "4");
    }
}

}  // namespace
