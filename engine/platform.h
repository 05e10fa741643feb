// What the engine asks of the machine: a window, drawing, sound and physics.
// Each has a headless form, so a run needs no display and no sound device.
#pragma once

#include <glm/glm.hpp>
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
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(std::string_view sound, float volume, float pitch, bool loop) = 0;
};

class Physics {
public:
    virtual ~Physics() = default;
    /// Advances the bodies by one fixed step, in seconds.
    virtual void Step(float seconds) = 0;
};

class HeadlessRenderer : public Renderer {
public:
    void DrawFrame(const Engine&) override { ++framesDrawn; }
    long framesDrawn = 0;
};

class HeadlessAudio : public AudioOutput {
public:
    void Play(std::string_view, float, float, bool) override {}
};

class HeadlessPhysics : public Physics {
public:
    void Step(float) override {}
};

}  // namespace engine
