#include "engine/backends/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

#include "engine/backends/pcm16.h"
#include "engine/log.h"

namespace engine {

namespace {

// OpenAL takes any pitch from 0 up, but a source at 0 never advances; this is the range
// the game's sounds are tuned in.
constexpr float MIN_PITCH = 0.1f;
constexpr float MAX_PITCH = 3.0f;
// What a clip without samples plays: OpenAL wants some data in a buffer.
constexpr size_t SILENT_SAMPLES = 64;
constexpr int SILENT_SAMPLE_RATE = 44100;
constexpr const char* SILENT_TAIL = "; the game runs silent";

std::string Hex(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(code));
    return text;
}

// Without a sound card, ALSA and OpenAL Soft print lines of their own to stderr while the
// device opens, and the player should read ours alone. Who asked for OpenAL's log through
// ALSOFT_LOGLEVEL keeps all of it.
class QuietStderr {
public:
    QuietStderr() {
        if (std::getenv("ALSOFT_LOGLEVEL")) return;
        int nowhere = open("/dev/null", O_WRONLY);
        if (nowhere < 0) return;
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        if (saved >= 0) dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }

    ~QuietStderr() {
        if (saved < 0) return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }

    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved = -1;
};

ALCdevice* OpenDefaultDevice() {
    QuietStderr quiet;
    return alcOpenDevice(nullptr);
}

struct Source {
    ALuint name = 0;
    /// The mixer group's gain, which multiplies each play's.
    float groupGain = 1.0f;
};

// Owns the device, its context, a buffer per clip and a source per game sound; all go
// with it, sources before the buffers they hold.
class OpenAlAudio : public AudioOutput {
public:
    OpenAlAudio(ALCdevice* device, ALCcontext* context) : device(device), context(context) {}

    ~OpenAlAudio() override {
        for (const auto& [id, source] : sources) alDeleteSources(1, &source.name);
        for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void AddClip(std::string_view clip, const std::vector<float>& samples,
                 int sampleRate) override {
        if (buffers.find(clip) != buffers.end()) return;
        if (samples.empty())
            buffers.emplace(std::string(clip), MakeSilentBuffer(clip));
        else
            buffers.emplace(std::string(clip), MakeBuffer(clip, samples, sampleRate));
    }

    AudioSourceId CreateSource(std::string_view clip, bool loop,
                               const MixerGroup& output) override {
        ALuint buffer = FindBuffer(clip);
        alGetError();
        Source source{.groupGain = output.gain};
        alGenSources(1, &source.name);
        if (ALenum error = alGetError(); error != AL_NO_ERROR) {
            Log("sound: no more sound sources (OpenAL error " + Hex(error) + "); \"" +
                std::string(clip) + "\" stays silent");
            return 0;
        }
        // Sounds play flat at the listener, wherever the camera is.
        alSourcei(source.name, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source.name, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcei(source.name, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcei(source.name, AL_BUFFER, static_cast<ALint>(buffer));
        sources[++lastSource] = source;
        return lastSource;
    }

    void DestroySource(AudioSourceId id) override {
        auto found = sources.find(id);
        if (found == sources.end()) return;
        alDeleteSources(1, &found->second.name);
        sources.erase(found);
    }

    void Play(AudioSourceId id, float gain, float pitch) override {
        const Source* source = Find(id);
        if (!source) return;
        alSourcef(source->name, AL_GAIN, std::clamp(gain * source->groupGain, 0.0f, 1.0f));
        alSourcef(source->name, AL_PITCH, std::clamp(pitch, MIN_PITCH, MAX_PITCH));
        // A rewind first, so a source still sounding starts over rather than going on.
        alSourceRewind(source->name);
        alSourcePlay(source->name);
    }

    void Stop(AudioSourceId id) override {
        if (const Source* source = Find(id)) alSourceStop(source->name);
    }

    bool IsSounding(AudioSourceId id) const {
        const Source* source = Find(id);
        if (!source) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(source->name, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

private:
    const Source* Find(AudioSourceId id) const {
        auto found = sources.find(id);
        return found == sources.end() ? nullptr : &found->second;
    }

    // A clip's buffer is shared by every source that plays it. A name never added gets a
    // silent one, after one line.
    ALuint FindBuffer(std::string_view clip) {
        auto found = buffers.find(clip);
        if (found != buffers.end()) return found->second;
        Log("sound: no clip is named \"" + std::string(clip) + "\"; its sounds play silent");
        return buffers.emplace(std::string(clip), MakeSilentBuffer(clip)).first->second;
    }

    ALuint MakeSilentBuffer(std::string_view clip) {
        return MakeBuffer(clip, std::vector<float>(SILENT_SAMPLES, 0.0f), SILENT_SAMPLE_RATE);
    }

    ALuint MakeBuffer(std::string_view clip, const std::vector<float>& samples, int sampleRate) {
        std::vector<int16_t> pcm = ToPcm16(samples);
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), sampleRate);
        if (ALenum error = alGetError(); error != AL_NO_ERROR)
            Log("sound: the clip \"" + std::string(clip) + "\" cannot be loaded (OpenAL error " +
                Hex(error) + "); its sounds play silent");
        return buffer;
    }

    ALCdevice* device;
    ALCcontext* context;
    std::map<std::string, ALuint, std::less<>> buffers;
    std::map<AudioSourceId, Source> sources;
    AudioSourceId lastSource = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateOpenAlAudio(std::string& error) {
    ALCdevice* device = OpenDefaultDevice();
    if (!device) {
        error = std::string("sound: no sound device found") + SILENT_TAIL +
                " (plug in speakers or headphones and restart it to hear it)";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
        error = std::string("sound: the sound device ") + (name ? name : "") +
                " cannot start (ALC error " + Hex(alcGetError(device)) + ")" + SILENT_TAIL;
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlAudio>(device, context);
}

bool IsSounding(const AudioOutput& output, AudioSourceId source) {
    const auto* openAl = dynamic_cast<const OpenAlAudio*>(&output);
    return openAl && openAl->IsSounding(source);
}

}  // namespace engine
