#include "engine/log.h"

#include <cstdio>

namespace engine {

namespace {
std::vector<std::string> lines;
bool echo = true;
bool verbose = false;

void Keep(std::string_view line, bool toTerminal) {
    lines.emplace_back(line);
    if (echo && toTerminal)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
}  // namespace

void Log(std::string_view line) { Keep(line, true); }
void LogInfo(std::string_view line) { Keep(line, verbose); }

const std::vector<std::string>& LogLines() { return lines; }
void ClearLog() { lines.clear(); }
void SetLogEcho(bool on) { echo = on; }
void SetLogVerbose(bool on) { verbose = on; }

}  // namespace engine
