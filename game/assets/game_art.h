// The interface's vector art: the SVG files of game/assets/art, by file name, built into
// the program, and the names the interface draws them by.
#pragma once

#include <vector>

#include "engine/art_library.h"

namespace numhop {

struct ArtDocument {
    const char* name;  ///< the file name without ".svg"
    const char* svg;
};

/// Every drawing of game/assets/art, in file name order.
const std::vector<ArtDocument>& ArtDocuments();

inline constexpr const char* APP_ICON_ART = "numhop";
inline constexpr const char* COIN_ART = "coin";
inline constexpr const char* GEM_ART = "gem";
inline constexpr const char* HAND_ART = "hand";
inline constexpr const char* SPINNER_ART = "spinner";
inline constexpr const char* MENU_ART = "menu";
inline constexpr const char* CLOSE_ART = "close";
inline constexpr const char* TOGGLE_TRACK_ART = "toggle_track";
inline constexpr const char* TOGGLE_KNOB_ART = "toggle_knob";
inline constexpr const char* POINTER_ART = "pointer";
/// Icons in one light colour, for an image to tint: they read the same in every language.
inline constexpr const char* TROPHY_ART = "trophy";            ///< a cup: the best score
inline constexpr const char* SCORE_ART = "score";              ///< bars that climb: a score
inline constexpr const char* NEW_BEST_ART = "new_best";        ///< an arrow up: higher than before
inline constexpr const char* CLOCK_ART = "clock";              ///< time played
inline constexpr const char* HOP_ART = "hop";                  ///< a hop from card to card: moves
inline constexpr const char* AVERAGE_ART = "average";          ///< bars under a level line
inline constexpr const char* STACK_ART = "stack";              ///< layers: levels played
inline constexpr const char* LIST_ART = "list";                ///< lines of a list: the statistics
inline constexpr const char* ARROW_RIGHT_ART = "arrow_right";  ///< "becomes", as in 10 -> 15

/// Puts every drawing into `library` under its name.
void AddGameArt(engine::ArtLibrary& library);

}  // namespace numhop
