#include "game/assets/sound_clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace numhop {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;
// Below full scale, so that both clips sounding at once rarely clip the mix.
constexpr float PEAK = 0.8f;

struct Partial {
    double ratio;      ///< of the note's frequency
    double amplitude;  ///< of the note's
};

// Seconds and hertz.
struct Note {
    double start;
    double frequency;
    double amplitude;
    double decay;  ///< time constant of the fundamental; partial k dies k times faster
};

constexpr double POSITIVE_SECONDS = 0.18;
constexpr double POSITIVE_ATTACK = 0.004;
constexpr double POSITIVE_FADE = 0.012;
// The second note comes in while the first still rings, and louder, so the step up is
// what the ear follows.
constexpr Note POSITIVE_NOTES[] = {{0.0, 1046.50, 0.6, 0.05}, {0.055, 1567.98, 0.8, 0.06}};
// The octave and the twelfth over each note make it bright; a pure sine sounds dull.
constexpr Partial CHIME_PARTIALS[] = {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.1}};

constexpr double NEGATIVE_SECONDS = 0.2;
constexpr double NEGATIVE_ATTACK = 0.003;
constexpr double NEGATIVE_FADE = 0.02;
constexpr double NEGATIVE_DECAY = 0.07;
constexpr double BONK_START_HZ = 280.0;
constexpr double BONK_END_HZ = 140.0;
// Odd partials falling off fast: a square wave with its edges rounded, hollow but not harsh.
// They also carry the bonk on small speakers, which play little below 300 Hz.
constexpr Partial BONK_PARTIALS[] = {{1.0, 1.0}, {3.0, 0.25}, {5.0, 0.1}};
constexpr double THUMP_AMPLITUDE = 0.35;
constexpr double THUMP_DECAY = 0.008;
// Of the one-pole low-pass that turns the white noise into a dull thump.
constexpr double THUMP_SMOOTHING = 0.15;

constexpr double LEVEL_END_SECONDS = 0.7;
constexpr double LEVEL_END_FADE = 0.05;
// After the crumble; each note rings longer than the chime's, so they overlap into a chord.
constexpr Note LEVEL_END_NOTES[] = {
    {0.08, 783.99, 0.5, 0.12}, {0.2, 659.26, 0.5, 0.12}, {0.32, 1046.50, 0.8, 0.22}};
constexpr double CRUMBLE_SECONDS = 0.12;
constexpr double CRUMBLE_AMPLITUDE = 0.5;
// Grains: the noise is let through only in short bursts, which is what makes it crumble.
constexpr double CRUMBLE_GRAIN_HZ = 70.0;

constexpr double CLICK_SECONDS = 0.04;
constexpr double CLICK_HZ = 2600.0;
constexpr double CLICK_DECAY = 0.006;
constexpr double CLICK_NOISE = 0.4;

constexpr double PURCHASE_SECONDS = 0.3;
constexpr double PURCHASE_FADE = 0.03;
constexpr Note PURCHASE_NOTES[] = {
    {0.0, 1318.51, 0.5, 0.05}, {0.05, 1567.98, 0.6, 0.05}, {0.1, 2093.00, 0.8, 0.08}};

constexpr double NUDGE_SECONDS = 0.09;
constexpr double NUDGE_HZ = 220.0;
constexpr double NUDGE_DECAY = 0.025;
constexpr double NUDGE_FADE = 0.02;

int SampleCount(double seconds) {
    return static_cast<int>(std::lround(seconds * CLIP_SAMPLE_RATE));
}

double SecondsAt(int sample) { return static_cast<double>(sample) / CLIP_SAMPLE_RATE; }

// A half cosine from 0 to 1 over `length`: the sound starts from silence without a corner.
double Rise(double t, double length) {
    if (t >= length) return 1.0;
    return 0.5 - 0.5 * std::cos(PI * t / length);
}

// The last `fadeSamples` fall along a half cosine to exactly 0 on the last sample, whatever
// the decay left there, so the clip never ends on a step.
void FadeOut(std::vector<float>& samples, double fadeSeconds) {
    int fadeSamples = SampleCount(fadeSeconds);
    int count = static_cast<int>(samples.size());
    for (int i = std::max(0, count - fadeSamples); i < count; ++i) {
        double left = static_cast<double>(count - 1 - i) / fadeSamples;
        samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(PI * left));
    }
}

void Normalize(std::vector<float>& samples) {
    float loudest = 0.0f;
    for (float sample : samples) loudest = std::max(loudest, std::abs(sample));
    if (loudest <= 0.0f) return;
    for (float& sample : samples) sample *= PEAK / loudest;
}

double ChimeNote(const Note& note, double t) {
    if (t < note.start) return 0.0;
    double local = t - note.start;
    double sum = 0.0;
    for (const Partial& partial : CHIME_PARTIALS)
        sum += partial.amplitude * std::exp(-local * partial.ratio / note.decay) *
               std::sin(TWO_PI * note.frequency * partial.ratio * local);
    return note.amplitude * Rise(local, POSITIVE_ATTACK) * sum;
}

// A fixed linear congruential generator: the thump is noise, but the same each start-up.
class Noise {
public:
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    uint32_t state = 0x2545F491u;
};

// The chime's notes rung together over `seconds`, the last `fade` of them falling to silence.
std::vector<float> Chime(std::span<const Note> notes, double seconds, double fade) {
    std::vector<float> samples(SampleCount(seconds));
    for (size_t i = 0; i < samples.size(); ++i) {
        double t = SecondsAt(static_cast<int>(i));
        double sum = 0.0;
        for (const Note& note : notes) sum += ChimeNote(note, t);
        samples[i] = static_cast<float>(sum);
    }
    Normalize(samples);
    FadeOut(samples, fade);
    return samples;
}

}  // namespace

std::vector<float> SynthesizePositive() {
    return Chime(POSITIVE_NOTES, POSITIVE_SECONDS, POSITIVE_FADE);
}

std::vector<float> SynthesizeNegative() {
    std::vector<float> samples(SampleCount(NEGATIVE_SECONDS));
    Noise noise;
    double phase = 0.0;
    double thump = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        double t = SecondsAt(static_cast<int>(i));
        double tone = 0.0;
        for (const Partial& partial : BONK_PARTIALS)
            tone += partial.amplitude * std::exp(-t * partial.ratio / NEGATIVE_DECAY) *
                    std::sin(partial.ratio * phase);
        thump += THUMP_SMOOTHING * (noise.Next() - thump);
        double sum = tone + THUMP_AMPLITUDE * std::exp(-t / THUMP_DECAY) * thump;
        samples[i] = static_cast<float>(Rise(t, NEGATIVE_ATTACK) * sum);
        // The phase sums the falling frequency, so the glide has no jumps in it.
        double frequency =
            BONK_START_HZ * std::pow(BONK_END_HZ / BONK_START_HZ, t / NEGATIVE_SECONDS);
        phase = std::fmod(phase + TWO_PI * frequency / CLIP_SAMPLE_RATE, TWO_PI);
    }
    Normalize(samples);
    FadeOut(samples, NEGATIVE_FADE);
    return samples;
}

std::vector<float> SynthesizeLevelEnd() {
    std::vector<float> samples(SampleCount(LEVEL_END_SECONDS));
    Noise noise;
    double crumble = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        double t = SecondsAt(static_cast<int>(i));
        double sum = 0.0;
        for (const Note& note : LEVEL_END_NOTES) sum += ChimeNote(note, t);
        crumble += THUMP_SMOOTHING * (noise.Next() - crumble);
        if (t < CRUMBLE_SECONDS) {
            double grain = std::sin(PI * std::fmod(t * CRUMBLE_GRAIN_HZ, 1.0));
            sum += CRUMBLE_AMPLITUDE * (1.0 - t / CRUMBLE_SECONDS) * grain * grain * crumble;
        }
        samples[i] = static_cast<float>(Rise(t, NEGATIVE_ATTACK) * sum);
    }
    Normalize(samples);
    FadeOut(samples, LEVEL_END_FADE);
    return samples;
}

std::vector<float> SynthesizeClick() {
    std::vector<float> samples(SampleCount(CLICK_SECONDS));
    Noise noise;
    for (size_t i = 0; i < samples.size(); ++i) {
        double t = SecondsAt(static_cast<int>(i));
        double tone = std::sin(TWO_PI * CLICK_HZ * t) + CLICK_NOISE * noise.Next();
        samples[i] =
            static_cast<float>(Rise(t, NEGATIVE_ATTACK) * std::exp(-t / CLICK_DECAY) * tone);
    }
    Normalize(samples);
    FadeOut(samples, CLICK_SECONDS / 4.0);
    return samples;
}

std::vector<float> SynthesizePurchase() {
    return Chime(PURCHASE_NOTES, PURCHASE_SECONDS, PURCHASE_FADE);
}

std::vector<float> SynthesizeNudge() {
    std::vector<float> samples(SampleCount(NUDGE_SECONDS));
    for (size_t i = 0; i < samples.size(); ++i) {
        double t = SecondsAt(static_cast<int>(i));
        double tone = 0.0;
        for (const Partial& partial : BONK_PARTIALS)
            tone += partial.amplitude * std::exp(-t * partial.ratio / NUDGE_DECAY) *
                    std::sin(TWO_PI * NUDGE_HZ * partial.ratio * t);
        samples[i] = static_cast<float>(Rise(t, NEGATIVE_ATTACK) * tone);
    }
    Normalize(samples);
    FadeOut(samples, NUDGE_FADE);
    return samples;
}

std::vector<float> SynthesizeClip(std::string_view clip) {
    if (clip == POSITIVE_CLIP) return SynthesizePositive();
    if (clip == NEGATIVE_CLIP) return SynthesizeNegative();
    if (clip == LEVEL_END_CLIP) return SynthesizeLevelEnd();
    if (clip == CLICK_CLIP) return SynthesizeClick();
    if (clip == PURCHASE_CLIP) return SynthesizePurchase();
    if (clip == NUDGE_CLIP) return SynthesizeNudge();
    return {};
}

void AddGameClips(engine::AudioOutput& audio) {
    for (const char* clip :
         {POSITIVE_CLIP, NEGATIVE_CLIP, LEVEL_END_CLIP, CLICK_CLIP, PURCHASE_CLIP, NUDGE_CLIP})
        audio.AddClip(clip, SynthesizeClip(clip), CLIP_SAMPLE_RATE);
}

}  // namespace numhop
