// What the engine asks of the machine: a window, drawing, sound and physics.
// Each has a headless form, so a run needs no display and no sound device.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Input;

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
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(std::string_view sound, float volume, float pitch, bool loop) = 0;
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
        error = "numhop: a headless run draws nothing to save; leave out --headless";
        return false;
    }
    long framesDrawn = 0;
};

class HeadlessRumble : public Rumble {
public:
    void Play(float, int) override {}
};

class HeadlessAudio : public AudioOutput {
public:
    void Play(std::string_view, float, float, bool) override {}
};

class HeadlessPhysics : public Physics {
public:
    void Step(Engine&, float) override {}
};

}  // namespace engine
