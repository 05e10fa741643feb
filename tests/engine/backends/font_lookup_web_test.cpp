// The browser build's fonts: files of the page in /fonts (built and run only there).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backends/font_table.h"
#include "engine/backends/glyph_font.h"

namespace {

namespace fs = std::filesystem;

// Each test gets an empty /fonts and fills it with stub files, so a lookup's answer depends on
// which names are present. The stubs hold the word "font" and no glyph data, so the tests compare
// the paths found and load no face.
class FontLookupWeb : public ::testing::Test {
protected:
    FontLookupWeb() {
        fs::remove_all("/fonts");
        fs::create_directories("/fonts");
    }
    ~FontLookupWeb() override { fs::remove_all("/fonts"); }

    static void Bring(const char* file) { std::ofstream(std::string("/fonts/") + file) << "font"; }
};

TEST_F(FontLookupWeb, CjkFacesComeByRegionAndHongKongReadsTraditional) {
    for (const char* file :
         {"NotoSansCJK-JP.otf", "NotoSansCJK-KR.otf", "NotoSansCJK-SC.otf", "NotoSansCJK-TC.otf"})
        Bring(file);
    // The language picks the face first. The last row has a language that names no CJK region, so
    // the script decides: "en" with "Hang" still gives the Korean file.
    const struct {
        const char* language;
        const char* script;
        const char* file;
    } cases[] = {
        {"ja", "Hani", "/fonts/NotoSansCJK-JP.otf"},
        {"ko", "Hani", "/fonts/NotoSansCJK-KR.otf"},
        {"zh_Hans", "Hani", "/fonts/NotoSansCJK-SC.otf"},
        {"zh_TW", "Hani", "/fonts/NotoSansCJK-TC.otf"},
        {"zh_HK", "Hani", "/fonts/NotoSansCJK-TC.otf"},
        {"en", "Hang", "/fonts/NotoSansCJK-KR.otf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const engine::FontFace face =
            engine::FindFamilyFace(engine::CjkFamily("Noto Sans CJK", c.language, c.script), "");
        EXPECT_EQ(face.file, c.file);
    }
}

TEST_F(FontLookupWeb, AMissingFileIsNoFaceAndTheRowsPointIntoFonts) {
    // Nothing was brought here, so the lookup by family finds no face, while the table's row below
    // still names its path: a row does not promise that its file exists.
    EXPECT_FALSE(engine::FindFamilyFace("Noto Sans CJK JP", "ja").IsValid());
    const engine::FontRow* arabic = engine::FindFontRow(engine::DefaultFontTable(), "Arab");
    ASSERT_NE(arabic, nullptr);
    EXPECT_EQ(arabic->face.file, "/fonts/NotoSansArabic-Regular.ttf");
    EXPECT_EQ(arabic->package, "");
}

TEST_F(FontLookupWeb, TheDigitsTakeTheBoldFaceElseTheRegularOne) {
    // The same query is asked three times as files arrive, so an earlier miss, or the regular face
    // found first, must not be remembered.
    const engine::FontQuery bold{.family = "Noto Sans", .fallback = "sans-serif", .bold = true};
    EXPECT_EQ(engine::FindFontFile(bold), "");
    Bring("NotoSans-Regular.ttf");
    EXPECT_EQ(engine::FindFontFile(bold), "/fonts/NotoSans-Regular.ttf");
    Bring("NotoSans-Bold.ttf");
    EXPECT_EQ(engine::FindFontFile(bold), "/fonts/NotoSans-Bold.ttf");
}

}  // namespace
