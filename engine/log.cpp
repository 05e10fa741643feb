#include "engine/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "engine/line_file.h"
#include "engine/printable.h"

namespace engine {

namespace {
// The save may open on a thread of its own and log from there.
std::mutex guard;
std::vector<std::string> lines;
size_t keptLines = 0;
LineFile file;
bool echo = true;
bool verbose = false;

std::string TimeNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S ", &utc);
    return std::string(text, length);
}

// Dropping half the window at a time keeps the cost of a line constant.
void DropOldLines() {
    if (keptLines == 0 || lines.size() <= 2 * keptLines) return;
    lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(keptLines));
}

void Keep(const std::string& line, bool toTerminal);

// Called with the guard held. The warning about the file itself goes to the terminal and
// the memory only.
void WriteToFile(const std::string& line) {
    if (!file.IsOpen() || file.Append(TimeNow() + line)) return;
    std::string warning = "log: cannot write " + file.Path() + " (" + std::strerror(errno) +
                          "); the log goes on without it";
    file.Close();
    Keep(warning, true);
}

void Keep(const std::string& line, bool toTerminal) {
    lines.push_back(line);
    DropOldLines();
    WriteToFile(line);
    if (echo && toTerminal) std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace

void Log(std::string_view line) {
    std::lock_guard lock(guard);
    // One printable line: what outside text it quotes must neither split it nor reach the
    // terminal as commands.
    Keep(PrintableLine(line), true);
}

void LogInfo(std::string_view line) {
    std::lock_guard lock(guard);
    Keep(PrintableLine(line), verbose);
}

const std::vector<std::string>& LogLines() { return lines; }

void ClearLog() {
    std::lock_guard lock(guard);
    lines.clear();
}

void SetLogKeptLines(size_t count) {
    std::lock_guard lock(guard);
    keptLines = count;
    DropOldLines();
}

bool SetLogFile(const std::string& path) {
    std::lock_guard lock(guard);
    file.Close();
    if (path.empty()) return true;
    if (!file.Open(path, LOG_FILE_CAP_BYTES)) {
        Keep("log: cannot open " + path + " (" + file.Problem() + "); the log goes on without it",
             true);
        return false;
    }
    std::vector<std::string> earlier = lines;
    for (const std::string& line : earlier) WriteToFile(line);
    return true;
}

void SetLogEcho(bool on) {
    std::lock_guard lock(guard);
    echo = on;
}

void SetLogVerbose(bool on) {
    std::lock_guard lock(guard);
    verbose = on;
}

}  // namespace engine
