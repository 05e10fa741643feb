#include <SDL.h>
#include <emscripten.h>

#include <utility>

#include "engine/backends/browser_page.h"

namespace engine {

namespace {

std::function<void()> pageFrame;
bool resting = false;
// Once stopped the loop is gone: a wake would resume a loop that has no frame left to run.
bool stopped = false;

void RunPageFrame(void*) { pageFrame(); }

// The query is made once; its `matches` follows the pointer the browser reports.
EM_JS(int, PagePointerIsCoarse, (), {
    if (!Module["numhopCoarsePointer"])
        Module["numhopCoarsePointer"] = matchMedia("(pointer: coarse)");
    return Module["numhopCoarsePointer"].matches ? 1 : 0;
});

// Called as SDL takes in each event, within the page's own event handler.
int WakeOnEvent(void*, SDL_Event* event) {
    switch (event->type) {
        case SDL_KEYDOWN:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_WINDOWEVENT:
            SetFramesResting(false, 0.0);
            break;
        default:
            break;
    }
    return 1;
}

}  // namespace

void HandFramesToPage(std::function<void()> frame) {
    pageFrame = std::move(frame);
    SDL_AddEventWatch(WakeOnEvent, nullptr);
    // 0 frames a second: the page's animation frames. The stack is kept, not unwound.
    emscripten_set_main_loop_arg(RunPageFrame, nullptr, 0, 1);
    __builtin_unreachable();
}

// A timer that is already set would still wait out its time: the loop is paused and
// resumed, which drops it, so a wake is at the next animation frame.
void SetFramesResting(bool rest, double seconds) {
    if (stopped || rest == resting) return;
    resting = rest;
    emscripten_pause_main_loop();
    if (rest)
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(seconds * 1000.0));
    else
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    emscripten_resume_main_loop();
}

void StopFrames() {
    if (stopped) return;
    stopped = true;
    emscripten_cancel_main_loop();
}

bool PageIsTouchFirst() { return PagePointerIsCoarse() != 0; }

void TellPageEndedEarly(int code) {
    EM_ASM(
        {
            if (Module["numhopEndedEarly"]) Module["numhopEndedEarly"]($0);
        },
        code);
}

void TellPageBackCloses(bool closes) {
    EM_ASM(
        {
            if (Module["numhopBackCloses"]) Module["numhopBackCloses"]($0 != 0);
        },
        closes);
}

}  // namespace engine

// What the page's script calls: a wake, for when the page comes back into view.
extern "C" EMSCRIPTEN_KEEPALIVE void numhop_wake() { engine::SetFramesResting(false, 0.0); }

// The game was taken over by another copy of the page: no frame runs from now on, so the game
// writes its save no more (the page saved it first).
extern "C" EMSCRIPTEN_KEEPALIVE void numhop_stop_frames() { engine::StopFrames(); }

// The browser's back took the page's own history entry: it comes to the game as Esc, as a
// key of the keyboard would (so it wakes the frames, and counts as input).
extern "C" EMSCRIPTEN_KEEPALIVE void numhop_press_back() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}
