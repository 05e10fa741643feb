// The renderer's GLSL programs: lit meshes, the interface's textured quads and rounded or
// soft rects, and the backdrop's gradient.
// Their sources keep to the GLSL ES 3.00 subset, so a phone's GLES 3.0 builds them as well.
#pragma once

#include <string>

#include "engine/backends/gl_objects.h"

namespace engine {

enum class ShaderDialect { Desktop330, Es300 };

/// The dialect of the context this build makes: GL 3.3 core on the desktop, WebGL 2 (GLES
/// 3.0) in the browser.
#ifdef __EMSCRIPTEN__
constexpr ShaderDialect CONTEXT_DIALECT = ShaderDialect::Es300;
#else
constexpr ShaderDialect CONTEXT_DIALECT = ShaderDialect::Desktop330;
#endif

/// Vertex attribute slots, shared by the programs and the vertex arrays that feed them.
constexpr GLuint POSITION_ATTRIBUTE = 0;
constexpr GLuint NORMAL_ATTRIBUTE = 1;
constexpr GLuint CORNER_ATTRIBUTE = 0;

/// Meshes in one colour under a soft directional light and a sky-to-ground ambient.
struct MeshProgram {
    GlObject program;
    GLint viewProjection = -1;  ///< mat4
    GLint model = -1;           ///< mat4, local to world
    GLint normalMatrix = -1;    ///< mat3, local normals to world
    GLint color = -1;           ///< vec4
};

/// A rect in drawable pixels (origin top left): its colour times its texture (a text's
/// bitmap with straight alpha, a drawing's raster, white for a filled rect) from
/// BuildQuadProgram, or its colour faded out at its rounded corners and soft edges, whole or
/// as an outline, from BuildShapeProgram. Each program leaves the uniforms it has no use for
/// at -1.
struct QuadProgram {
    GlObject program;
    GLint rect = -1;          ///< vec4: left, top, width, height
    GLint screen = -1;        ///< vec2: the drawable's size
    GLint color = -1;         ///< vec4
    GLint texture = -1;       ///< sampler2D, unit 0
    GLint angle = -1;         ///< float: radians the rect turns about its centre, clockwise
    GLint cornerRadius = -1;  ///< float: pixels; 0 for square corners
    GLint softness = -1;      ///< float: pixels over which the edge fades; 1 for a crisp one
    GLint outline = -1;       ///< float: pixels of the band drawn inside the edge; 0 fills
};

/// A vertical gradient over the whole drawable, drawn from the quad's corners.
struct BackdropProgram {
    GlObject program;
    GLint top = -1;     ///< vec4: the colour along the top edge
    GLint bottom = -1;  ///< vec4: the colour along the bottom edge
};

/// False with `error` set to one line from the GL's log.
bool BuildMeshProgram(ShaderDialect dialect, MeshProgram& out, std::string& error);
bool BuildQuadProgram(ShaderDialect dialect, QuadProgram& out, std::string& error);
bool BuildShapeProgram(ShaderDialect dialect, QuadProgram& out, std::string& error);
bool BuildBackdropProgram(ShaderDialect dialect, BackdropProgram& out, std::string& error);

}  // namespace engine
