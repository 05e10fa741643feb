#include "app/simulate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "app/simulate_player.h"
#include "app/simulate_summary.h"
#include "engine/log.h"
#include "engine/printable.h"
#include "engine/time.h"

namespace app {

namespace {

// The game's managers, the SDK and the log are one per process, so the jobs are processes:
// each forks before any engine exists and plays players with an engine of its own each.
// Careers differ in length, so a job takes the next player not yet taken from a counter the
// jobs share, rather than a fixed share: no job idles while another still has several to go.
struct Worker {
    pid_t pid = -1;
    int output = -1;  // its rows, one CSV line each, and at most one "error ..." line
    std::string pending;
};

/// Progress is redrawn at most this often.
constexpr double PROGRESS_PERIOD = 0.1;

bool WriteAll(int file, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(file, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file.flush());
}

// The body of a job: the players it takes, their rows down `output`. Never returns.
[[noreturn]] void RunJob(const SimulateOptions& options, std::atomic<int>& nextPlayer, int output) {
    engine::SetLogEcho(false);
    int code = 0;
    for (int player = nextPlayer++; player < options.players; player = nextPlayer++) {
        CareerSettings settings{.player = player,
                                .seed = PlayerSeed(options.seed, player),
                                .levels = options.levels,
                                .policy = options.policy,
                                .buyUpgrades = !options.noUpgrades};
        std::vector<ScriptStep> played;
        bool record = player == 0 && !options.recordPath.empty();
        std::string error;
        bool ok = PlayCareer(
            settings,
            [&](const LevelRow& row) { WriteAll(output, CsvRow(row, options.policy) + "\n"); },
            record ? &played : nullptr, error);
        if (record && !WriteFile(options.recordPath, ScriptText(played))) {
            error = "simulate: cannot write the script to " + options.recordPath;
            ok = false;
        }
        if (!ok) {
            WriteAll(output, "error " + error + "\n");
            code = 1;
            break;
        }
    }
    close(output);
    _exit(code);
}

std::string Clock(double seconds) {
    int whole = static_cast<int>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

class Progress {
public:
    Progress(bool shown, int64_t total)
        : shown(shown), total(total), start(engine::ClockSeconds()) {}

    void Count(int64_t done) {
        if (!shown) return;
        double now = engine::ClockSeconds();
        if (done < total && now - lastDrawn < PROGRESS_PERIOD) return;
        lastDrawn = now;
        double rate = static_cast<double>(done) / std::max(now - start, 1e-9);
        double left = rate > 0.0 ? static_cast<double>(total - done) / rate : 0.0;
        std::fprintf(stderr, "\rsimulate: %lld/%lld levels, %.0f levels/s, %s left   ",
                     static_cast<long long>(done), static_cast<long long>(total), rate,
                     Clock(left).c_str());
        if (done >= total) std::fputc('\n', stderr);
    }

private:
    bool shown;
    int64_t total;
    double start;
    double lastDrawn = -1.0;
};

// The counter lives in memory the jobs share; it is unmapped as the process ends.
std::atomic<int>* SharedCounter() {
    void* memory = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    return new (memory) std::atomic<int>(0);
}

bool StartWorkers(const SimulateOptions& options, std::vector<Worker>& workers) {
    static_assert(std::atomic<int>::is_always_lock_free, "shared between processes");
    std::atomic<int>* nextPlayer = SharedCounter();
    if (!nextPlayer) return false;
    std::fflush(nullptr);  // nothing buffered is written twice by the children
    for (int job = 0; job < options.jobs && job < options.players; ++job) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return false;
        pid_t pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            close(pipeEnds[0]);
            for (const Worker& other : workers) close(other.output);
            RunJob(options, *nextPlayer, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        workers.push_back({pid, pipeEnds[0], {}});
    }
    return true;
}

// Reads every worker's rows until all have closed; false on a worker's error line.
bool CollectRows(std::vector<Worker>& workers, std::vector<LevelRow>& rows, Progress& progress,
                 std::string& error) {
    size_t open = workers.size();
    while (open > 0) {
        std::vector<pollfd> waiting;
        for (const Worker& w : workers)
            if (w.output >= 0) waiting.push_back({w.output, POLLIN, 0});
        if (poll(waiting.data(), waiting.size(), -1) < 0 && errno != EINTR) return false;
        for (Worker& w : workers) {
            if (w.output < 0) continue;
            char buffer[65536];
            ssize_t n = read(w.output, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) {
                close(w.output);
                w.output = -1;
                --open;
                continue;
            }
            w.pending.append(buffer, static_cast<size_t>(n));
            size_t end;
            while ((end = w.pending.find('\n')) != std::string::npos) {
                std::string line = w.pending.substr(0, end);
                w.pending.erase(0, end + 1);
                if (line.starts_with("error ")) {
                    if (error.empty()) error = line.substr(6);
                } else if (std::optional<LevelRow> row = ParseCsvRow(line)) {
                    rows.push_back(*row);
                }
            }
            progress.Count(static_cast<int64_t>(rows.size()));
        }
    }
    return error.empty();
}

// Each poll wakes for one worker that has output; the others' reads must not block.
void MakeNonBlocking(const std::vector<Worker>& workers) {
    for (const Worker& w : workers) fcntl(w.output, F_SETFL, fcntl(w.output, F_GETFL) | O_NONBLOCK);
}

}  // namespace

int RunSimulation(const SimulateOptions& options) {
    std::error_code failed;
    std::filesystem::create_directories(options.outDir, failed);
    if (failed) {
        std::fprintf(stderr, "simulate: cannot make the folder %s: %s\n", options.outDir.c_str(),
                     failed.message().c_str());
        return 1;
    }
    double start = engine::ClockSeconds();
    std::vector<Worker> workers;
    bool started = StartWorkers(options, workers);
    MakeNonBlocking(workers);
    Progress progress(!options.quiet && isatty(STDERR_FILENO),
                      static_cast<int64_t>(options.players) * options.levels);
    std::vector<LevelRow> rows;
    std::string error;
    bool collected = started && CollectRows(workers, rows, progress, error);
    bool workersOk = true;
    for (const Worker& w : workers) {
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        workersOk = workersOk && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (!started) error = std::string("simulate: cannot start the jobs: ") + std::strerror(errno);
    if (!collected || !workersOk) {
        if (error.empty()) error = "simulate: a job ended before its players were done";
        std::fprintf(stderr, "%s\n", engine::PrintableLine(error).c_str());
        return 1;
    }
    std::sort(rows.begin(), rows.end(), [](const LevelRow& a, const LevelRow& b) {
        return a.player != b.player ? a.player < b.player : a.level < b.level;
    });
    std::string csv = CsvHeader() + "\n";
    for (const LevelRow& row : rows) csv += CsvRow(row, options.policy) + "\n";
    RunFacts facts{options, engine::ClockSeconds() - start};
    std::filesystem::path folder(options.outDir);
    if (!WriteFile(folder / "levels.csv", csv) ||
        !WriteFile(folder / "summary.md", SummaryText(rows, facts))) {
        std::fprintf(stderr, "simulate: cannot write into %s\n", options.outDir.c_str());
        return 1;
    }
    return 0;
}

}  // namespace app
