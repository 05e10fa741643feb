// numhop.js of the player's page: the game with the options' defaults (the seed from the
// clock, the save in the browser's storage), in the page's frames. The command line and its
// tools (app/main.cpp: scripts, recordings, the report, the simulator) are for the page's
// tests, whose build has them; this program links none of their code, nor CLI11.
#include <cstring>

#include "app/game_run.h"
#include "engine/backends/browser_page.h"

int main(int argc, char** argv) {
    app::Options options;
    // The page passes its address's options; a player's program hears only this one.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--verbose") == 0) options.verbose = true;
    // A run that gets its frames never comes back here.
    int code = app::RunGame(options, nullptr);
    engine::TellPageEndedEarly(code);
    return code;
}
