#include <algorithm>

#include "engine/backends/gl_renderer_class.h"
#include "engine/log.h"

namespace engine {

// A looping animation at the interface's top (the tutorial's hand) changes every frame while
// all under it stays: after two frames in a row that changed nothing under the same quad,
// the picture under that quad is kept, and the frames that follow copy it and draw from
// that quad on, for as long as nothing under it changes.
void OpenGlRenderer::KeepPictureUnderTheChange() {
    PrefixSignatures(list, prefixes);
    int alike = -1;
    if (hasDrawn)
        while (alike + 1 < static_cast<int>(std::min(prefixes.size(), lastPrefixes.size())) &&
               prefixes[alike + 1] == lastPrefixes[alike + 1])
            ++alike;
    bool steady = alike > 0 && lastAlike >= alike;
    lastAlike = alike;
    std::swap(prefixes, lastPrefixes);
    const std::vector<uint64_t>& now = lastPrefixes;
    overKept = kept.Holds() && kept.Quads() < now.size() && now[kept.Quads()] == kept.Signature();
    if (overKept || !steady || keepingFailed || !ready) return;
    if (!kept.BeginDrawing(frame.size)) {
        keepingFailed = true;
        LogInfo("renderer: the GL cannot draw off screen; every frame is drawn whole");
        return;
    }
    size_t under = static_cast<size_t>(alike);
    DrawWhole(frame.quadStarts[under]);
    kept.EndDrawing(under, now[under]);
    overKept = true;
    backHolds = false;  // what changed under the new picture is shown whole
}

// Where the back buffer still holds the frame shown, only what the top covered then and
// covers now is drawn and shown again.
void OpenGlRenderer::ShowTop() {
    glm::ivec4 top = TopBounds();
    glm::ivec4 part(0, 0, frame.size.x, frame.size.y);
    if (backHolds) {
        glm::ivec2 begin = glm::min(glm::ivec2(top), glm::ivec2(lastTop));
        glm::ivec2 end = glm::max(glm::ivec2(top.x + top.z, top.y + top.w),
                                  glm::ivec2(lastTop.x + lastTop.z, lastTop.y + lastTop.w));
        part = glm::ivec4(begin, end - begin);
    }
    DrawTop(part);
    lastTop = top;
    backHolds = surface.ShowPart(part);
    if (backHolds) return;
    if (part != glm::ivec4(0, 0, frame.size.x, frame.size.y))
        DrawTop({0, 0, frame.size.x, frame.size.y});
    surface.SwapBuffers();
}

// The kept picture and the top over it, within `part` (pixels from the bottom left).
void OpenGlRenderer::DrawTop(glm::ivec4 part) {
    glViewport(0, 0, frame.size.x, frame.size.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(part.x, part.y, part.z, part.w);
    kept.Show(part);
    DrawQuads(frame.quadStarts[kept.Quads()], frame.quads.size());
    glDisable(GL_SCISSOR_TEST);
}

// The pixels the quads over the kept picture can touch, from the bottom left, within the
// frame.
glm::ivec4 OpenGlRenderer::TopBounds() const {
    glm::vec2 low(frame.size), high(0.0f);
    for (size_t i = frame.quadStarts[kept.Quads()]; i < frame.quads.size(); ++i)
        GrowByReach(frame.quads[i], low, high);
    glm::ivec2 begin = glm::clamp(glm::ivec2(glm::floor(low)), glm::ivec2(0), frame.size);
    glm::ivec2 end = glm::clamp(glm::ivec2(glm::ceil(high)), begin, frame.size);
    // Rows counted from the bottom, as the GL counts them.
    return {begin.x, frame.size.y - end.y, end.x - begin.x, end.y - begin.y};
}

}  // namespace engine
