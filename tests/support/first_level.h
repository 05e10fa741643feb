// Seed 7's first level, played to its end by the script file that the tests and the
// benchmarks share (tests/data/first_level_seed7.txt).
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script.h"

namespace leveltest {

inline std::string FirstLevelPath() {
    return std::string(NUMHOP_TEST_DATA) + "/first_level_seed7.txt";
}

/// The whole script: the loading screen, the ten taps each left to settle, the level's end.
inline std::string FirstLevelScript() {
    std::ifstream file(FirstLevelPath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The cells it taps, in order, as "X Y".
inline std::vector<std::string> FirstLevelTaps() {
    std::vector<std::string> taps;
    for (const app::ScriptStep& step : app::LoadScript(FirstLevelPath()).steps)
        if (step.kind == app::ScriptStep::Kind::Tap)
            taps.push_back(std::to_string(step.x) + " " + std::to_string(step.y));
    return taps;
}

/// Each tap left to settle, as the script does.
inline std::string TapSteps(const std::vector<std::string>& taps) {
    std::string steps;
    for (const std::string& tap : taps) steps += "tap " + tap + "\nuntil-idle 300\n";
    return steps;
}

}  // namespace leveltest
