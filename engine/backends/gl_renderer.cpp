#include "engine/backends/gl_renderer.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/backends/gl_renderer_class.h"
#include "engine/log.h"

namespace engine {

namespace {

// Asking the GL for its error waits for it to finish what it was given, which in a browser
// is a round trip to another process: it asks once every this many drawn frames, the first
// time after the first of them (which would wait for its shaders to be built). The GL keeps
// the first error until asked, so none is missed, only told a moment later.
constexpr int ERROR_CHECK_FRAMES = 60;
/// The drop shadow: how far below its image it falls, as a share of its blur, and how dark
/// it is at the most.
constexpr float SHADOW_DROP = 0.35f;
constexpr float SHADOW_ALPHA = 0.35f;

// Guards Upload, which reads a normal for each position, and the GPU, which would otherwise fetch
// vertices past the end of the buffer. A mesh with no vertices and no indices passes.
bool IsWellFormed(const Mesh& mesh) {
    if (mesh.normals.size() != mesh.positions.size() || mesh.indices.size() % 3 != 0) return false;
    for (uint32_t index : mesh.indices)
        if (index >= mesh.positions.size()) return false;
    return true;
}

}  // namespace

OpenGlRenderer::OpenGlRenderer(GlSurface& surface, TextRasterizer* text, glm::vec4 background)
    : surface(surface), background(background), texts(text) {
    std::string error;
    // The chain stops at the first program that fails, so `error` is about that one. With `ready`
    // false, DrawWhole clears to the background and draws nothing more.
    ready = BuildMeshProgram(CONTEXT_DIALECT, meshProgram, error) &&
            BuildQuadProgram(CONTEXT_DIALECT, quadProgram, error) &&
            BuildShapeProgram(CONTEXT_DIALECT, shapeProgram, error) &&
            BuildBackdropProgram(CONTEXT_DIALECT, backdropProgram, error);
    if (!ready)
        Log("renderer: the graphics driver cannot build the shaders (" + error +
            "); only the background is drawn; update the graphics driver");
    // Needed even without shaders, because Resolve still puts the white texture's id into the
    // quads.
    CreateQuad();
}

void OpenGlRenderer::CreateQuad() {
    // The unit square in triangle strip order: the first three corners make one triangle and the
    // last three the other.
    static const float CORNERS[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    quadVertexArray = GlObject(GlKind::VertexArray);
    quadCorners = GlObject(GlKind::Buffer);
    glBindVertexArray(quadVertexArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, quadCorners.Id());
    glBufferData(GL_ARRAY_BUFFER, sizeof CORNERS, CORNERS, GL_STATIC_DRAW);
    glEnableVertexAttribArray(CORNER_ATTRIBUTE);
    glVertexAttribPointer(CORNER_ATTRIBUTE, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);

    // Filled rects sample this, so one program draws rects and texts alike.
    static const uint8_t WHITE[4] = {255, 255, 255, 255};
    whiteTexture = GlObject(GlKind::Texture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, WHITE);
    // The default minifying filter expects mipmaps; without them the texture would count as
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void OpenGlRenderer::DrawFrame(const Engine& engine) {
    drewLast = false;
    glm::ivec2 size = surface.DrawableSize();
    if (size.x <= 0 || size.y <= 0) return;
    GatherDrawList(engine, size, list);
    uint64_t signature = Signature(list);
    if (hasDrawn && !invalidated && signature == lastSignature) return;
    Resolve();
    NoteDamage();
    KeepPictureUnderTheChange();
    if (overKept) {
        smallInARow = 0;
        ShowTop();
    } else if (backHolds && DamageIsSmall()) {
        ShowDamage();
    } else {
        Draw();
        ShowWhole();
    }
    if (++drawnFrames % ERROR_CHECK_FRAMES == 0) ReportGlError();
    lastSignature = signature;
    hasDrawn = true;
    invalidated = false;
    drewLast = true;
}

bool OpenGlRenderer::SaveScreenshot(const std::string& path, std::string& error) {
    RgbaImage image = ReadLastFrame();
    if (image.IsEmpty()) {
        error = "screenshot: no frame has been drawn yet to save as " + path;
        return false;
    }
    return WritePng(path, image, error);
}

void OpenGlRenderer::SetBackdrop(glm::vec4 top, glm::vec4 bottom) {
    hasBackdrop = true;
    backdropTop = top;
    backdropBottom = bottom;
    // The backdrop is in no signature. The kept picture may have the old colours in it, and an
    // unchanged list would otherwise skip the next frame, so both have to be overruled.
    kept.Forget();
    invalidated = true;
}

RgbaImage OpenGlRenderer::ReadLastFrame() {
    RgbaImage image;
    if (!hasDrawn) return image;
    // After a swap the back buffer holds nothing defined: draw the frame again, unshown.
    if (!backHolds) Draw();
    image.width = frame.size.x;
    image.height = frame.size.y;
    size_t rowBytes = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * image.height);
    // A row of RGBA pixels is a multiple of 4 bytes, so at this alignment the GL adds no padding
    // and rows are exactly `rowBytes` apart.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    ReportGlError();
    image.pixels.resize(bottomUp.size());
    for (int y = 0; y < image.height; ++y) {
        // The GL hands over the bottom row first and the image wants the top one first: with a
        // height of 3, row 0 comes from row 2.
        const uint8_t* from = &bottomUp[rowBytes * (image.height - 1 - y)];
        std::copy(from, from + rowBytes, &image.pixels[rowBytes * y]);
    }
    // The window's alpha is whatever blending left in it; the picture is opaque.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

void OpenGlRenderer::Resolve() {
    frame.size = list.drawableSize;
    frame.viewProjection = list.viewProjection;
    frame.opaque.clear();
    frame.seeThrough.clear();
    frame.quads.clear();
    frame.quadStarts.assign(list.quads.size() + 1, 0);
    meshBounds.clear();
    // Nothing under a cover as wide as the screen (the loading screen) can show, and a
    // software GL would still shade all of it.
    int cover = LastCoveringQuad(list);
    if (cover < 0) ResolveMeshes();
    for (size_t i = std::max(cover, 0); i < list.quads.size(); ++i) {
        const QuadDraw& quad = list.quads[i];
        frame.quadStarts[i] = frame.quads.size();
        if (!quad.text) {
            if (quad.shadowBlur > 0.0f) frame.quads.push_back(ShadowOf(quad));
            frame.quads.push_back(ResolveImage(quad));
            continue;
        }
        const TextTexture* text = texts.Use(*quad.text, quad.pixelSize, list.language);
        if (!text) continue;
        frame.quads.push_back(
            {PlaceText(quad.rect, text->size, quad.textScale), quad.color, text->texture.Id()});
    }
    frame.quadStarts.back() = frame.quads.size();
    texts.DropUnused();
    arts.DropUnused();
    // Once per new drawing, not each time one that went unused is made again.
    if (arts.DistinctCount() != loggedDrawings) {
        loggedDrawings = arts.DistinctCount();
        LogInfo("renderer: " + std::to_string(loggedDrawings) + " drawings of art rasterised in " +
                std::to_string(arts.RasterMilliseconds()) + " ms so far");
    }
}

// A dark copy of the image's rounded rect, grown by half its blur and fading across it.
FrameQuad OpenGlRenderer::ShadowOf(const QuadDraw& quad) const {
    float blur = quad.shadowBlur;
    // Half the growth goes to each side, and the whole rect moves down by SHADOW_DROP of the blur.
    // A blur of 20 makes it 20 larger each way, its left edge 10 further left and its top 3
    // higher, which puts its centre 7 lower.
    Rect rect{quad.rect.position + glm::vec2(-0.5f * blur, (SHADOW_DROP - 0.5f) * blur),
              quad.rect.size + glm::vec2(blur)};
    return {rect,
            glm::vec4(0.0f, 0.0f, 0.0f, SHADOW_ALPHA * quad.color.a),
            whiteTexture.Id(),
            quad.angle,
            quad.cornerRadius + 0.5f * blur,
            blur};
}

// Art that is missing or does not rasterise leaves the plain rect in the Image's colour.
FrameQuad OpenGlRenderer::ResolveImage(const QuadDraw& quad) {
    FrameQuad plain{quad.rect,         quad.color, whiteTexture.Id(), quad.angle,
                    quad.cornerRadius, 1.0f,       quad.outlineWidth};
    if (!quad.artName) return plain;
    if (!quad.art) {
        arts.ReportMissing(*quad.artName);
        return plain;
    }
    GLuint texture = arts.Use(*quad.artName, *quad.art, quad.artSize);
    if (!texture) return plain;
    glm::vec4 color = quad.tintArt ? quad.color : glm::vec4(1.0f, 1.0f, 1.0f, quad.color.a);
    return {quad.rect, color, texture, quad.angle};
}

void OpenGlRenderer::ResolveMeshes() {
    for (const MeshDraw& draw : list.meshes) {
        const GpuMesh* mesh = Upload(*draw.name, *draw.mesh);
        glm::mat3 linear(draw.model);
        float determinant = glm::determinant(linear);
        // A mesh scaled to nothing (an effect shrunk away) shows nothing.
        bool shown = mesh && determinant != 0.0f;
        // One entry for each mesh of the list, hidden ones included, so that the indices of both
        // stay in step.
        meshBounds.push_back(shown ? MeshBounds(*mesh, draw.model) : PixelBounds(0));
        if (!shown) continue;
        // The inverse transpose keeps normals at right angles to surfaces under uneven scales; it
        // needs the nonzero determinant checked above. A negative determinant, as from a scale of
        // (-1, 1, 1), means the mesh is mirrored.
        FrameMesh drawn{mesh, draw.model, glm::inverseTranspose(linear), draw.color,
                        determinant < 0.0f};
        (draw.color.a < 1.0f ? frame.seeThrough : frame.opaque).push_back(drawn);
    }
}

// Returns the GPU copy of the mesh, made again when the name's mesh has another address or other
// counts. The pointer goes into `frame`, so entries of `gpuMeshes` must keep their address while
// that frame can be drawn. Null means there is nothing to draw.
const GpuMesh* OpenGlRenderer::Upload(const std::string& name, const Mesh& mesh) {
    GpuMesh& gpu = gpuMeshes[name];
    if (gpu.source == &mesh && gpu.sourceVertices == mesh.positions.size() &&
        gpu.sourceIndices == mesh.indices.size())
        return gpu.indexCount > 0 ? &gpu : nullptr;
    gpu = GpuMesh{};
    // Recorded before the checks below, so a malformed or empty mesh is remembered as well: the
    // next call returns null above, without checking or logging again.
    gpu.source = &mesh;
    gpu.sourceVertices = mesh.positions.size();
    gpu.sourceIndices = mesh.indices.size();
    if (!IsWellFormed(mesh)) {
        Log("renderer: mesh \"" + name +
            "\" has indices past its vertices or a normal count unlike its position count; "
            "it is not drawn");
        return nullptr;
    }
    if (mesh.IsEmpty()) return nullptr;

    std::vector<float> interleaved;
    interleaved.reserve(mesh.positions.size() * 6);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3& n = mesh.normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    gpu.vertexArray = GlObject(GlKind::VertexArray);
    gpu.vertices = GlObject(GlKind::Buffer);
    gpu.indices = GlObject(GlKind::Buffer);
    glBindVertexArray(gpu.vertexArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so the index buffer has to be bound while the array
    // is, and the array released before anything else binds one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 6 * sizeof(float);
    glEnableVertexAttribArray(POSITION_ATTRIBUTE);
    glVertexAttribPointer(POSITION_ATTRIBUTE, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(NORMAL_ATTRIBUTE);
    // Six floats make a vertex, 24 bytes, and the normal starts after the position's 12.
    glVertexAttribPointer(NORMAL_ATTRIBUTE, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    // The box starts from a real vertex, not from zero, because a mesh need not reach its own
    // origin.
    gpu.low = gpu.high = mesh.positions.front();
    for (const glm::vec3& p : mesh.positions) {
        gpu.low = glm::min(gpu.low, p);
        gpu.high = glm::max(gpu.high, p);
    }
    return &gpu;
}

// Draws the current frame into the back buffer without swapping, so it also serves ReadLastFrame.
void OpenGlRenderer::Draw() {
    if (!overKept) {
        DrawWhole(frame.quads.size());
        return;
    }
    DrawTop({0, 0, frame.size.x, frame.size.y});
}

// The world and the interface's quads before `quadEnd`, over the cleared frame.
void OpenGlRenderer::DrawWhole(size_t quadEnd) {
    glViewport(0, 0, frame.size.x, frame.size.y);
    glDepthMask(GL_TRUE);  // a clear writes depth only through the mask
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready) return;
    DrawBackdrop();

    // Set anew for each frame, since DrawBackdrop and DrawQuads switch depth testing and culling
    // off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glUseProgram(meshProgram.program.Id());
    glUniformMatrix4fv(meshProgram.viewProjection, 1, GL_FALSE,
                       glm::value_ptr(frame.viewProjection));
    DrawMeshes(frame.opaque);
    // See-through meshes go after the solid ones, which must already lie behind them.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a source of 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through meshes are still tested against the solid ones' depth but write none, so they do
    // not cut each other out.
    glDepthMask(GL_FALSE);
    DrawMeshes(frame.seeThrough);
    glDepthMask(GL_TRUE);
    // DrawMeshes leaves the winding of its last mesh behind.
    glFrontFace(GL_CCW);
    DrawQuads(0, quadEnd);
}

// Expects the mesh program in use with its view projection set.
void OpenGlRenderer::DrawMeshes(const std::vector<FrameMesh>& meshes) {
    for (const FrameMesh& draw : meshes) {
        // Mirroring reverses the winding of the triangles; without the switch, culling would drop
        // the front faces and keep the back ones.
        glFrontFace(draw.mirrored ? GL_CW : GL_CCW);
        glUniformMatrix4fv(meshProgram.model, 1, GL_FALSE, glm::value_ptr(draw.model));
        glUniformMatrix3fv(meshProgram.normalMatrix, 1, GL_FALSE,
                           glm::value_ptr(draw.normalMatrix));
        glUniform4fv(meshProgram.color, 1, glm::value_ptr(draw.color));
        glBindVertexArray(draw.mesh->vertexArray.Id());
        glDrawElements(GL_TRIANGLES, draw.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

// The interface lies over the world: no depth, and straight alpha blending throughout.
void OpenGlRenderer::DrawQuads(size_t begin, size_t end) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVertexArray.Id());
    const QuadProgram* used = nullptr;
    GLuint bound = 0;
    bool blending = true;
    for (size_t i = begin; i < end; ++i) {
        const FrameQuad& quad = frame.quads[i];
        bool white = quad.texture == whiteTexture.Id();
        bool shaped =
            white && (quad.cornerRadius > 0.0f || quad.softness > 1.0f || quad.outlineWidth > 0.0f);
        const QuadProgram& program = shaped ? shapeProgram : quadProgram;
        if (&program != used) {
            glUseProgram(program.program.Id());
            glUniform2f(program.screen, static_cast<float>(frame.size.x),
                        static_cast<float>(frame.size.y));
            glUniform1i(program.texture, 0);
            used = &program;
        }
        if (quad.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, quad.texture);
            bound = quad.texture;
        }
        // An opaque rect replaces what lies under it; blending would only read it back.
        bool blend =
            quad.color.a < 1.0f || !white || quad.cornerRadius > 0.0f || quad.outlineWidth > 0.0f;
        if (blend != blending) {
            blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            blending = blend;
        }
        glUniform4f(program.rect, quad.rect.position.x, quad.rect.position.y, quad.rect.size.x,
                    quad.rect.size.y);
        glUniform4fv(program.color, 1, glm::value_ptr(quad.color));
        glUniform1f(program.angle, glm::radians(quad.angle));
        glUniform1f(program.cornerRadius, quad.cornerRadius);
        glUniform1f(program.softness, quad.softness);
        glUniform1f(program.outline, quad.outlineWidth);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glBindVertexArray(0);
}

// Over the whole drawable, under everything else.
void OpenGlRenderer::DrawBackdrop() {
    if (!hasBackdrop) return;
    // With the depth test off nothing is written to the depth buffer either, so the backdrop
    // cannot hide a mesh drawn later.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(backdropProgram.program.Id());
    glUniform4fv(backdropProgram.top, 1, glm::value_ptr(backdropTop));
    glUniform4fv(backdropProgram.bottom, 1, glm::value_ptr(backdropBottom));
    glBindVertexArray(quadVertexArray.Id());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

// Once: a GL error means a fault here, and one line is enough to find it.
void OpenGlRenderer::ReportGlError() {
    if (glErrorReported) return;
    GLenum code = glGetError();
    if (code == GL_NO_ERROR) return;
    glErrorReported = true;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04x", code);
    Log(std::string("renderer: the GL reported error ") + hex + " while drawing");
}

// Needs no shaders or renderer, only a current context, and swaps at once.
void ShowBackground(GlSurface& surface, glm::vec4 background) {
    glm::ivec2 size = surface.DrawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT);
    surface.SwapBuffers();
}

// Gives a renderer even when the shaders fail to build; that one has logged the reason and shows
// only the background.
std::unique_ptr<GlRenderer> CreateGlRenderer(GlSurface& surface, TextRasterizer* text,
                                             glm::vec4 background) {
    return std::make_unique<OpenGlRenderer>(surface, text, background);
}

}  // namespace engine
