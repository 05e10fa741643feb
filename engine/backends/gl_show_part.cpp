#include "engine/backends/gl_show_part.h"

#include <X11/Xlib.h>
#include <epoxy/glx.h>

namespace engine {

namespace {

bool requestFailed = false;

int NoteRequestFailed(Display*, XErrorEvent*) {
    requestFailed = true;
    return 0;
}

// Xlib's own handler ends the process on an error: while one of these lives, an error
// refused by the server is only noted.
class ErrorCatcher {
public:
    /// Without a display (none is known yet) the handler is still Xlib's for every display,
    /// but only the errors that reach the client while the catcher lives are caught.
    explicit ErrorCatcher(Display* display) : display(display) {
        if (display) XSync(display, False);  // errors of earlier requests go to their own handler
        requestFailed = false;
        previous = XSetErrorHandler(NoteRequestFailed);
    }
    ~ErrorCatcher() { XSetErrorHandler(previous); }
    ErrorCatcher(const ErrorCatcher&) = delete;
    ErrorCatcher& operator=(const ErrorCatcher&) = delete;

    /// True when a request made since the catcher began was refused.
    bool Caught() {
        if (display) XSync(display, False);
        return requestFailed;
    }

private:
    Display* display;
    XErrorHandler previous;
};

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
    ErrorCatcher catcher(display);
    glXCopySubBufferMESA(display, drawable, rect.x, rect.y, rect.z, rect.w);
    return !catcher.Caught();
}

bool XRefusedDuring(void* display, const std::function<void()>& step) {
    ErrorCatcher catcher(static_cast<Display*>(display));
    step();
    return catcher.Caught();
}

glm::ivec2 CurrentGlxDrawableSize() {
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return {0, 0};
    ErrorCatcher catcher(display);
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    Status known = XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth);
    if (catcher.Caught() || !known) return {0, 0};
    return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace engine
