/*
 * Checks that an event record holds everything until a window is asked for, and then a run of the
 * newest events.
 */
#include "engine/event_record.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

TEST(EventRecord, KeepsEverythingOrAWindowOfTheLastEvents) {
    engine::Engine world;
    engine::EventRecord record;
    for (int i = 0; i < 50; ++i) record.Add("sdk", "event " + std::to_string(i));
    EXPECT_EQ(record.Events().size(), 50u);

    record.KeepLast(10);
    for (int i = 50; i < 125; ++i) record.Add("sdk", "event " + std::to_string(i));
    const auto& events = record.Events();
    EXPECT_GE(events.size(), 10u);
    EXPECT_LE(events.size(), 20u);
    EXPECT_EQ(events.back().name, "event 124");
    // The events held have no gaps: with 15 left, the first is 125 - 15, event 110.
    EXPECT_EQ(events.front().name, "event " + std::to_string(125 - events.size()));
}

}  // namespace
