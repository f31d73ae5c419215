/*
 * Builds mesh descriptions, with no vertices: each factory starts from the defaults, sets the kind
 * and fills in the dimensions that kind uses. Fields a shape does not use keep their defaults, so
 * two calls with the same arguments compare equal.
 */
#include "engine/graphics/Mesh.h"

namespace engine {

Mesh Mesh::Box(vec3 s) {
    Mesh m;
    m.kind = Kind::Box;
    m.size = s;
    return m;
}

Mesh Mesh::RoundedBox(vec3 s, float corner) {
    Mesh m = Box(s);
    m.kind = Kind::RoundedBox;
    m.cornerRadius = corner;
    return m;
}

Mesh Mesh::Sphere(float r) {
    Mesh m;
    m.kind = Kind::Sphere;
    m.radius = r;
    return m;
}

Mesh Mesh::Capsule(float r, float h) {
    Mesh m;
    m.kind = Kind::Capsule;
    m.radius = r;
    m.height = h;
    return m;
}

Mesh Mesh::Cylinder(float r, float h) {
    // Capsule fills in the same radius and height fields, so only the kind has to change.
    Mesh m = Capsule(r, h);
    m.kind = Kind::Cylinder;
    return m;
}

Mesh Mesh::Cone(float r, float h) {
    Mesh m = Capsule(r, h);
    m.kind = Kind::Cone;
    return m;
}

Mesh Mesh::Torus(float r, float tube) {
    Mesh m;
    m.kind = Kind::Torus;
    m.radius = r;
    m.tubeRadius = tube;
    return m;
}

Mesh Mesh::Plane(float width, float depth) {
    Mesh m;
    m.kind = Kind::Plane;
    // A plane lies flat: width runs along x, depth along z, and the y extent is 0.
    m.size = {width, 0, depth};
    return m;
}

Mesh Mesh::Quad(float width, float h) {
    Mesh m;
    m.kind = Kind::Quad;
    m.size = {width, h, 0};
    return m;
}

Mesh Mesh::Custom(std::string id, vec3 s) {
    Mesh m;
    m.kind = Kind::Custom;
    m.customId = std::move(id);
    m.size = s;
    return m;
}

}  // namespace engine
