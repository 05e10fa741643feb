/*
 * Walks the built-in drawings and registers each SVG under its own name.
 */
#include "game/assets/game_art.h"

namespace numhop {

void AddGameArt(engine::ArtLibrary& library) {
    for (const ArtDocument& document : ArtDocuments()) library.Add(document.name, document.svg);
}

}  // namespace numhop
