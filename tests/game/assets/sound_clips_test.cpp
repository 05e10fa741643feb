// The synthesized clips: their lengths, their soft edges, and how they differ.
#include "game/assets/sound_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform.h"
#include "game/services/audio_manager.h"
#include "tests/game/flow/flow_world.h"
#include "tests/support/tone_measure.h"

namespace {

using numhop::CLIP_SAMPLE_RATE;
static_assert(CLIP_SAMPLE_RATE == tonetest::SAMPLE_RATE);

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
    // The level's end: after the crumble G5 rings out, and C6 resolves it.
    {"level-end", 0.7, 0.12, 0.19, 784.0, 0.45, 0.65, 1046.5},
    // The interface's: a bright tick, a purchase rising from E6 to C7, a low soft knock.
    {"click", 0.04, 0.0, 0.02, 2600.0, 0.01, 0.03, 2600.0},
    {"purchase", 0.3, 0.0, 0.045, 1318.5, 0.15, 0.28, 2093.0},
    {"nudge", 0.09, 0.0, 0.045, 220.0, 0.03, 0.08, 220.0},
};

TEST(SoundSynthTest, ClipsAreShortLoudAndStartAndEndInSilence) {
    for (const ClipCase& c : CLIPS) {
        SCOPED_TRACE(c.clip);
        std::vector<float> samples = numhop::SynthesizeClip(c.clip);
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
        std::vector<float> samples = numhop::SynthesizeClip(c.clip);
        EXPECT_NEAR(DominantHertz(samples, At(c.earlyFrom), At(c.earlyTo)), c.earlyHertz,
                    0.03 * c.earlyHertz);
        EXPECT_NEAR(DominantHertz(samples, At(c.lateFrom), At(c.lateTo)), c.lateHertz,
                    0.03 * c.lateHertz);
    }
}

TEST(SoundSynthTest, UnknownNamesHaveNoSamplesAndKnownOnesTheSameEachTime) {
    EXPECT_TRUE(numhop::SynthesizeClip("Positive").empty());
    EXPECT_TRUE(numhop::SynthesizeClip("").empty());
    EXPECT_EQ(numhop::SynthesizeClip("negative"), numhop::SynthesizeNegative());
    EXPECT_EQ(numhop::SynthesizeClip("positive"), numhop::SynthesizePositive());
    EXPECT_EQ(numhop::SynthesizeClip("level-end"), numhop::SynthesizeLevelEnd());
    EXPECT_EQ(numhop::SynthesizeClip("click"), numhop::SynthesizeClick());
    EXPECT_EQ(numhop::SynthesizeClip("purchase"), numhop::SynthesizePurchase());
    EXPECT_EQ(numhop::SynthesizeClip("nudge"), numhop::SynthesizeNudge());
}

// Keeps the clips it is given, and plays nothing.
class ClipRecorder : public engine::HeadlessAudio {
public:
    void AddClip(std::string_view clip, const std::vector<float>& samples,
                 int sampleRate) override {
        clips[std::string(clip)] = {samples, sampleRate};
    }

    std::map<std::string, std::pair<std::vector<float>, int>> clips;
};

TEST(GameClipsTest, EachIsHandedToTheOutputByName) {
    ClipRecorder output;
    numhop::AddGameClips(output);
    ASSERT_EQ(output.clips.size(), std::size(CLIPS));
    for (const ClipCase& c : CLIPS) {
        SCOPED_TRACE(c.clip);
        ASSERT_EQ(output.clips.count(c.clip), 1u);
        EXPECT_EQ(output.clips[c.clip].first, numhop::SynthesizeClip(c.clip));
        EXPECT_EQ(output.clips[c.clip].second, CLIP_SAMPLE_RATE);
    }
}

class MainSceneSounds : public flowtest::FlowWorld {};

TEST_F(MainSceneSounds, EverySoundPlaysAClipTheGameMakes) {
    Boot(SdkNever());
    RunFrames(1);
    ClipRecorder output;
    numhop::AddGameClips(output);
    ASSERT_TRUE(numhop::AudioManager::instance.IsValid());
    const std::vector<numhop::Sound>& sounds = numhop::AudioManager::instance->sounds;
    EXPECT_EQ(sounds.size(), std::size(CLIPS));
    for (const numhop::Sound& sound : sounds)
        EXPECT_EQ(output.clips.count(sound.clip), 1u) << sound.name << " plays " << sound.clip;
}

}  // namespace
