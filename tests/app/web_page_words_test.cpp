// The browser page's own words (app/web/index.html, "page-words"): one record for each
// language of the game, under its code and with its locales, so that a failed download
// speaks the language the game would.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/services/lang_table.h"

namespace {

const char* const PAGE = NUMHOP_TEST_DATA "/../../app/web/index.html";
const char* const WORDS_BEGIN = "<script type=\"application/json\" id=\"page-words\">";
const char* const KEYS[] = {"failed",    "slow",  "stopped", "retry", "install",
                            "elsewhere", "moved", "take",    "webgl"};

nlohmann::json PageWords() {
    std::ifstream file(PAGE);
    std::stringstream text;
    text << file.rdbuf();
    std::string page = text.str();
    size_t begin = page.find(WORDS_BEGIN);
    if (begin == std::string::npos) return nullptr;
    begin += std::string(WORDS_BEGIN).size();
    size_t end = page.find("</script>", begin);
    return nlohmann::json::parse(page.substr(begin, end - begin));
}

TEST(WebPageWords, EveryLanguageOfTheGameHasItsRecordWithItsLocales) {
    nlohmann::json words = PageWords();
    ASSERT_TRUE(words.is_object()) << PAGE;
    EXPECT_EQ(words.size(), numhop::LangRecords().size());
    for (const numhop::LangRecord& record : numhop::LangRecords()) {
        std::string code(record.code);
        ASSERT_TRUE(words.contains(code)) << code;
        const nlohmann::json& entry = words[code];
        std::vector<std::string> locales;
        for (std::string_view locale : record.locales)
            if (!locale.empty()) locales.emplace_back(locale);
        EXPECT_EQ(entry["locales"].get<std::vector<std::string>>(), locales) << code;
        for (const char* key : KEYS)
            EXPECT_FALSE(entry.value(key, std::string()).empty()) << code << " " << key;
    }
}

}  // namespace
