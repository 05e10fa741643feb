// The synthesized clips: their lengths, their soft edges, and how the two differ.
#include "engine/backends/sound_synth.h"
#include "tests/engine/backends/tone_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::CLIP_SAMPLE_RATE;

using tonetest::DominantHertz;
using tonetest::Peak;

int At(double seconds) { return static_cast<int>(seconds * CLIP_SAMPLE_RATE); }

struct ClipCase {
    std::string clip;
    double seconds;
    // The loudest frequency early and late in the clip.
    double earlyFrom, earlyTo, earlyHertz;
    double lateFrom, lateTo, lateHertz;
};

const ClipCase CLIPS[] = {
    // Two notes, C6 then G6: the step up is heard.
    {"positive", 0.18, 0.0, 0.05, 1046.5, 0.09, 0.17, 1568.0},
    // A glide from 280 Hz an octave down: near 240 Hz early, near 166 Hz late.
    {"negative", 0.2, 0.02, 0.07, 240.0, 0.12, 0.18, 166.0},
};

TEST(SoundSynthTest, ClipsAreShortLoudAndStartAndEndInSilence) {
    for (const ClipCase& c : CLIPS) {
        SCOPED_TRACE(c.clip);
        std::vector<float> samples = engine::SynthesizeClip(c.clip);
        ASSERT_EQ(samples.size(), static_cast<size_t>(std::lround(c.seconds * CLIP_SAMPLE_RATE)));
        int count = static_cast<int>(samples.size());
        float peak = Peak(samples, 0, count);
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 1.0f);
        // No click at either end: silence on the edges, and a soft first and last half
        // millisecond.
        EXPECT_NEAR(samples.front(), 0.0f, 1e-4f);
        EXPECT_NEAR(samples.back(), 0.0f, 1e-4f);
        EXPECT_LT(Peak(samples, 0, At(0.0005)), 0.1f * peak);
        EXPECT_LT(Peak(samples, count - At(0.0005), count), 0.01f * peak);
    }
}

TEST(SoundSynthTest, PositiveStepsUpAndNegativeFallsFarBelowIt) {
    for (const ClipCase& c : CLIPS) {
        SCOPED_TRACE(c.clip);
        std::vector<float> samples = engine::SynthesizeClip(c.clip);
        EXPECT_NEAR(DominantHertz(samples, At(c.earlyFrom), At(c.earlyTo)), c.earlyHertz,
                    0.03 * c.earlyHertz);
        EXPECT_NEAR(DominantHertz(samples, At(c.lateFrom), At(c.lateTo)), c.lateHertz,
                    0.03 * c.lateHertz);
    }
}

TEST(SoundSynthTest, UnknownNamesHaveNoSamplesAndKnownOnesTheSameEachTime) {
    EXPECT_TRUE(engine::SynthesizeClip("Positive").empty());
    EXPECT_TRUE(engine::SynthesizeClip("").empty());
    EXPECT_EQ(engine::SynthesizeClip("negative"), engine::SynthesizeNegative());
    EXPECT_EQ(engine::SynthesizeClip("positive"), engine::SynthesizePositive());
}

TEST(SoundSynthTest, PcmIsRoundedAndClampedToSixteenBits) {
    std::vector<int16_t> pcm = engine::ToPcm16({0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f});
    EXPECT_EQ(pcm, (std::vector<int16_t>{0, 32767, -32767, 16384, 32767, -32767}));
}

}  // namespace
