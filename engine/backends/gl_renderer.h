// Draws a frame of the loaded scenes with OpenGL 3.3 core: the lit meshes through the main
// camera, then the interface on top. It knows nothing of the window: it draws into a GlSurface.
#pragma once

#include <glm/glm.hpp>

#include <memory>

#include "engine/backends/png_writer.h"
#include "engine/platform.h"

namespace engine {

class TextRasterizer;

/// Where the renderer draws: a window's default framebuffer, double buffered with a depth
/// buffer, whose GL 3.3 core context is current on the calling thread while the renderer
/// lives (it creates and frees GL objects in that context).
struct GlSurface {
    virtual ~GlSurface() = default;
    /// The framebuffer's size in pixels; larger than the window's size on high-DPI screens.
    virtual glm::ivec2 DrawableSize() const = 0;
    /// Shows the frame just drawn.
    virtual void SwapBuffers() = 0;
    /// Shows `rect` (x, y, width, height in pixels from the bottom left) of the frame just
    /// drawn without swapping, the rest of the screen as it was; the back buffer keeps its
    /// pixels. False, having shown nothing, where the window system cannot.
    virtual bool ShowPart(glm::ivec4 rect) {
        (void)rect;
        return false;
    }
};

/// Clears the surface to `background` and shows it: a window that starts shows the game's
/// colour at once, while the meshes, fonts and shaders are still being made.
void ShowBackground(GlSurface& surface, glm::vec4 background);

/// DrawFrame draws and swaps only when the frame would differ from the one on screen: the
/// meshes' world matrices and colours, the camera, the interface's rects, colours, alphas
/// and texts, the language and the drawable size. An unchanged frame costs a walk of the
/// scenes and no GL call. Where the surface can show part of a frame, frames that keep
/// changing only a small part of it redraw and show that part alone.
class GlRenderer : public Renderer {
public:
    /// True when the last DrawFrame drew and swapped; false when it left the screen as it was
    /// (nothing changed, or the drawable was empty while minimized).
    virtual bool DrewLastFrame() const = 0;
    /// The next DrawFrame draws even if nothing changed: for when the window system lost the
    /// picture (the window was exposed or restored).
    virtual void Invalidate() = 0;
    /// True when the last DrawFrame drew only the interface's changing top over a picture
    /// of all under it that it kept from an earlier frame.
    virtual bool RedrewOnlyTheTop() const = 0;
    /// The last frame drawn, read back from the GL; empty before the first.
    virtual RgbaImage ReadLastFrame() = 0;
    /// From the next frame on, the world lies over a vertical gradient from `top` to `bottom`
    /// rather than the plain background colour.
    virtual void SetBackdrop(glm::vec4 top, glm::vec4 bottom) = 0;
};

/// A renderer that draws into `surface`, with texts from `text` (null: texts are not drawn),
/// each frame cleared to `background` first. Both must outlive it. When the context cannot
/// build its shaders it logs one line and draws the background alone.
std::unique_ptr<GlRenderer> CreateGlRenderer(GlSurface& surface, TextRasterizer* text,
                                             glm::vec4 background);

}  // namespace engine
