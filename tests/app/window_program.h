// The tests that run the game in its window: each on an Xvfb of its own, started for the test
// and stopped after it, with a screen larger than the default window.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>

#include "tests/app/program_runner.h"
#include "tests/support/xvfb_server.h"

namespace programtest {

class WindowProgramTest : public ProgramTest {
protected:
    static constexpr int SCREEN_WIDTH = 720;
    static constexpr int SCREEN_HEIGHT = 1280;

    void SetUp() override {
        ProgramTest::SetUp();
        xvfb = std::make_unique<xvfbtest::XvfbServer>(SCREEN_WIDTH, SCREEN_HEIGHT);
        if (xvfb->Display().empty()) GTEST_SKIP() << xvfb->Error();
    }
    void TearDown() override {
        xvfb.reset();
        ProgramTest::TearDown();
    }

    /// Where cell (1, 0), above the number, shows in a window of the default size on seed
    /// 21's board, as a headless run places it: the screen point, in window pixels.
    std::pair<int, int> CellAboveTheNumber() {
        Outcome placed = RunNumhop("--headless --seed 21 --frames 200 --data-dir " +
                                   Path("placed") + " --report " + Path("at.json"));
        EXPECT_EQ(placed.code, 0) << placed.out;
        nlohmann::json cell = nlohmann::json::parse(ReadFile(dir / "at.json"))["board"][1];
        EXPECT_EQ(cell["X"], 1);
        EXPECT_EQ(cell["Y"], 0);
        return {static_cast<int>(cell["screen"][0].get<double>()),
                static_cast<int>(cell["screen"][1].get<double>())};
    }

    // Mesa and the X libraries keep caches until exit; they are not ours to free.
    std::string OnDisplay() const { return xvfb->ShellPrefix() + "ASAN_OPTIONS=detect_leaks=0 "; }

    std::unique_ptr<xvfbtest::XvfbServer> xvfb;
};

}  // namespace programtest
