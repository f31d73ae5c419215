#pragma once
// Which procedural mesh a renderer draws and its dimensions. Meshes are made by the renderer from
// this description, so game objects carry no vertex data; equal descriptions share one mesh.
// Shapes are centred on the object's origin; the axis of round shapes is local +y.

#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Mesh {
    enum class Kind { None, Box, RoundedBox, Sphere, Capsule, Cylinder, Cone, Torus, Plane, Quad, Custom };

    Kind kind = Kind::None;
    vec3 size{1, 1, 1};       // Box, RoundedBox: full extents. Plane: x by z. Quad: x by y, facing -z.
    float radius = 0.5f;      // Sphere, Capsule, Cylinder, Cone (base); Torus: centre of the ring to the tube
    float tubeRadius = 0.2f;  // Torus
    float height = 2.0f;      // Capsule (end to end), Cylinder, Cone
    float cornerRadius = 0.1f;  // RoundedBox
    int segments = 24;          // around round shapes
    std::string customId;       // Custom: a mesh known by this name; drawn as a stand-in figure

    static Mesh Box(vec3 size = {1, 1, 1});
    static Mesh RoundedBox(vec3 size, float cornerRadius);
    static Mesh Sphere(float radius = 0.5f);
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f);
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f);
    static Mesh Cone(float radius = 0.5f, float height = 1.0f);
    // A ring of `radius` (ring centre to tube centre) around local +y: the donut.
    static Mesh Torus(float radius = 0.5f, float tubeRadius = 0.2f);
    static Mesh Plane(float width = 10.0f, float depth = 10.0f);
    static Mesh Quad(float width = 1.0f, float height = 1.0f);
    static Mesh Custom(std::string id, vec3 size = {1, 1, 1});

    friend bool operator==(const Mesh&, const Mesh&) = default;
};

}  // namespace engine
