// The leaderboard's and the statistics' panels come from the platform and are made when they
// open, after the interface has been translated: they get their words in the game's language
// from here.
#pragma once

namespace numhop {

/// Gives both panels their words in the language in use; call after a translation pass.
void GivePanelsTheirWords();

}  // namespace numhop
