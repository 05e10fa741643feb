/*
 * Builds the renderer's GLSL programs from sources held as strings. A Build call passes a vertex
 * and a fragment body to LinkProgram, which has CompileShader put the dialect's header before
 * each, links the two and hands back the program. The Build call then looks up the uniforms by
 * name, so drawing code can set them by stored location. A failed compile or link returns false up
 * the chain, with the first line of the GL's log in `error`. A GL context must be current
 * throughout.
 */
#include "engine/backends/gl_shaders.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// GLSL wants #version ahead of everything but blanks and comments, so it stands apart from the
// bodies, and its closing newline ends the directive before the body begins.
const char* const DESKTOP_HEADER = "#version 330 core\n";
// ES fragment shaders have no default precision for floats: without the second line, the fragment
// bodies would not compile there.
const char* const ES_HEADER = "#version 300 es\nprecision highp float;\n";

// The locations must match POSITION_ATTRIBUTE and NORMAL_ATTRIBUTE. The normal leaves here at any
// length, since the fragment stage normalizes it after interpolation anyway.
const char* const MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// A warm key light from above the player's left shoulder, and a cool sky over a dim ground
// for the faces it misses: soft, with every side of a digit still readable.
const char* const MESH_FRAGMENT = R"(
in vec3 vNormal;
uniform vec4 uColor;
out vec4 fragColor;
const vec3 LIGHT_DIRECTION = vec3(-0.32, 0.87, 0.37);
const vec3 LIGHT_COLOR = vec3(0.62, 0.60, 0.57);
const vec3 SKY_COLOR = vec3(0.42, 0.44, 0.50);
const vec3 GROUND_COLOR = vec3(0.20, 0.20, 0.23);
void main() {
    vec3 normal = normalize(vNormal);
    float diffuse = max(dot(normal, normalize(LIGHT_DIRECTION)), 0.0);
    vec3 ambient = mix(GROUND_COLOR, SKY_COLOR, 0.5 + 0.5 * normal.y);
    vec3 light = ambient + LIGHT_COLOR * diffuse;
    fragColor = vec4(min(uColor.rgb * light, vec3(1.0)), uColor.a);
}
)";

// Corners run from (0, 0) at the top left to (1, 1). For rect (100, 50, 40, 20) turned by 90
// degrees, corner (1, 0) has offset (20, -10), which turns to (10, 20) and lands at (130, 80)
// instead of (140, 50). The last line flips y, because clip space runs up while pixels here run
// down.
const char* const QUAD_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec2 uScreen;
uniform float uAngle;
out vec2 vTexCoord;
void main() {
    // Turned about the rect's centre; y runs down, so a positive angle turns clockwise.
    vec2 halfSize = 0.5 * uRect.zw;
    vec2 offset = aCorner * uRect.zw - halfSize;
    float c = cos(uAngle);
    float s = sin(uAngle);
    vec2 pixel = uRect.xy + halfSize + vec2(c * offset.x - s * offset.y, s * offset.x + c * offset.y);
    vTexCoord = aCorner;
    gl_Position = vec4(pixel.x / uScreen.x * 2.0 - 1.0, 1.0 - pixel.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// A text's bitmap or a drawing's raster, tinted.
const char* const QUAD_FRAGMENT = R"(
in vec2 vTexCoord;
uniform vec4 uColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vTexCoord) * uColor;
}
)";

// A filled rect with rounded corners: the distance to its edge fades the last pixel, or a
// shadow's whole blur; an outline fades its inner edge the same way. Apart from the textured
// quads, since a software GL shades both sides of a branch for every pixel.
const char* const SHAPE_FRAGMENT = R"(
in vec2 vTexCoord;
uniform vec4 uRect;
uniform vec4 uColor;
uniform float uCornerRadius;
uniform float uSoftness;
uniform float uOutline;
out vec4 fragColor;
void main() {
    vec2 halfSize = 0.5 * uRect.zw;
    float radius = min(uCornerRadius, min(halfSize.x, halfSize.y));
    vec2 corner = abs(vTexCoord * uRect.zw - halfSize) - (halfSize - radius);
    float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
    float cover = clamp(0.5 - outside / max(uSoftness, 1.0), 0.0, 1.0);
    float band = uOutline > 0.0 ? clamp(outside + uOutline + 0.5, 0.0, 1.0) : 1.0;
    fragColor = vec4(uColor.rgb, uColor.a * cover * band);
}
)";

// A vertical gradient over the whole drawable: two triangles whose colours the GL blends
// between the top edge and the bottom one, the cheapest fill a software GL can shade.
const char* const BACKDROP_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 vColor;
void main() {
    vColor = mix(uTop, uBottom, aCorner.y);
    gl_Position = vec4(aCorner.x * 2.0 - 1.0, 1.0 - aCorner.y * 2.0, 0.0, 1.0);
}
)";

const char* const BACKDROP_FRAGMENT = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Cuts a log down to one line for an error message: "a\nb" gives "a".
std::string FirstLine(const std::vector<char>& log) {
    std::string text(log.begin(), log.end());
    size_t end = text.find_first_of("\n\r");
    // A log without a line break still ends in the null the GL wrote, which the loop below
    // removes; an empty log comes out as an empty string.
    if (end != std::string::npos) text.resize(end);
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

// Returns a shader the caller must delete, or 0 with `error` set and nothing left to delete.
GLuint CompileShader(GLenum stage, ShaderDialect dialect, const char* body, std::string& error) {
    const char* sources[] = {dialect == ShaderDialect::Es300 ? ES_HEADER : DESKTOP_HEADER, body};
    GLuint shader = glCreateShader(stage);
    // The GL joins the two strings into one source; null for the lengths means both end at their
    // null character.
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The GL reports length 0 when it has no log, so the buffer keeps at least one character,
    // zeroed, for FirstLine to read.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = FirstLine(log);
    glDeleteShader(shader);
    return 0;
}

// A failed compile leaves `program` as it was, while a failed link leaves it empty. The shaders
// are bare ids rather than GlObjects, so each way out has to delete them by hand.
bool LinkProgram(ShaderDialect dialect, const char* vertex, const char* fragment, GlObject& program,
                 std::string& error) {
    GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, dialect, vertex, error);
    if (!vertexShader) return false;
    GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, dialect, fragment, error);
    if (!fragmentShader) {
        glDeleteShader(vertexShader);
        return false;
    }
    program = GlObject(GlKind::Program);
    glAttachShader(program.Id(), vertexShader);
    glAttachShader(program.Id(), fragmentShader);
    glLinkProgram(program.Id());
    // Flagged for deletion now, the shaders go with the program.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    // Shaders that compile alone can still fail together, for instance when an `in` of the
    // fragment stage has no matching `out`.
    glGetProgramiv(program.Id(), GL_LINK_STATUS, &linked);
    if (linked) return true;
    GLint length = 0;
    glGetProgramiv(program.Id(), GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program.Id(), length, nullptr, log.data());
    error = FirstLine(log);
    // The log belongs to the program, so it is read before the program is let go.
    program = GlObject();
    return false;
}

}  // namespace

// Locations exist only once a program is linked, and a new link may change them, so they are read
// here and belong to this program alone.
bool BuildMeshProgram(ShaderDialect dialect, MeshProgram& out, std::string& error) {
    if (!LinkProgram(dialect, MESH_VERTEX, MESH_FRAGMENT, out.program, error)) return false;
    GLuint id = out.program.Id();
    out.viewProjection = glGetUniformLocation(id, "uViewProjection");
    out.model = glGetUniformLocation(id, "uModel");
    out.normalMatrix = glGetUniformLocation(id, "uNormalMatrix");
    out.color = glGetUniformLocation(id, "uColor");
    return true;
}

namespace {

// Both rect programs share the vertex stage and this lookup. A name the fragment stage lacks gives
// -1, and the GL silently ignores setting a uniform at -1, so one drawing path can serve either
// program.
bool BuildRectProgram(ShaderDialect dialect, const char* fragment, QuadProgram& out,
                      std::string& error) {
    if (!LinkProgram(dialect, QUAD_VERTEX, fragment, out.program, error)) return false;
    GLuint id = out.program.Id();
    out.rect = glGetUniformLocation(id, "uRect");
    out.screen = glGetUniformLocation(id, "uScreen");
    out.color = glGetUniformLocation(id, "uColor");
    out.texture = glGetUniformLocation(id, "uTexture");
    out.angle = glGetUniformLocation(id, "uAngle");
    out.cornerRadius = glGetUniformLocation(id, "uCornerRadius");
    out.softness = glGetUniformLocation(id, "uSoftness");
    out.outline = glGetUniformLocation(id, "uOutline");
    return true;
}

}  // namespace

// Nothing sets the sampler here: after linking, the GL starts it at 0, which is texture unit 0.
bool BuildQuadProgram(ShaderDialect dialect, QuadProgram& out, std::string& error) {
    return BuildRectProgram(dialect, QUAD_FRAGMENT, out, error);
}

// With softness 1, a pixel centre half a pixel inside the edge has `outside` -0.5 and full cover,
// and one on the edge gets half. An outline of 3 is full down to 2.5 pixels inside and gone at
// 3.5.
bool BuildShapeProgram(ShaderDialect dialect, QuadProgram& out, std::string& error) {
    return BuildRectProgram(dialect, SHAPE_FRAGMENT, out, error);
}

// Both colours are used in the vertex stage only: corners with y 0 take `top`, those with y 1 take
// `bottom`.
bool BuildBackdropProgram(ShaderDialect dialect, BackdropProgram& out, std::string& error) {
    if (!LinkProgram(dialect, BACKDROP_VERTEX, BACKDROP_FRAGMENT, out.program, error)) return false;
    out.top = glGetUniformLocation(out.program.Id(), "uTop");
    out.bottom = glGetUniformLocation(out.program.Id(), "uBottom");
    return true;
}

}  // namespace engine
