// The text layer: one line of UTF-8 in any script of the interface, drawn with SDL_ttf and
// HarfBuzz, plus what SDL_ttf lacks: bidi, runs by script, and a font for each run.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/font_table.h"
#include "engine/backends/text_rasterizer.h"

namespace engine {

/// A stretch of a line that one face draws in one script and one direction.
struct TextPiece {
    std::string utf8;    ///< in reading order
    std::string script;  ///< ISO 15924, as the shaper is told
    bool rightToLeft = false;
    FontFace face;  ///< invalid when no installed font has these characters

    bool operator==(const TextPiece&) const = default;
};

/// Fonts come from its table and, for characters their row's font lacks, from Noto Sans and
/// then fontconfig's best match by coverage. Opened fonts are kept for its life. A font that
/// is not installed gets one log line naming the package to install, a damaged one a line
/// naming its file and the package to reinstall; the text is then drawn with what is there.
class TextLayer final : public TextRasterizer {
public:
    ~TextLayer() override;
    TextLayer(const TextLayer&) = delete;
    TextLayer& operator=(const TextLayer&) = delete;

    /// Straight alpha, white ink; the bitmap grows past the fonts' ascent and descent only
    /// for glyphs that reach beyond them (stacked marks), rather than cut them.
    TextBitmap Render(std::string_view utf8, int pixelSize, std::string_view language) override;

    /// The pieces of a line, left to right on screen, each with the face that draws it.
    std::vector<TextPiece> Layout(std::string_view utf8, std::string_view language);

    /// The characters of `utf8` that the faces chosen for them lack, each once, in reading
    /// order, as UTF-8: those would show as boxes. Invisible controls are not checked.
    std::string MissingGlyphs(std::string_view utf8, std::string_view language);

    /// The SDL_ttf fonts opened so far (one per face and size).
    size_t OpenFontCount() const;

    /// True when the font of the common script ("Zyyy": Noto Sans in the default table),
    /// which draws the digits, signs and Latin letters of every language, is installed and
    /// opens. Else false, with one line in `error` saying which font is not installed or
    /// which file is damaged, and the package that mends it; nothing is logged.
    bool CheckCommonFace(std::string& error);

private:
    struct State;
    explicit TextLayer(FontTable table);
    friend std::unique_ptr<TextLayer> CreateTextLayer(FontTable table, std::string& error);

    std::unique_ptr<State> state;
};

/// A text layer drawing with `table`; null, with `error` set to one line, when SDL_ttf
/// cannot start.
std::unique_ptr<TextLayer> CreateTextLayer(FontTable table, std::string& error);

/// The game's text layer, with DefaultFontTable(); null, with `error` set to one line, when
/// SDL_ttf cannot start or the common face fails CheckCommonFace: without it the game has
/// no numbers or texts to show.
std::unique_ptr<TextRasterizer> CreateTextRasterizer(std::string& error);

/// TextLayer::MissingGlyphs with the default table, from a layer kept for the process; every
/// character counts as missing when SDL_ttf cannot start. Main thread only.
std::string MissingGlyphs(std::string_view utf8, std::string_view language);

}  // namespace engine
