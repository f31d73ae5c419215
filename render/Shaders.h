#pragma once
// The GL programs the scene is drawn with: a lit one for meshes and an unlit vertex-colour one
// for particles, ribbons and blob shadows. Made while a GL context is current.

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace render {

// A shader failed to compile or link; the message holds the driver's log.
class ShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A linked program; deleted with this object (the context must still be current).
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    // The location of uniform `name` (-1 when the driver optimised it away).
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

// Vertex layouts the programs read: attribute 0 is always the position.
inline constexpr GLuint kPositionAttribute = 0, kNormalAttribute = 1, kColorAttribute = 2, kUvAttribute = 3;
// Per-instance attributes of the lit program; the matrices take one location per column.
inline constexpr GLuint kInstanceModelAttribute = 4, kInstanceNormalAttribute = 8, kInstanceColorAttribute = 11,
                        kInstanceEmissionAttribute = 12, kInstanceUvAttribute = 13;

// Lit surfaces, drawn instanced (model, normal matrix, colour, emission and texture placement per
// instance; the texture on unit 0 when uTextured is set): a wrapped directional light, sky/ground ambient, a soft rim and distance haze.
struct LitProgram {
    LitProgram();
    GlProgram program;
    GLint viewProjection, lightDirection, lightColor, skyAmbient, groundAmbient, cameraPosition, hazeColor,
        hazeRange, texture, textured;
};

// The vertex stage shared by the unlit programs: position, colour and uv through one matrix.
extern const char* const kColorVertexSource;

// Unlit vertex colours; a uv square becomes a round blob fading at its rim (uv at the centre
// stays solid).
struct ColorProgram {
    ColorProgram();
    GlProgram program;
    GLint viewProjection;
};

}  // namespace render
