#include "app/simulate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "app/parse_number.h"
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
    int output = -1;  // its rows, one CSV line each, "done P" after each career, "error ..."
    // Bytes after the last line break seen: a read may end in the middle of a row.
    std::string pending;
};

// Careers finish in any order; they are written in player order as soon as every one before
// them is, so the files are the same for any number of jobs, and only the careers that wait
// for an earlier one are held.
class CareerWriter {
public:
    CareerWriter(std::ofstream& csv, Policy policy) : csv(csv), policy(policy) {}

    void AddRow(const LevelRow& row) { waiting[row.player].rows.push_back(row); }
    void Finish(int player) {
        waiting[player].done = true;
        for (auto next = waiting.find(written); next != waiting.end() && next->second.done;
             next = waiting.find(written)) {
            for (const LevelRow& row : next->second.rows) {
                csv << CsvRow(row, policy) << '\n';
                tally.Add(row);
            }
            waiting.erase(next);
            ++written;
        }
    }
    const SummaryTally& Tally() const { return tally; }

private:
    struct Career {
        std::vector<LevelRow> rows;
        bool done = false;
    };
    std::ofstream& csv;
    Policy policy;
    std::map<int, Career> waiting;
    int written = 0;  ///< the players written so far, from 0
    SummaryTally tally;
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
        WriteAll(output, "done " + std::to_string(player) + "\n");
    }
    close(output);
    _exit(code);
}

std::string Clock(double seconds) {
    // Rounds to the nearest second: 59.6 becomes 60 and prints as 1:00.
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
        // The last count is drawn whatever the time since the one before, so the line ends at the
        // full total.
        if (done < total && now - lastDrawn < PROGRESS_PERIOD) return;
        lastDrawn = now;
        // 400 of 1000 levels after 8 seconds make 50 levels/s and 12 seconds left. The floor on
        // the elapsed time prevents a division by zero.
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
    // MAP_SHARED keeps the memory common after fork; with a private mapping each job would count
    // for itself and play every player.
    void* memory = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    return new (memory) std::atomic<int>(0);
}

// Jobs that started before one could not are ended: they would wait for ever to hand over
// rows that nobody reads.
void EndWorkers(std::vector<Worker>& workers) {
    for (Worker& w : workers) {
        kill(w.pid, SIGKILL);
        close(w.output);
        while (waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    workers.clear();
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
        if (pid < 0) {
            int forkError = errno;
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            errno = forkError;
            return false;
        }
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
bool CollectRows(std::vector<Worker>& workers, CareerWriter& careers, Progress& progress,
                 std::string& error) {
    int64_t rows = 0;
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
                } else if (line.starts_with("done ")) {
                    if (std::optional<int> player = ParseNumber<int>(line.substr(5)))
                        careers.Finish(*player);
                } else if (std::optional<LevelRow> row = ParseCsvRow(line)) {
                    careers.AddRow(*row);
                    ++rows;
                }
            }
            progress.Count(rows);
        }
    }
    return error.empty();
}

// Each poll wakes for one worker that has output; the others' reads must not block.
void MakeNonBlocking(const std::vector<Worker>& workers) {
    // Changes just the reading ends; the jobs' writes still wait when a pipe is full, as WriteAll
    // needs.
    for (const Worker& w : workers) fcntl(w.output, F_SETFL, fcntl(w.output, F_GETFL) | O_NONBLOCK);
}

// The reason the last attempt to open or write a file failed, for one line.
std::string Reason() { return errno != 0 ? std::strerror(errno) : "it would not take it"; }

// Every file the run writes is opened before any work, so that a folder that cannot take
// them is told at once, not after hours of play.
bool OpenOutputs(const SimulateOptions& options, std::ofstream& csv, std::ofstream& summary,
                 std::string& error) {
    std::error_code failed;
    std::filesystem::create_directories(options.outDir, failed);
    if (failed) {
        error = "simulate: cannot make the folder " + options.outDir + ": " + failed.message();
        return false;
    }
    std::filesystem::path folder(options.outDir);
    for (auto [stream, name] : {std::pair{&csv, "levels.csv"}, std::pair{&summary, "summary.md"}}) {
        errno = 0;
        stream->open(folder / name, std::ios::binary | std::ios::trunc);
        if (!*stream) {
            error = "simulate: cannot write " + (folder / name).string() + " (" + Reason() + ")";
            return false;
        }
    }
    if (!options.recordPath.empty()) {
        errno = 0;
        if (!std::ofstream(options.recordPath, std::ios::binary | std::ios::trunc)) {
            error = "simulate: cannot write the script to " + options.recordPath + " (" + Reason() +
                    ")";
            return false;
        }
    }
    return true;
}

int Fail(const std::string& error) {
    engine::PrintErrorLine(error);
    return 1;
}

}  // namespace

int RunSimulation(const SimulateOptions& options) {
    std::ofstream csv, summary;
    std::string error;
    if (!OpenOutputs(options, csv, summary, error)) return Fail(error);
    csv << CsvHeader() << '\n';
    double start = engine::ClockSeconds();
    std::vector<Worker> workers;
    if (!StartWorkers(options, workers)) {
        error = std::string("simulate: cannot start ") + std::to_string(options.jobs) + " jobs (" +
                std::strerror(errno) + "); try fewer with --jobs";
        EndWorkers(workers);
        return Fail(error);
    }
    MakeNonBlocking(workers);
    Progress progress(!options.quiet && isatty(STDERR_FILENO),
                      static_cast<int64_t>(options.players) * options.levels);
    CareerWriter careers(csv, options.policy);
    bool collected = CollectRows(workers, careers, progress, error);
    bool workersOk = true;
    for (const Worker& w : workers) {
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        workersOk = workersOk && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (!collected || !workersOk)
        return Fail(error.empty() ? "simulate: a job ended before its players were done" : error);
    summary << careers.Tally().Text({options, engine::ClockSeconds() - start});
    errno = 0;
    if (!csv.flush() || !summary.flush())
        return Fail("simulate: cannot write into " + options.outDir + " (" + Reason() + ")");
    return 0;
}

}  // namespace app
