/*
 * Checks how the publisher SDK appends its events to a file, one JSON object a line: after a line
 * that was cut short, and when the file reaches its size cap. The fixture gives each test an empty
 * folder and points the process-wide SDK at a file inside it. A test that needs older content
 * writes it before it calls Sdk().
 */
#include "platform/publisher_sdk.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "tests/support/file_lines.h"

namespace {

namespace fs = std::filesystem;

using testsupport::FileLines;

class EventsFile : public ::testing::Test {
protected:
    // The process id in the name keeps test programs that run side by side out of each other's
    // folder.
    EventsFile()
        : dir(fs::temp_directory_path() / ("numhop-sdk-" + std::to_string(getpid()))),
          path(dir / "events.jsonl") {
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::SetLogEcho(false);
    }
    ~EventsFile() override {
        // The SDK outlives the fixture, so it is turned away from the file before the folder goes.
        platform::PublisherSdk::Get().Configure({});
        engine::SetLogEcho(true);
        fs::remove_all(dir);
    }
    platform::PublisherSdk& Sdk(int64_t capBytes = platform::EVENTS_FILE_CAP_BYTES) {
        platform::PublisherSdk& sdk = platform::PublisherSdk::Get();
        sdk.Configure({.eventsFile = path.string(), .eventsFileCapBytes = capBytes});
        return sdk;
    }

    engine::Engine world;
    // Declared before path, which is built from it: members are initialised in the order of their
    // declaration.
    fs::path dir;
    fs::path path;
};

TEST_F(EventsFile, AnEventAfterAHalfWrittenLineStartsAFreshOne) {
    std::ofstream(path, std::ios::binary) << "{\"name\":\"level_started\",\"value\":1}\n"
                                          << "{\"name\":\"level_compl";
    platform::PublisherSdk& sdk = Sdk();
    sdk.GameplayStarted();
    sdk.LevelStarted(2);
    std::vector<std::string> lines = FileLines(path);
    // The whole line, the torn one and the two new events. The torn line stays as it was.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "{\"name\":\"level_compl");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "gameplay_started");
    EXPECT_EQ(nlohmann::json::parse(lines[3])["value"], 2);
}

TEST_F(EventsFile, PastItsCapTheFileKeepsOnePreviousGeneration) {
    constexpr int64_t cap = 4096;
    // The loop below sends 181 events, over 9050 bytes, which is more than two caps of 4096.
    platform::PublisherSdk& sdk = Sdk(cap);
    // Over 50 bytes an event: enough for two generations and a bit.
    for (int i = 0; i < 2.2 * cap / 50; ++i) sdk.DesignEvent("UPGRADE_INCOME", 1.0f);
    for (const fs::path& file : {path, fs::path(path.string() + ".1")}) {
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(fs::exists(file));
        EXPECT_LE(static_cast<int64_t>(fs::file_size(file)), cap);
        std::vector<std::string> lines = FileLines(file);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(nlohmann::json::parse(lines.back())["event"], "UPGRADE_INCOME");
    }
    EXPECT_FALSE(fs::exists(path.string() + ".2"));
}

}  // namespace
