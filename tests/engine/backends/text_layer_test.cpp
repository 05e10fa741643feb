/*
 * Checks how a string becomes drawn text: UTF-8 is decoded and split into runs by script and
 * direction, the runs are given font faces, and the pieces are rendered to a bitmap. The run tests
 * call free functions, while the rest go through a fixture that builds a new layer over the
 * default font table and starts with an empty log. Tests about absent or damaged fonts build
 * further layers from one-row tables and read what was reported. Drawn text is judged by scanning
 * alpha for ink, so shapes and positions are compared, not stored images. The results depend on
 * the fonts installed on the machine.
 */
#include "engine/backends/text_layer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/font_table.h"
#include "engine/backends/text_runs.h"
#include "engine/log.h"
#include "game/services/i18n.h"
#include "tests/support/cut_font.h"

namespace engine {
namespace {

// A text and the runs it must split into. A run is its UTF-8 text, a four-letter script tag, and a
// flag that is true when it reads from right to left.
struct RunCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;  // left to right on screen
};

TEST(TextRuns, SplitByScriptAndDirectionInScreenOrder) {
    // Digits next to Arabic take its script tag but keep the left-to-right flag, which is why they
    // form a run of their own there and not in "Level 2". The invalid UTF-8 literals are broken
    // before B because a hex escape swallows as many hex digits as follow it, and B is one.
    const RunCase cases[] = {
        {"latin", "Settings", {{"Settings", "Latn", false}}},
        {"a number joins its words", "Level 2", {{"Level 2", "Latn", false}}},
        {"signs and digits alone", "+50", {{"+50", "Zyyy", false}}},
        // The digits keep their order inside the right-to-left line, and the sign reads
        // before them, on their right.
        {"arabic then a number", "عظيم +50", {{"50", "Arab", false}, {"عظيم +", "Arab", true}}},
        {"a number then arabic",
         "+50 عملة",
         {{" عملة", "Arab", true}, {"50", "Arab", false}, {"+", "Arab", true}}},
        {"thai", "การสั่นสะเทือน", {{"การสั่นสะเทือน", "Thai", false}}},
        {"japanese han and kana share a run", "次のレベル", {{"次のレベル", "Hani", false}}},
        {"kana and full-width punctuation", "すごい！", {{"すごい！", "Hira", false}}},
        {"korean with spaces", "개인 정보 정책", {{"개인 정보 정책", "Hang", false}}},
        {"latin then cyrillic", "OK мир", {{"OK ", "Latn", false}, {"мир", "Cyrl", false}}},
        {"invalid utf-8",
         "A\xff"
         "B",
         {{"A\xEF\xBF\xBD"
           "B",
           "Latn", false}}},
        {"empty", "", {}},
    };
    for (const RunCase& c : cases) EXPECT_EQ(SplitRuns(c.text), c.runs) << c.name;
}

// The expected lists are in screen order, not reading order: when the line starts in Arabic, the
// run that is read last stands first in the list.
TEST(TextRuns, PlaceArabicAndLatinInTheLinesDirection) {
    // Read right to left from its first letter: the Latin name and its number stay one run,
    // left of the Arabic word.
    EXPECT_EQ(SplitRuns("مرحبا NumHop 2"),
              (std::vector<TextRun>{{"NumHop 2", "Latn", false}, {"مرحبا ", "Arab", true}}));
    // Read left to right: a number after Arabic belongs to it, and shows on its left.
    EXPECT_EQ(SplitRuns("NumHop مرحبا 2"),
              (std::vector<TextRun>{
                  {"NumHop ", "Latn", false}, {"2", "Arab", false}, {"مرحبا ", "Arab", true}}));
}

// A byte that cannot be part of a valid sequence gives one replacement character by itself, so the
// count follows the bytes: C0 AF gives two, ED A0 80 gives three, and the three bytes left of a
// cut four-byte sequence give three.
TEST(TextRuns, DecodeInvalidUtf8AsReplacementCharacters) {
    const std::pair<const char*, std::u32string> cases[] = {
        {"é次😀", U"é次😀"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},              // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},    // a surrogate
        {"a\xF0\x9F\x98", U"a\uFFFD\uFFFD\uFFFD"},  // cut short
    };
    for (const auto& [utf8, text] : cases) EXPECT_EQ(DecodeUtf8(utf8), text) << utf8;
    // The way back is checked with characters of two, three and four bytes.
    EXPECT_EQ(EncodeUtf8(U"é次😀"), "é次😀");
}

class TextLayerTest : public ::testing::Test {
protected:
    // The layer is made by its member initialiser, before this body runs, so lines logged while
    // building it are cleared as well.
    TextLayerTest() {
        SetLogEcho(false);
        ClearLog();
    }
    // The echo switch outlives the fixture, so it is put back for whatever runs next in this
    // process.
    ~TextLayerTest() override { SetLogEcho(true); }

    // Takes over the table and records the reason when no layer comes back. It uses EXPECT_TRUE
    // because the ASSERT macros return without a value and so cannot stand in a function that
    // returns one.
    std::unique_ptr<TextLayer> Create(FontTable table) {
        std::string error;
        std::unique_ptr<TextLayer> created = CreateTextLayer(std::move(table), error);
        EXPECT_TRUE(created) << error;
        return created;
    }

    std::unique_ptr<TextLayer> layer = Create(DefaultFontTable());
};

// Pixels are stored row by row, four bytes apiece, with alpha last: in a bitmap 10 wide, the alpha
// of (2, 1) is byte (10 + 2) * 4 + 3 = 51. The position must lie inside the bitmap, since it is
// not checked here.
bool IsInked(const TextBitmap& bitmap, int x, int y) {
    return bitmap.rgba[(y * bitmap.width + x) * 4 + 3] > 0;
}

bool RowIsInked(const TextBitmap& bitmap, int y) {
    for (int x = 0; x < bitmap.width; ++x) {
        if (IsInked(bitmap, x, y)) return true;
    }
    return false;
}

// Counts rows from the top and gives -1 for a bitmap without ink, so a result of 0 or more also
// proves that something was drawn.
int FirstInkedRow(const TextBitmap& bitmap) {
    for (int y = 0; y < bitmap.height; ++y) {
        if (RowIsInked(bitmap, y)) return y;
    }
    return -1;
}

int LastInkedRow(const TextBitmap& bitmap) {
    for (int y = bitmap.height - 1; y >= 0; --y) {
        if (RowIsInked(bitmap, y)) return y;
    }
    return -1;
}

// The widths of the stretches of columns with ink, left to right: one per glyph group that
// touches.
std::vector<int> InkedStretches(const TextBitmap& bitmap) {
    std::vector<int> widths;
    bool inStretch = false;
    for (int x = 0; x < bitmap.width; ++x) {
        bool inked = false;
        // Stops at the first inked pixel of the column.
        for (int y = 0; y < bitmap.height && !inked; ++y) inked = IsInked(bitmap, x, y);
        // A stretch is opened at width 0 and then counted up by the next line, so its first column
        // is not counted twice. Columns inked, inked, blank, inked give {2, 1}.
        if (inked && !inStretch) widths.push_back(0);
        if (inked) ++widths.back();
        inStretch = inked;
    }
    return widths;
}

// Goes through the game's own string tables, so a new translation with a letter no font covers
// fails here and names its language and key. An empty result from MissingGlyphs means that nothing
// is missing.
TEST_F(TextLayerTest, EveryTextOfEveryLanguageHasItsGlyphs) {
    for (const numhop::LangEntry& entry : numhop::I18N::langs) {
        for (const numhop::LangText& text : entry.lang->lang) {
            EXPECT_EQ(layer->MissingGlyphs(text.text, entry.code), "")
                << entry.code << " " << text.key << " \"" << text.text << "\"";
        }
    }
    // Every font of the table was found: none had to be reported missing.
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
}

TEST_F(TextLayerTest, CharactersNoFontHasAreMissingAndDrawNothingAlone) {
    // U+0378 has no character assigned in Unicode, so no font is expected to have a glyph for it.
    const char* unassigned = "\u0378";
    EXPECT_EQ(layer->MissingGlyphs(std::string("A") + unassigned, "en"), unassigned);
    // The free function must give the same answer as the layer's method.
    EXPECT_EQ(MissingGlyphs(std::string("A") + unassigned, "en"), unassigned);

    // A layer can be made from an empty table. A lone character without a glyph then gives an
    // empty bitmap, not a placeholder box.
    std::unique_ptr<TextLayer> bare = Create({});
    EXPECT_TRUE(bare->Render(unassigned, 48, "en").IsEmpty());
}

TEST_F(TextLayerTest, ArabicPiecesTakeNotoSansForTheSignArabicLacks) {
    const FontFace arabic = FindFamilyFace("Noto Sans Arabic", "ar");
    const FontFace latin = FindFamilyFace("Noto Sans", "ar");
    ASSERT_TRUE(arabic.IsValid() && latin.IsValid());
    // SplitRuns keeps the word and the sign as one run, "عظيم +". Layout cuts that run again where
    // the face changes, and since it reads from the right, the sign lands left of the word. The
    // sign keeps the Arabic tag and direction although its glyph comes from the Latin face.
    EXPECT_EQ(layer->Layout("عظيم +50", "ar"),
              (std::vector<TextPiece>{{"50", "Arab", false, arabic},
                                      {"+", "Arab", true, latin},
                                      {"عظيم ", "Arab", true, arabic}}));
}

TEST_F(TextLayerTest, JapaneseHanAndKanaAreOnePieceOfTheJapaneseFace) {
    const FontFace japanese = FindFamilyFace("Noto Sans CJK JP", "ja");
    ASSERT_TRUE(japanese.IsValid());
    EXPECT_EQ(layer->Layout("次のレベル", "ja"),
              (std::vector<TextPiece>{{"次のレベル", "Hani", false, japanese}}));
}

// Han characters share code points between these languages, so the text alone cannot tell which
// regional shapes to use; the language code decides.
TEST_F(TextLayerTest, TheLanguagePicksTheCjkFace) {
    const std::pair<const char*, const char*> cases[] = {
        {"ja", "Noto Sans CJK JP"},      {"ko", "Noto Sans CJK KR"},
        {"zh_Hans", "Noto Sans CJK SC"}, {"zh", "Noto Sans CJK SC"},
        {"zh_Hant", "Noto Sans CJK TC"},
    };
    std::set<FontFace> faces;
    for (const auto& [language, family] : cases) {
        const std::vector<TextPiece> pieces = layer->Layout("次", language);
        ASSERT_EQ(pieces.size(), 1u) << language;
        EXPECT_EQ(pieces[0].face, FindFamilyFace(family, language)) << language;
        faces.insert(pieces[0].face);
    }
    // Five language codes give four faces, because zh and zh_Hans share one.
    EXPECT_EQ(faces.size(), 4u);
    EXPECT_NE(layer->Layout("次", "ja")[0].face, layer->Layout("次", "zh_Hans")[0].face);
}

TEST_F(TextLayerTest, BitmapsAreWhiteInkWhoseHeightFollowsThePixelSize) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Settings"}, {"ar", "إعدادات"}, {"th", "การตั้งค่า"}, {"ja", "設定"}, {"ru", "Звук"}};
    for (const auto& [language, text] : cases) {
        const TextBitmap small = layer->Render(text, 24, language);
        const TextBitmap large = layer->Render(text, 48, language);
        ASSERT_FALSE(small.IsEmpty() || large.IsEmpty()) << language;
        EXPECT_EQ(large.rgba.size(), static_cast<size_t>(large.width * large.height * 4));
        // At size 24 the height must lie between 24 and 72. Doubling the size must double the
        // height, with two pixels of slack for rounding.
        EXPECT_GE(small.height, 24) << language;
        EXPECT_LE(small.height, 3 * 24) << language;  // Arabic lines are 2.1 em
        EXPECT_NEAR(large.height, 2 * small.height, 2) << language;
        // The baseline is a row counted from the top, and it must fall inside the bitmap.
        EXPECT_GT(large.baseline, 0);
        EXPECT_LT(large.baseline, large.height);
        // The colour is checked on transparent pixels too: the shape is carried by alpha alone,
        // and the colour bytes stay at 255 throughout.
        bool white = true;
        for (size_t i = 0; i < large.rgba.size(); i += 4)
            white = white && large.rgba[i] == 255 && large.rgba[i + 1] == 255 &&
                    large.rgba[i + 2] == 255;
        EXPECT_TRUE(white) << language;
        EXPECT_GE(FirstInkedRow(large), 0) << language;
    }
}

TEST_F(TextLayerTest, NothingToDrawGivesAnEmptyBitmap) {
    EXPECT_TRUE(layer->Render("", 48, "en").IsEmpty());
    // Spaces and a zero-width joiner are characters, but they leave no ink.
    EXPECT_TRUE(layer->Render("  \u200D", 48, "en").IsEmpty());
    EXPECT_TRUE(layer->Render("Settings", 0, "en").IsEmpty());
}

TEST_F(TextLayerTest, ArabicLettersJoinAndReadFromTheRight) {
    // Beh joined to beh is one stroke; apart they are three glyphs.
    EXPECT_EQ(InkedStretches(layer->Render("ببب", 48, "ar")).size(), 1u);
    EXPECT_EQ(InkedStretches(layer->Render("ب ب ب", 48, "ar")).size(), 3u);
    // The thin alef comes first in reading order, so it stands on the right.
    const std::vector<int> stretches = InkedStretches(layer->Render("ا ببب", 48, "ar"));
    // Stretches are listed from left to right, so index 1 is the right-hand one. The alef standing
    // there must be narrower than the three joined letters on the left.
    ASSERT_EQ(stretches.size(), 2u);
    EXPECT_LT(stretches[1], stretches[0]);
}

TEST_F(TextLayerTest, StackedMarksGrowTheBitmapAndKeepTheLettersOnTheBaseline) {
    const TextBitmap plain = layer->Render("A", 48, "en");
    // The bitmap must grow upward just enough: its top row has ink, and the lowest ink keeps the
    // same distance to the baseline as in the plain letter. The marks below are checked the same
    // way with top and bottom swapped.
    const TextBitmap above = layer->Render("AÄ\u0308\u0308\u0308\u0308", 48, "en");
    const TextBitmap below = layer->Render("A\u0323\u0323\u0323\u0323\u0323", 48, "vi");
    EXPECT_GT(above.height, plain.height);
    EXPECT_EQ(FirstInkedRow(above), 0);
    EXPECT_EQ(LastInkedRow(above) - above.baseline, LastInkedRow(plain) - plain.baseline);
    EXPECT_GT(below.height, plain.height);
    EXPECT_EQ(LastInkedRow(below), below.height - 1);
    EXPECT_EQ(FirstInkedRow(below) - below.baseline, FirstInkedRow(plain) - plain.baseline);
}

TEST_F(TextLayerTest, FontsAreOpenedOncePerFaceAndSize) {
    layer->Render("Settings 次", 48, "ja");
    // Drawing the same text at the same size must reuse what is open, while a new size needs fonts
    // opened again, so the count has to rise after the 24-pixel render.
    const size_t opened = layer->OpenFontCount();
    layer->Render("Settings 次", 48, "ja");
    EXPECT_EQ(layer->OpenFontCount(), opened);
    layer->Render("Settings 次", 24, "ja");
    EXPECT_GT(layer->OpenFontCount(), opened);
}

// One font row that cannot be used, and what the report about it must contain. The row is the
// whole table of the layer under test.
struct MissingFontCase {
    const char* name;
    FontRow row;
    const char* text;
    const char* language;
    std::string reported;  // what the line names besides the package
    const char* trouble;   // "not installed" or "damaged"
};

// A copy of Noto Sans cut short, in a file of the test process's own.
class CutFontFile {
public:
    // The process id in the name keeps test processes that run side by side from overwriting or
    // deleting one another's file. The file exists as long as this object does.
    CutFontFile()
        : path(std::filesystem::temp_directory_path() /
               ("numhop-cut-font-" + std::to_string(getpid()) + ".ttf")) {
        EXPECT_TRUE(fonttest::WriteCutNotoSans(path, fonttest::CUT_BEFORE_NAMES));
    }
    ~CutFontFile() { std::filesystem::remove(path); }
    std::string Path() const { return path.string(); }

private:
    std::filesystem::path path;
};

// Names the font by its file, taking face 0 in it; RowOf names it by family and leaves the face at
// its default.
FontRow RowAt(const char* script, const char* file, const char* package) {
    FontRow row;
    row.script = script;
    row.package = package;
    row.face = {file, 0};
    return row;
}

FontRow RowOf(const char* script, const char* family, const char* package) {
    FontRow row;
    row.script = script;
    row.families = {family};
    row.package = package;
    return row;
}

TEST_F(TextLayerTest, AMissingFontIsReportedOnceAndTheTextStillDraws) {
    const CutFontFile cut;
    const MissingFontCase cases[] = {
        {"latin file", RowAt("Latn", "/nonexistent/NotoSans-Regular.ttf", "fonts-noto-core"),
         "Hello", "en", "/nonexistent/NotoSans-Regular.ttf", "not installed"},
        {"cjk file", RowAt("Hani", "/nonexistent/NotoSansCJK-Regular.ttc", "fonts-noto-cjk"), "次",
         "ja", "/nonexistent/NotoSansCJK-Regular.ttc", "not installed"},
        {"thai family", RowOf("Thai", "Noto Sans Thai Nowhere", "fonts-noto-core"), "ไทย", "th",
         "Noto Sans Thai Nowhere", "not installed"},
        {"damaged latin file", RowAt("Latn", cut.Path().c_str(), "fonts-noto-core"), "Hello", "en",
         cut.Path(), "damaged"},
    };
    for (const MissingFontCase& c : cases) {
        ClearLog();
        std::unique_ptr<TextLayer> partial = Create({c.row});
        // The table's one row is unusable, so the glyphs have to come from a font outside the
        // table. Two sizes and a glyph check exercise the lookup repeatedly, yet the log must end
        // up with one line.
        EXPECT_FALSE(partial->Render(c.text, 48, c.language).IsEmpty()) << c.name;
        EXPECT_FALSE(partial->Render(c.text, 24, c.language).IsEmpty()) << c.name;
        EXPECT_EQ(partial->MissingGlyphs(c.text, c.language), "") << c.name;
        ASSERT_EQ(LogLines().size(), 1u) << c.name;
        const std::string& line = LogLines()[0];
        // Searching backwards from position 0 can match nowhere but at the start, which makes this
        // a prefix test.
        EXPECT_EQ(line.rfind("text: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.reported), std::string::npos) << line;
        EXPECT_NE(line.find(c.trouble), std::string::npos) << line;
        EXPECT_NE(line.find(c.row.package), std::string::npos) << line;
    }
}

// The common face draws every language's digits and signs: without it there is no game to
// show, and the check says so in one line without logging it.
TEST_F(TextLayerTest, TheCommonFaceIsCheckedForBeingInstalledAndReadable) {
    const CutFontFile cut;
    const MissingFontCase cases[] = {
        {"missing file", RowAt("Zyyy", "/nonexistent/NotoSans-Regular.ttf", "fonts-noto-core"), "",
         "", "/nonexistent/NotoSans-Regular.ttf", "not installed"},
        {"missing family", RowOf("Zyyy", "Noto Sans Nowhere", "fonts-noto-core"), "", "",
         "Noto Sans Nowhere", "not installed"},
        {"damaged file", RowAt("Zyyy", cut.Path().c_str(), "fonts-noto-core"), "", "", cut.Path(),
         "damaged"},
    };
    for (const MissingFontCase& c : cases) {
        // Cleared for each case, so the empty log expected below shows that the failed check
        // reports through the error string alone.
        ClearLog();
        std::string error;
        EXPECT_FALSE(Create({c.row})->CheckCommonFace(error)) << c.name;
        EXPECT_EQ(error.rfind("text: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reported), std::string::npos) << error;
        EXPECT_NE(error.find(c.trouble), std::string::npos) << error;
        EXPECT_NE(error.find(c.row.package), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(LogLines(), std::vector<std::string>{}) << c.name;
    }
    std::string error;
    EXPECT_TRUE(layer->CheckCommonFace(error)) << error;
}

}  // namespace
}  // namespace engine
