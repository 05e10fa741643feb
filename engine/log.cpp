#include "engine/log.h"

#include <cstdio>

namespace engine {

namespace {
std::vector<std::string> lines;
bool echo = true;
}  // namespace

void Log(std::string_view line) {
    lines.emplace_back(line);
    if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

const std::vector<std::string>& LogLines() { return lines; }
void ClearLog() { lines.clear(); }
void SetLogEcho(bool on) { echo = on; }

}  // namespace engine
