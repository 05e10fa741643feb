// What the engine asks of the machine: a window, drawing, sound and physics.
// Each has a headless form, so a run needs no display and no sound device.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Input;

/// The portrait screen a run starts with: the window's size when none is remembered (in
/// screen coordinates), and the screen of a headless run throughout (in pixels).
constexpr int DEFAULT_SCREEN_WIDTH = 540;
constexpr int DEFAULT_SCREEN_HEIGHT = 960;

/// The window: its events become input, and it shows the frames drawn.
class Window {
public:
    virtual ~Window() = default;
    /// Turns pending window events into input. False once the player closed the window.
    virtual bool PollEvents(Input& input) = 0;
    /// Blocks until an event arrives, at most `seconds`; used while nothing needs drawing.
    virtual void WaitEvents(double seconds) = 0;
    virtual glm::vec2 Size() const = 0;
    virtual bool IsMinimized() const = 0;
    /// True when the window lost the focus since the last call: unsaved progress is saved.
    virtual bool TakeFocusLost() = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void DrawFrame(const Engine& engine) = 0;
    /// Writes the last frame drawn as a PNG; false with `error` set to one line.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
};

/// A game controller's rumble, for haptic impulses on the desktop.
class Rumble {
public:
    virtual ~Rumble() = default;
    /// `strength` from 0 to 1; nothing happens without a controller.
    virtual void Play(float strength, int milliseconds) = 0;
    /// False where no impulse can ever be felt (a browser without vibration), so the game
    /// need not offer a switch for them; a desktop may have a controller plugged in later.
    virtual bool CanEverPlay() const { return true; }
};

/// A sound source of the audio output; 0 is none.
using AudioSourceId = int;

/// An output group of the mixer: a source routed to it sounds at the group's gain times its own.
struct MixerGroup {
    std::string name = "Master";
    float gain = 1.0f;
};

/// Sound: sources that each play one clip at a time.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Takes the clip named `clip`: mono samples in [-1, 1], `sampleRate` a second. Clips
    /// are added at start-up, before the sources that play them; a name already taken
    /// keeps its first samples.
    virtual void AddClip(std::string_view clip, const std::vector<float>& samples,
                         int sampleRate) = 0;
    /// A new silent source for the clip named `clip` (its asset name); it lives until
    /// DestroySource.
    virtual AudioSourceId CreateSource(std::string_view clip, bool loop,
                                       const MixerGroup& output) = 0;
    virtual void DestroySource(AudioSourceId source) = 0;
    /// Plays the clip from its start; a source that is still sounding starts over, so two
    /// plays of one source never overlap. Gain 1 and pitch 1 are the clip as recorded.
    /// Playing or stopping source 0 does nothing.
    virtual void Play(AudioSourceId source, float gain, float pitch) = 0;
    virtual void Stop(AudioSourceId source) = 0;
};

/// Moves the objects that carry a Rigidbody: it finds new bodies in the loaded scenes,
/// steps them, and writes their placement back into their transforms.
class Physics {
public:
    virtual ~Physics() = default;
    /// Advances the bodies by one fixed step, in seconds.
    virtual void Step(Engine& engine, float seconds) = 0;
};

class HeadlessRenderer : public Renderer {
public:
    void DrawFrame(const Engine&) override { ++framesDrawn; }
    bool SaveScreenshot(const std::string&, std::string& error) override {
        error = "screenshot: a headless run draws nothing to save; leave out --headless";
        return false;
    }
    long framesDrawn = 0;
};

class HeadlessRumble : public Rumble {
public:
    void Play(float, int) override {}
};

/// Hands out sources and plays nothing.
class HeadlessAudio : public AudioOutput {
public:
    void AddClip(std::string_view, const std::vector<float>&, int) override {}
    AudioSourceId CreateSource(std::string_view, bool, const MixerGroup&) override {
        return ++lastSource;
    }
    void DestroySource(AudioSourceId) override {}
    void Play(AudioSourceId, float, float) override {}
    void Stop(AudioSourceId) override {}

private:
    AudioSourceId lastSource = 0;
};

class HeadlessPhysics : public Physics {
public:
    void Step(Engine&, float) override {}
};

}  // namespace engine
