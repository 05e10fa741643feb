#include "engine/backends/gl_show_part.h"

#include <X11/Xlib.h>
#include <epoxy/glx.h>

namespace engine {

namespace {

bool copyFailed = false;

int NoteCopyFailed(Display*, XErrorEvent*) {
    copyFailed = true;
    return 0;
}

}  // namespace

// A window the window manager has just resized may hold a back buffer of another size than
// the one drawn: the X server refuses the copy, and the error, caught here rather than
// ending the game, makes the caller swap the frame drawn whole.
bool ShowPartOfCurrentGlxDrawable(glm::ivec4 rect) {
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return false;
    static const bool offered =
        epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer");
    if (!offered) return false;
    XSync(display, False);  // errors of earlier requests go to their own handler
    copyFailed = false;
    auto previous = XSetErrorHandler(NoteCopyFailed);
    glXCopySubBufferMESA(display, drawable, rect.x, rect.y, rect.z, rect.w);
    XSync(display, False);
    XSetErrorHandler(previous);
    return !copyFailed;
}

}  // namespace engine
