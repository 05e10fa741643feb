#include "engine/backends/text_layer.h"

#include <SDL.h>
#include <hb.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "engine/backends/font_cache.h"
#include "engine/backends/text_runs.h"
#include "engine/log.h"

namespace engine {

namespace {

// The row whose font stands in for characters their own row's font lacks ("+" in Arabic).
constexpr const char* COMMON_SCRIPT = "Zyyy";
// Glyph coverage does not depend on the size; this one is opened for checks alone.
constexpr int COVERAGE_PIXEL_SIZE = 32;
constexpr SDL_Color WHITE = {255, 255, 255, 255};

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFreer>;

hb_unicode_general_category_t Category(char32_t c) {
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
}

bool IsVariationSelector(char32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// Controls, joiners, bidi marks and variation selectors: the shaper uses or hides them, and
// no font need draw them.
bool IsInvisible(char32_t c) {
    const hb_unicode_general_category_t category = Category(c);
    return category == HB_UNICODE_GENERAL_CATEGORY_CONTROL ||
           category == HB_UNICODE_GENERAL_CATEGORY_FORMAT ||
           category == HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR ||
           category == HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR || IsVariationSelector(c);
}

bool IsBlank(char32_t c) {
    return IsInvisible(c) || Category(c) == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR;
}

// A mark is drawn by its base's font, or the shaper could not place it on the base.
bool IsMark(char32_t c) {
    const hb_unicode_general_category_t category = Category(c);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool NothingToDraw(std::string_view utf8) {
    const std::u32string text = DecodeUtf8(utf8);
    return std::all_of(text.begin(), text.end(), IsBlank);
}

std::string JoinFamilies(const FontRow& row, std::string_view language) {
    std::string names;
    for (const std::string& family : row.families) {
        if (!names.empty()) names += " or ";
        names += row.byLanguage ? CjkFamily(family, language, row.script) : family;
    }
    return names;
}

std::string InstallAdvice(const std::string& package) {
    if (package.empty()) return "";
    return "; install the Debian package " + package + " (apt-get install " + package + ")";
}

std::string RepairAdvice(const std::string& package) {
    if (package.empty()) return "; reinstalling the package that installed it mends it";
    return "; reinstalling the Debian package " + package +
           " mends it (apt-get install --reinstall " + package + ")";
}

// A face looked for and opened; when it cannot be used, what is wrong, in words for the
// log ("the font file F is damaged"), and what mends it.
struct FaceSearch {
    FontFace face;
    std::string trouble;
    std::string advice;
};

uint8_t AlphaAt(const SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
}

bool RowHasInk(const SDL_Surface* surface, int y) {
    for (int x = 0; x < surface->w; ++x) {
        if (AlphaAt(surface, x, y)) return true;
    }
    return false;
}

// SDL_ttf makes a run's surface taller than the font when glyphs reach above its ascent or
// below its descent, and moves the ink down by what reaches above, without saying how much.
// Blank edge rows tell which side grew; when both did, the tallest glyph's own height tells
// (unshaped, so marks stacked by the shaper may sit a little off).
int RowsAboveAscent(const SDL_Surface* surface, TTF_Font* font, const std::string& utf8) {
    const int extra = surface->h - TTF_FontHeight(font);
    if (extra <= 0) return 0;
    if (!RowHasInk(surface, surface->h - 1)) return extra;
    if (!RowHasInk(surface, 0)) return 0;
    int highest = 0;
    for (char32_t c : DecodeUtf8(utf8)) {
        int top = 0;
        if (TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, &top, nullptr) == 0)
            highest = std::max(highest, top);
    }
    return std::clamp(highest - TTF_FontAscent(font), 0, extra);
}

// One piece drawn by SDL_ttf, and the rows from its top to the baseline.
struct DrawnPiece {
    Surface surface;
    int baseline = 0;
};

// Glyphs of neighbouring pieces may overlap by their side bearings: the ink adds up as
// coverage does ("over"), so neither piece cuts into the other.
void Blit(const DrawnPiece& piece, int left, int top, TextBitmap& bitmap) {
    const SDL_Surface* surface = piece.surface.get();
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const int ink = AlphaAt(surface, x, y);
            if (!ink) continue;
            uint8_t& alpha = bitmap.rgba[((top + y) * bitmap.width + left + x) * 4 + 3];
            alpha = static_cast<uint8_t>(ink + (alpha * (255 - ink) + 127) / 255);
        }
    }
}

}  // namespace

struct TextLayer::State {
    FontTable table;
    FontCache fonts;
    // Faces found for a row (a CJK row's also by the language's region), and for characters
    // no row's font has, by language; invalid ones are remembered too, so a missing font is
    // searched for and reported once.
    std::map<std::string, FontFace> rowFaces;
    std::map<std::pair<char32_t, std::string>, FontFace> coveringFaces;
    std::set<std::string> loggedLines;

    void LogOnce(const std::string& line) {
        if (loggedLines.insert(line).second) Log(line);
    }

    // The face opens, or the search says why not and drops it: a file that is there but
    // cannot be read is damaged.
    void Open(FaceSearch& search, int pixelSize, const std::string& package) {
        std::string error;
        if (!search.face.IsValid() || fonts.Open(search.face, pixelSize, error)) return;
        std::error_code absent;
        if (std::filesystem::exists(search.face.file, absent)) {
            search.trouble = "the font file " + search.face.file + " is damaged (" + error + ")";
            search.advice = RepairAdvice(package);
        } else {
            search.trouble = "the font file " + search.face.file + " is not installed";
            search.advice = InstallAdvice(package);
        }
        search.face = {};
    }

    // fontconfig knows no font of a family whose file it cannot read, so a family not found
    // may still be installed, damaged.
    FaceSearch SearchRowFace(const FontRow& row, std::string_view language, int pixelSize) {
        FaceSearch search;
        search.face = row.face;
        for (size_t i = 0; !search.face.IsValid() && i < row.families.size(); ++i) {
            const std::string& family = row.families[i];
            search.face = FindFamilyFace(
                row.byLanguage ? CjkFamily(family, language, row.script) : family, language);
        }
        if (search.face.IsValid()) {
            Open(search, pixelSize, row.package);
            return search;
        }
        for (const std::string& family : row.families) {
            const std::string damaged = FindDamagedFontFile(family);
            if (damaged.empty()) continue;
            search.trouble = "the font file " + damaged + " is damaged";
            search.advice = RepairAdvice(row.package);
            return search;
        }
        search.trouble = "the font " + JoinFamilies(row, language) + " is not installed";
        search.advice = InstallAdvice(row.package);
        return search;
    }

    FontFace RowFace(std::string_view script, std::string_view language, int pixelSize) {
        const FontRow* row = FindFontRow(table, script);
        if (!row) return {};
        const std::string key =
            row->script + "|" + (row->byLanguage ? CjkFamily("", language, script) : "");
        if (auto found = rowFaces.find(key); found != rowFaces.end()) return found->second;

        const FaceSearch search = SearchRowFace(*row, language, pixelSize);
        if (!search.face.IsValid()) {
            LogOnce("text: " + search.trouble + ", so " + row->script +
                    " text may show in another font or as boxes" + search.advice);
        }
        rowFaces[key] = search.face;
        return search.face;
    }

    FontFace CoveringFace(char32_t c, std::string_view language, int pixelSize) {
        const std::pair<char32_t, std::string> key{c, std::string(language)};
        if (auto found = coveringFaces.find(key); found != coveringFaces.end())
            return found->second;
        FaceSearch search;
        search.face = FindCoveringFace(c, language);
        Open(search, pixelSize, "");
        if (!search.face.IsValid() && !search.trouble.empty())
            LogOnce("text: " + search.trouble + search.advice);
        coveringFaces[key] = search.face;
        return search.face;
    }

    // The run's own font, then the common one, then fontconfig's; when none has the
    // character, the run's font draws its box.
    FontFace ChooseFace(char32_t c, const FontFace& own, std::string_view language, int pixelSize) {
        if (fonts.Provides(own, pixelSize, c)) return own;
        const FontFace common = RowFace(COMMON_SCRIPT, language, pixelSize);
        if (fonts.Provides(common, pixelSize, c)) return common;
        const FontFace covering = CoveringFace(c, language, pixelSize);
        if (fonts.Provides(covering, pixelSize, c)) return covering;
        return own.IsValid() ? own : common;
    }

    // The run cut where its font changes; right-to-left runs keep their pieces in screen
    // order, so the last in reading order comes first.
    void LayOutRun(const TextRun& run, std::string_view language, int pixelSize,
                   std::vector<TextPiece>& pieces, std::u32string& missing) {
        const FontFace own = RowFace(run.script, language, pixelSize);
        std::vector<TextPiece> runPieces;
        for (char32_t c : DecodeUtf8(run.utf8)) {
            const bool followsBase = !runPieces.empty() && (IsMark(c) || IsInvisible(c));
            const FontFace face =
                followsBase ? runPieces.back().face : ChooseFace(c, own, language, pixelSize);
            if (!IsInvisible(c) && !fonts.Provides(face, pixelSize, c) &&
                missing.find(c) == std::u32string::npos)
                missing += c;
            if (runPieces.empty() || runPieces.back().face != face)
                runPieces.push_back({"", run.script, run.rightToLeft, face});
            runPieces.back().utf8 += EncodeUtf8(std::u32string_view(&c, 1));
        }
        if (run.rightToLeft) std::reverse(runPieces.begin(), runPieces.end());
        for (TextPiece& piece : runPieces) pieces.push_back(std::move(piece));
    }

    std::vector<TextPiece> LayOut(std::string_view utf8, std::string_view language, int pixelSize,
                                  std::u32string& missing) {
        std::vector<TextPiece> pieces;
        for (const TextRun& run : SplitRuns(utf8))
            LayOutRun(run, language, pixelSize, pieces, missing);
        return pieces;
    }

    DrawnPiece Draw(const TextPiece& piece, int pixelSize) {
        std::string error;
        TTF_Font* font = fonts.Open(piece.face, pixelSize, error);
        if (!font) return {};
        TTF_SetFontScriptName(font, piece.script.c_str());
        TTF_SetFontDirection(font, piece.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        Surface surface(TTF_RenderUTF8_Blended(font, piece.utf8.c_str(), WHITE));
        // A piece of invisible characters alone has no width, and SDL_ttf gives no surface.
        if (!surface) return {};
        if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
            surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!surface) return {};
        const int baseline =
            TTF_FontAscent(font) + RowsAboveAscent(surface.get(), font, piece.utf8);
        return {std::move(surface), baseline};
    }
};

TextLayer::TextLayer(FontTable table) : state(std::make_unique<State>()) {
    state->table = std::move(table);
}

TextLayer::~TextLayer() {
    // The fonts go before SDL_ttf does.
    state.reset();
    TTF_Quit();
}

TextBitmap TextLayer::Render(std::string_view utf8, int pixelSize, std::string_view language) {
    if (pixelSize <= 0 || NothingToDraw(utf8)) return {};
    std::u32string missing;
    std::vector<DrawnPiece> drawn;
    int baseline = 0;
    int below = 0;
    int width = 0;
    for (const TextPiece& piece : state->LayOut(utf8, language, pixelSize, missing)) {
        DrawnPiece one = state->Draw(piece, pixelSize);
        if (!one.surface) continue;
        baseline = std::max(baseline, one.baseline);
        below = std::max(below, one.surface->h - one.baseline);
        width += one.surface->w;
        drawn.push_back(std::move(one));
    }
    if (drawn.empty()) return {};

    TextBitmap bitmap;
    bitmap.width = width;
    bitmap.height = baseline + below;
    bitmap.baseline = baseline;
    // White everywhere, so that filtering the edges blends towards the ink's own colour.
    bitmap.rgba.assign(static_cast<size_t>(width) * bitmap.height * 4, 255);
    for (size_t i = 3; i < bitmap.rgba.size(); i += 4) bitmap.rgba[i] = 0;
    int left = 0;
    for (const DrawnPiece& piece : drawn) {
        Blit(piece, left, baseline - piece.baseline, bitmap);
        left += piece.surface->w;
    }
    return bitmap;
}

std::vector<TextPiece> TextLayer::Layout(std::string_view utf8, std::string_view language) {
    std::u32string missing;
    return state->LayOut(utf8, language, COVERAGE_PIXEL_SIZE, missing);
}

std::string TextLayer::MissingGlyphs(std::string_view utf8, std::string_view language) {
    std::u32string missing;
    state->LayOut(utf8, language, COVERAGE_PIXEL_SIZE, missing);
    return EncodeUtf8(missing);
}

size_t TextLayer::OpenFontCount() const { return state->fonts.Count(); }

bool TextLayer::CheckCommonFace(std::string& error) {
    const FontRow* row = FindFontRow(state->table, COMMON_SCRIPT);
    if (!row) return true;
    const FaceSearch search = state->SearchRowFace(*row, "", COVERAGE_PIXEL_SIZE);
    if (search.face.IsValid()) return true;
    error = "text: " + search.trouble +
            ", and the game cannot show its numbers and texts without it" + search.advice;
    return false;
}

std::unique_ptr<TextLayer> CreateTextLayer(FontTable table, std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("text: SDL_ttf cannot start (") + TTF_GetError() +
                "), so no text can be drawn";
        return nullptr;
    }
    return std::unique_ptr<TextLayer>(new TextLayer(std::move(table)));
}

std::unique_ptr<TextRasterizer> CreateTextRasterizer(std::string& error) {
    std::unique_ptr<TextLayer> layer = CreateTextLayer(DefaultFontTable(), error);
    if (layer && !layer->CheckCommonFace(error)) return nullptr;
    return layer;
}

std::string MissingGlyphs(std::string_view utf8, std::string_view language) {
    static std::string error;
    static const std::unique_ptr<TextLayer> layer = CreateTextLayer(DefaultFontTable(), error);
    if (!layer) return std::string(utf8);
    return layer->MissingGlyphs(utf8, language);
}

}  // namespace engine
