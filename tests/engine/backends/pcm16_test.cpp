// Samples to the 16-bit PCM the sound device takes.
#include "engine/backends/pcm16.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Pcm16Test, IsRoundedAndClampedToSixteenBits) {
    std::vector<int16_t> pcm = engine::ToPcm16({0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f});
    EXPECT_EQ(pcm, (std::vector<int16_t>{0, 32767, -32767, 16384, 32767, -32767}));
}

}  // namespace
