/*
 * Holds the GLSL sources of the two programs and the code that builds them. A GlProgram compiles
 * both stages, links them and throws ShaderError with the driver's log if a step fails, so an
 * object that exists holds a linked program. LitProgram and ColorProgram each build one and then
 * look up its uniform locations once, for the drawing code to use. The attribute locations written
 * in the sources must agree with the constants in the header, since nothing checks one against the
 * other.
 */
#include "render/Shaders.h"

#include <vector>

namespace render {

namespace {

// The mat4 fills locations 4 to 7 and the mat3 8 to 10, which is why the instance colour starts at
// 11. The normal matrix arrives ready made for each instance, so the shader need not invert the
// model matrix. Colour and emission are flat because they are the same across an instance. The uv
// transform scales by xy, then shifts by zw.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 12) in vec3 aEmission;
layout(location = 13) in vec4 aUvTransform;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
    vUv = aUv * aUvTransform.xy + aUvTransform.zw;
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProjection * world;
}
)";

// Wrapped diffuse and a bright ambient keep shadowed sides pastel instead of dark.
const char* const kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
flat in vec4 vColor;
flat in vec3 vEmission;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uHazeColor;
uniform vec2 uHazeRange;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toCamera = normalize(uCameraPosition - vWorld);
    float wrapped = clamp((dot(n, -uLightDirection) + 0.35) / 1.35, 0.0, 1.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    // Powers by multiplication: a software rasteriser's pow() is an exp and a log per pixel.
    float edge = 1.0 - max(dot(n, toCamera), 0.0);
    float rim = edge * edge * edge * 0.18;
    vec3 halfway = normalize(toCamera - uLightDirection);
    float facing = max(dot(n, halfway), 0.0);
    float facing2 = facing * facing;
    float facing4 = facing2 * facing2;
    float facing8 = facing4 * facing4;
    float shine = facing8 * facing8 * facing8 * 0.18;
    vec3 albedo = uTextured ? vColor.rgb * texture(uTexture, vUv).rgb : vColor.rgb;
    vec3 lit = albedo * (ambient + uLightColor * wrapped * 0.58) + vec3(rim + shine) + vEmission;
    float haze = smoothstep(uHazeRange.x, uHazeRange.y, distance(uCameraPosition, vWorld));
    fragColor = vec4(mix(lit, uHazeColor, haze), vColor.a);
}
)";

}  // namespace

// Stands outside the anonymous namespace because the header declares it extern for other programs
// to link against. Its outputs vColor and vUv must keep their names and types, as a fragment stage
// finds them by name.
const char* const kColorVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

namespace {

// The uv square is mapped to -1..1, so r is 0 at the centre and 1 at the middle of each side; the
// corners lie beyond 1 and are discarded. Alpha is untouched up to r = 0.45 and falls smoothly to
// 0 at the rim. A shape with uv (0.5, 0.5) at every vertex has r = 0 throughout and keeps its full
// alpha.
const char* const kColorFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.45, 1.0, r)));
}
)";

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero and is 0 when there is no log; the extra byte keeps
    // the buffer non-empty, so data() is a valid empty string even then.
    std::vector<char> log(std::size_t(length) + 1, '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

// Returns a compiled shader that the caller must delete, or throws and leaves none behind.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it is read before the shader is deleted.
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw ShaderError(std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader is held as a bare id, so a failing fragment stage would leak it
        // without this.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program. Doing it before the link check covers both outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(id_, true);
        // A destructor does not run for an object whose constructor throws, so the program has to
        // be deleted here by hand.
        glDeleteProgram(id_);
        throw ShaderError("program link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

// The program member is declared first and so is built before the lookups that use it; moving it
// below the locations in the struct would query a program that does not exist yet. No uniform is
// given a value here.
LitProgram::LitProgram()
    : program(kLitVertex, kLitFragment),
      viewProjection(program.Uniform("uViewProjection")),
      lightDirection(program.Uniform("uLightDirection")),
      lightColor(program.Uniform("uLightColor")),
      skyAmbient(program.Uniform("uSkyAmbient")),
      groundAmbient(program.Uniform("uGroundAmbient")),
      cameraPosition(program.Uniform("uCameraPosition")),
      hazeColor(program.Uniform("uHazeColor")),
      hazeRange(program.Uniform("uHazeRange")),
      texture(program.Uniform("uTexture")),
      textured(program.Uniform("uTextured")) {}

ColorProgram::ColorProgram()
    : program(kColorVertexSource, kColorFragment),
      viewProjection(program.Uniform("uViewProjection")) {}

}  // namespace render
