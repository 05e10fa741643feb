// The sound output on OpenAL Soft, heard through its wave writer: a play of a tone added to
// it is captured to a WAV file and measured for its level and pitch. Without a device the output
// is not made, and one line says why.
#include "engine/backends/openal_audio.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "tests/support/tone_measure.h"

// In builds with the leak checker; null in others.
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace {

namespace fs = std::filesystem;

using tonetest::SAMPLE_RATE;

// Ample for a clip of a fifth of a second, even on a loaded machine.
constexpr int QUIET_POLLS = 1000;
constexpr auto QUIET_POLL = std::chrono::milliseconds(5);
// Samples the wave writer mixes at a time.
constexpr int MIXING_PERIOD = 1024;

using tonetest::DominantHertz;
using tonetest::Peak;

// The clip the tests play: a 1 kHz tone of 0.18 s that swells and fades, so it starts and
// ends in silence.
constexpr const char* TONE = "tone";
constexpr double TONE_SECONDS = 0.18;
constexpr double TONE_HERTZ = 1000.0;
constexpr double TONE_PEAK = 0.8;

std::vector<float> Tone() {
    std::vector<float> samples(static_cast<size_t>(TONE_SECONDS * SAMPLE_RATE));
    double last = static_cast<double>(samples.size() - 1);
    for (size_t i = 0; i < samples.size(); ++i) {
        double swell = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / last);
        samples[i] = static_cast<float>(TONE_PEAK * swell *
                                        std::sin(2.0 * M_PI * TONE_HERTZ * i / SAMPLE_RATE));
    }
    return samples;
}

// The output on the configured device, holding the tone; null with `error` set as
// CreateOpenAlAudio leaves it.
std::unique_ptr<engine::AudioOutput> OpenWithTone(std::string& error) {
    std::unique_ptr<engine::AudioOutput> audio = engine::CreateOpenAlAudio(error);
    if (audio) audio->AddClip(TONE, Tone(), SAMPLE_RATE);
    return audio;
}

// Samples from the first to the last one above a whisper.
long AudibleLength(const std::vector<float>& samples) {
    auto audible = [](float sample) { return std::abs(sample) > 0.001f; };
    auto first = std::find_if(samples.begin(), samples.end(), audible);
    auto last = std::find_if(samples.rbegin(), samples.rend(), audible).base();
    return first < last ? last - first : 0;
}

void WaitUntilQuiet(const engine::AudioOutput& audio, engine::AudioSourceId source) {
    for (int i = 0; i < QUIET_POLLS && engine::IsSounding(audio, source); ++i)
        std::this_thread::sleep_for(QUIET_POLL);
}

uint32_t Little(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// OpenAL Soft reads its configuration once per process, on first use; so each device here
// opens in a child process of its own, configured through ALSOFT_CONF, which hands back
// what it saw as text. The wave writer's file is the rest of what it leaves.
class OpenAlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("numhop-openal-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string WaveConfig() const {
        // The samples as mixed: no dither noise, no limiter squeezing the peaks.
        std::string config =
            "drivers = wave\n"
            "channels = mono\n"
            "sample-type = int16\n"
            "frequency = 44100\n"
            "dither = false\n"
            "output-limiter = false\n";
        config += "period_size = " + std::to_string(MIXING_PERIOD) + "\n";
        config += "[wave]\nfile = " + Capture().string() + "\n";
        return config;
    }

    fs::path Capture() const { return folder / "capture.wav"; }

    std::string InChild(const std::string& config, const std::function<std::string()>& body) {
        fs::path file = folder / "alsoft.conf";
        std::ofstream(file) << config;
        int fds[2];
        if (pipe(fds) != 0) return "no pipe";
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            unsetenv("ALSOFT_DRIVERS");
            setenv("ALSOFT_CONF", file.c_str(), 1);
            engine::SetLogEcho(false);
            std::string told = body();
            // The child ends without the exit-time leak check, so it checks here.
            if (__lsan_do_recoverable_leak_check && __lsan_do_recoverable_leak_check() != 0)
                told += " (leaked)";
            ssize_t written = write(fds[1], told.data(), told.size());
            _exit(written == static_cast<ssize_t>(told.size()) ? 0 : 1);
        }
        close(fds[1]);
        std::string told;
        char chunk[256];
        for (ssize_t got; (got = read(fds[0], chunk, sizeof chunk)) > 0;) told.append(chunk, got);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: " << told;
        return told;
    }

    /// The samples of the wave writer's file, which must be mono 16-bit at 44.1 kHz.
    std::vector<float> ReadCapture() const {
        std::ifstream in(Capture(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> samples;
        if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) {
            ADD_FAILURE() << "no WAV file at " << Capture();
            return samples;
        }
        for (size_t at = 12; at + 8 <= bytes.size();) {
            std::string id = bytes.substr(at, 4);
            size_t size = Little(bytes, at + 4, 4);
            size_t body = at + 8;
            if (id == "fmt ") {
                EXPECT_EQ(Little(bytes, body + 2, 2), 1u) << "channels";
                EXPECT_EQ(Little(bytes, body + 4, 4), 44100u) << "sample rate";
                EXPECT_EQ(Little(bytes, body + 14, 2), 16u) << "bits";
            }
            if (id == "data") {
                size = std::min(size, bytes.size() - body);
                for (size_t i = 0; i + 1 < size; i += 2)
                    samples.push_back(static_cast<int16_t>(Little(bytes, body + i, 2)) / 32767.0f);
                return samples;
            }
            at = body + size + size % 2;
        }
        ADD_FAILURE() << "no samples in " << Capture();
        return samples;
    }

    fs::path folder;
};

struct PlayCase {
    const char* name;
    float gain;
    float groupGain;
    float pitch;
    // Of the capture, to the clip as made.
    float level;
    double frequencyRatio;
};

const PlayCase PLAYS[] = {
    {"as made", 1.0f, 1.0f, 1.0f, 1.0f, 1.0},
    {"half gain", 0.5f, 1.0f, 1.0f, 0.5f, 1.0},
    {"half the group's gain", 1.0f, 0.5f, 1.0f, 0.5f, 1.0},
    {"a quarter from both", 0.5f, 0.5f, 1.0f, 0.25f, 1.0},
    {"gain past 1 held at 1", 1.6f, 1.0f, 1.0f, 1.0f, 1.0},
    {"pitch 2, an octave up", 1.0f, 1.0f, 2.0f, 1.0f, 2.0},
    {"pitch 0.5, an octave down", 1.0f, 1.0f, 0.5f, 1.0f, 0.5},
    {"pitch past 3 held at 3", 1.0f, 1.0f, 4.0f, 1.0f, 3.0},
};

TEST_F(OpenAlAudioTest, APlayIsHeardAtItsGainAndPitch) {
    std::vector<float> clip = Tone();
    double clipHertz = DominantHertz(clip);
    for (const PlayCase& play : PLAYS) {
        SCOPED_TRACE(play.name);
        std::string told = InChild(WaveConfig(), [&play] {
            std::string error;
            std::unique_ptr<engine::AudioOutput> audio = OpenWithTone(error);
            if (!audio) return error;
            engine::AudioSourceId source =
                audio->CreateSource(TONE, false, {.gain = play.groupGain});
            audio->Play(source, play.gain, play.pitch);
            WaitUntilQuiet(*audio, source);
            bool ended = !engine::IsSounding(*audio, source);
            // Closing the device ends the file.
            audio.reset();
            return std::string(ended ? "played" : "still sounding");
        });
        ASSERT_EQ(told, "played");
        std::vector<float> heard = ReadCapture();
        EXPECT_NEAR(Peak(heard), play.level * Peak(clip), 0.02f * Peak(clip));
        EXPECT_NEAR(DominantHertz(heard), play.frequencyRatio * clipHertz, 0.01 * clipHertz);
    }
}

TEST_F(OpenAlAudioTest, APlayOfASoundingSourceStartsItOver) {
    std::string told = InChild(WaveConfig(), [] {
        std::string error;
        std::unique_ptr<engine::AudioOutput> audio = OpenWithTone(error);
        if (!audio) return error;
        engine::AudioSourceId chime = audio->CreateSource(TONE, false, {});
        // A clip far shorter than one mixing period: once it has ended, the mixer has taken
        // a whole period of the chime too.
        engine::AudioSourceId marker = audio->CreateSource("no such clip", false, {});
        audio->Play(chime, 1.0f, 1.0f);
        audio->Play(marker, 1.0f, 1.0f);
        WaitUntilQuiet(*audio, marker);
        audio->Play(chime, 1.0f, 1.0f);
        WaitUntilQuiet(*audio, chime);
        return std::string("played");
    });
    ASSERT_EQ(told, "played");
    std::vector<float> clip = Tone();
    std::vector<float> heard = ReadCapture();
    // A period or more of the chime before the second play, then the whole clip; never both
    // at once.
    EXPECT_GE(AudibleLength(heard), AudibleLength(clip) + MIXING_PERIOD / 2);
    EXPECT_LE(Peak(heard), 1.02f * Peak(clip));
}

TEST_F(OpenAlAudioTest, ALoopingSourceSoundsUntilStopped) {
    std::string told = InChild(WaveConfig(), [] {
        std::string error;
        std::unique_ptr<engine::AudioOutput> audio = OpenWithTone(error);
        if (!audio) return error;
        engine::AudioSourceId once = audio->CreateSource(TONE, false, {});
        engine::AudioSourceId looping = audio->CreateSource(TONE, true, {});
        audio->Play(looping, 1.0f, 1.0f);
        audio->Play(once, 1.0f, 1.0f);
        WaitUntilQuiet(*audio, once);
        std::string seen = engine::IsSounding(*audio, looping) ? "looping" : "ended";
        audio->Stop(looping);
        seen += engine::IsSounding(*audio, looping) ? ", still sounding" : ", stopped";
        return seen;
    });
    EXPECT_EQ(told, "looping, stopped");
}

TEST_F(OpenAlAudioTest, UnknownClipsAndSourcesPlaySilenceAfterOneLine) {
    std::string told = InChild(WaveConfig(), [] {
        std::string error;
        std::unique_ptr<engine::AudioOutput> audio = OpenWithTone(error);
        if (!audio) return error;
        engine::ClearLog();
        engine::AudioSourceId unknown = audio->CreateSource("fanfare", false, {});
        // The name is taken by then: its first, silent samples stay.
        audio->AddClip("fanfare", Tone(), SAMPLE_RATE);
        engine::AudioSourceId again = audio->CreateSource("fanfare", false, {});
        engine::AudioSourceId gone = audio->CreateSource(TONE, false, {});
        audio->DestroySource(gone);
        audio->DestroySource(gone);
        for (engine::AudioSourceId source : {unknown, again, gone, 0})
            audio->Play(source, 1.0f, 1.0f);
        audio->Stop(0);
        WaitUntilQuiet(*audio, again);
        audio.reset();
        std::string lines;
        for (const std::string& line : engine::LogLines()) lines += line + "\n";
        return lines;
    });
    EXPECT_EQ(told, "sound: no clip is named \"fanfare\"; its sounds play silent\n");
    std::vector<float> heard = ReadCapture();
    EXPECT_GE(heard.size(), static_cast<size_t>(MIXING_PERIOD));
    EXPECT_EQ(Peak(heard), 0.0f);
}

TEST_F(OpenAlAudioTest, WithoutADeviceThereIsNoOutputAndOneLine) {
    fs::path emptyAlsa = folder / "asound.conf";
    std::ofstream(emptyAlsa).flush();
    fs::path printed = folder / "stderr.txt";
    // The wave writer does not open without a file. ALSA finds no device in an empty
    // configuration, as on a machine without a sound card, and prints so, as OpenAL does.
    for (const char* config : {"drivers = wave\n[wave]\nfile =\n", "drivers = alsa\n"}) {
        SCOPED_TRACE(config);
        std::string told = InChild(config, [&emptyAlsa, &printed] {
            setenv("ALSA_CONFIG_PATH", emptyAlsa.c_str(), 1);
            unsetenv("ALSOFT_LOGLEVEL");
            int file = open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(file, STDERR_FILENO);
            close(file);
            std::string error;
            std::unique_ptr<engine::AudioOutput> audio = engine::CreateOpenAlAudio(error);
            return audio ? std::string("made an output") : error;
        });
        EXPECT_EQ(told.rfind("sound: no sound device found; the game runs silent", 0), 0u) << told;
        EXPECT_EQ(told.find('\n'), std::string::npos);
        std::ifstream in(printed);
        std::string other((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(other, "") << "printed besides";
    }
    EXPECT_FALSE(engine::IsSounding(engine::HeadlessAudio(), 1));
}

}  // namespace
