// numhop_texts: prints every text the game can show, one a line as UTF-8, for the browser
// build's font subsets: the texts of every language table, then what the game writes itself.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/loading_screen_manager.h"
#include "game/scenes/about_credits.h"
#include "game/services/i18n.h"
#include "game/ui/ui_manager.h"

namespace {

// The numbers, signs and captions the game writes at run time, with their formats drawn
// by the game's own functions; the printable ASCII covers reports, notices and captions.
std::vector<std::string> OtherTexts() {
    std::vector<std::string> texts;
    std::string ascii;
    for (char c = ' '; c <= '~'; ++c) ascii += c;
    texts.push_back(ascii);
    // × and ÷ beside the ASCII + and -: the signs as a text may spell them. Not U+2212 (−):
    // Debian's Noto Sans has no glyph for it, so the game writes the ASCII hyphen-minus.
    texts.push_back("+-\u00d7\u00f7");
    for (int gold : {999, 12345, 12000, 1234567, 2000000000})
        texts.push_back(numhop::UIManager::FormatGoldString(gold));
    for (float value : {0.0f, 0.5f, 1.0f})
        texts.push_back(numhop::LoadingScreenManager::PercentageText(value));
    // The about view's credits, of both builds: this program runs on the desktop only.
    for (auto credits : {numhop::DesktopCredits(), numhop::BrowserCredits()})
        for (std::string_view line : credits) texts.emplace_back(line);
    return texts;
}

}  // namespace

int main() {
    for (const numhop::LangEntry& entry : numhop::I18N::langs)
        for (const numhop::LangText& text : entry.lang->lang)
            std::printf("%s\t%s\n", entry.code.c_str(), text.text.c_str());
    for (const std::string& text : OtherTexts()) std::printf("*\t%s\n", text.c_str());
    return 0;
}
