// A script that plays the first level of seed 7 to its end, for the save's program tests.
#pragma once

#include <string>

namespace savetest {

// With seed 7 these taps end the first level (as in the level play tests).
inline std::string LevelScript() {
    const char* const taps[] = {"2 1", "1 1", "0 1", "0 2", "1 2",
                                "0 2", "0 1", "0 2", "1 2", "2 2"};
    std::string script = "wait 130\n";  // after the loading screen
    for (const char* tap : taps) script += std::string("tap ") + tap + "\nuntil-idle 300\n";
    return script + "wait 130\n";  // the digits fall and the level ends
}

}  // namespace savetest
