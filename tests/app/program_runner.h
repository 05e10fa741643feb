// Runs the numhop program as a player or a script would, in a folder of its own per test.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace programtest {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out;  // stdout and stderr together
};

// No run of the game in a test lasts a minute; one that hangs (on a display that never
// answers, say) is ended with everything it started, so the test fails with its output
// rather than waiting for ever.
constexpr int RUN_LIMIT_SECONDS = 240;

// `text` as one word of the shell.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

/// Runs the game with `arguments`, after `environment` (variables, or a driver program that
/// is handed the game's command), within RUN_LIMIT_SECONDS: past it the game, and whatever
/// started it, get SIGTERM, then SIGKILL, and the code is 124.
inline Outcome RunNumhop(const std::string& arguments, const std::string& environment = "") {
    std::string inner = environment + " " NUMHOP_BINARY " " + arguments + " 2>&1";
    std::string command = "timeout -k 5 " + std::to_string(RUN_LIMIT_SECONDS) + " sh -c " +
                          ShellQuoted(inner) + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        outcome.out.append(buffer.data(), n);
    int status = pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (outcome.code == 124)
        outcome.out +=
            "\n(the run took over " + std::to_string(RUN_LIMIT_SECONDS) + " s and was ended)";
    return outcome;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("numhop-program-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    /// Plays `script` headless with seed 7 on the save in the test's folder "data"; its report.
    /// `options` go on the command line after those.
    nlohmann::json RunSeeded(const std::string& script, const std::string& environment = "",
                             const std::string& options = "") {
        WriteText("script.txt", script);
        Outcome run =
            RunNumhop("--headless --seed 7 --data-dir " + Path("data") + " --script " +
                          Path("script.txt") + " --report " + Path("r.json") + " " + options,
                      environment);
        EXPECT_EQ(run.code, 0) << run.out;
        return nlohmann::json::parse(ReadFile(dir / "r.json"));
    }
    void WriteText(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
    }

    fs::path dir;
};

/// The report's object of that name, or null.
inline const nlohmann::json* FindObject(const nlohmann::json& report, const std::string& name) {
    for (const nlohmann::json& object : report["objects"])
        if (object["name"] == name) return &object;
    return nullptr;
}

}  // namespace programtest
