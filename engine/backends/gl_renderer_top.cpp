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

// Where the back buffer still holds the frame shown, only where the top's quads that changed
// were and are is drawn and shown again (all under them is as the kept picture has it).
void OpenGlRenderer::ShowTop() {
    glm::ivec4 whole(0, 0, frame.size.x, frame.size.y);
    glm::ivec4 part = whole;
    if (backHolds) {
        if (damage.z <= damage.x || damage.w <= damage.y) return;  // the change shows nowhere
        part = glm::ivec4(damage.x, damage.y, damage.z - damage.x, damage.w - damage.y);
    }
    DrawTop(part);
    backHolds = surface.ShowPart(part);
    if (backHolds) return;
    if (part != whole) DrawTop(whole);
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

}  // namespace engine
