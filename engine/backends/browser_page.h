// The page the browser build runs in: it hands out the frames, one per animation frame of
// the display, and its script calls into the game (browser_page_pre.js).
#pragma once

#include <functional>

namespace engine {

/// From now on `frame` runs once per animation frame of the page. The call gives control
/// back to the page and never returns: the caller's stack stays as it is, so what lives
/// on it lives on for the frames.
[[noreturn]] void HandFramesToPage(std::function<void()> frame);

/// While resting, the frames come every `seconds` by a timer instead; input, a resize or
/// the page coming back wakes them at once, to the next animation frame.
void SetFramesResting(bool resting, double seconds);

/// No more frames: the run is over, its last picture stays on the page.
void StopFrames();

/// Told after each frame that ran whether a back has something to close (Engine::backCloses): the
/// page then holds a history entry of its own, and the browser's back, taking it, comes
/// to the game as Esc.
void TellPageBackCloses(bool closes);

/// The program ends before its frames began (it could not open its window, say): the page
/// then says why, as the player has no terminal to read.
void TellPageEndedEarly(int code);

/// The player's input is touch-first: the page's primary pointer is coarse (a finger), as on
/// a phone or a tablet, never on a desktop with a mouse. Cheap enough to ask every frame; it
/// follows the media query as it changes.
bool PageIsTouchFirst();

}  // namespace engine
