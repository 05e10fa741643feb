#include "engine/backends/gl_kept_picture.h"

namespace engine {

bool GlKeptPicture::BeginDrawing(glm::ivec2 pictureSize) {
    held = false;
    if (!framebuffer.IsValid() || pictureSize != size) {
        framebuffer = GlObject(GlKind::Framebuffer);
        color = GlObject(GlKind::Renderbuffer);
        depth = GlObject(GlKind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, color.Id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pictureSize.x, pictureSize.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depth.Id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pictureSize.x, pictureSize.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  color.Id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.Id());
        size = pictureSize;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Id());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
}

void GlKeptPicture::EndDrawing(size_t quads, uint64_t signature) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    held = true;
    quadCount = quads;
    signed_ = signature;
}

void GlKeptPicture::Show(glm::ivec4 part) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
#ifdef __EMSCRIPTEN__
    // A browser clears the canvas after showing it, lazily, at the first drawing of the
    // next frame; Chromium does not count a blit as one, so the blit went under that clear
    // and the frame showed black. A clear of our own comes first.
    glClear(GL_COLOR_BUFFER_BIT);
#endif
    glm::ivec2 end(part.x + part.z, part.y + part.w);
    glBlitFramebuffer(part.x, part.y, end.x, end.y, part.x, part.y, end.x, end.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
