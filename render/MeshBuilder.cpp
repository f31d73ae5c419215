#include "render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace render {

using engine::Mesh;
using engine::vec3;

namespace {

constexpr float kPi = 3.14159265358979f;

std::uint32_t AddVertex(MeshData& d, vec3 position, vec3 normal, engine::vec2 uv = {0, 0}) {
    d.vertices.push_back({position, glm::normalize(normal), uv});
    return std::uint32_t(d.vertices.size() - 1);
}

// Adds the triangle wound outwards, judged by its vertices' normals; slivers (poles, apexes) are
// left out.
void AddTriangle(MeshData& d, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const vec3 pa = d.vertices[a].position, pb = d.vertices[b].position, pc = d.vertices[c].position;
    const vec3 n = glm::cross(pb - pa, pc - pa);
    if (glm::dot(n, n) < 1e-14f) return;
    const vec3 outward = d.vertices[a].normal + d.vertices[b].normal + d.vertices[c].normal;
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    d.indices.insert(d.indices.end(), {a, b, c});
}

// A flat polygon (convex, corners in order) with one normal.
void AddFlat(MeshData& d, std::initializer_list<vec3> corners, vec3 normal) {
    std::vector<std::uint32_t> ids;
    for (vec3 p : corners) ids.push_back(AddVertex(d, p, normal));
    for (std::size_t i = 1; i + 1 < ids.size(); ++i) AddTriangle(d, ids[0], ids[i], ids[i + 1]);
}

// A smooth surface from a grid of columns (around, first and last joined) by rows.
using SurfacePoint = std::function<MeshVertex(int column, int row)>;
void AddSurface(MeshData& d, int columns, int rows, const SurfacePoint& at) {
    const auto first = std::uint32_t(d.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            MeshVertex v = at(c % columns, r);
            // The seam's last column repeats the first one's position with u = 1.
            AddVertex(d, v.position, v.normal, {float(c) / float(columns), float(r) / float(rows)});
        }
    auto id = [&](int c, int r) { return first + std::uint32_t(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            AddTriangle(d, id(c, r), id(c + 1, r), id(c + 1, r + 1));
            AddTriangle(d, id(c, r), id(c + 1, r + 1), id(c, r + 1));
        }
}

// A disc facing +y (up) or -y at height y.
void AddDisc(MeshData& d, float radius, float y, bool up, int sides) {
    const vec3 normal(0, up ? 1.0f : -1.0f, 0);
    const std::uint32_t centre = AddVertex(d, {0, y, 0}, normal, {0.5f, 0.5f});
    const auto ring = std::uint32_t(d.vertices.size());
    for (int i = 0; i < sides; ++i) {
        float a = 2 * kPi * float(i) / float(sides);
        const float c = std::cos(a), s = std::sin(a);
        AddVertex(d, {radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int i = 0; i < sides; ++i)
        AddTriangle(d, centre, ring + std::uint32_t(i), ring + std::uint32_t((i + 1) % sides));
}

// A segment count for `detail`: each step down keeps about seven tenths of the full count, never
// fewer than `fewest`, so triangles halve at each step when both directions of a surface shrink.
int Fewer(int full, int fewest, Detail detail) {
    float kept = float(full);
    for (int step = 0; step < int(detail); ++step) kept *= 0.7f;
    return std::max(std::min(full, fewest), int(std::lround(kept)));
}

int Around(const Mesh& m, int lo, int hi, Detail detail) { return Fewer(std::clamp(m.segments / 2, lo, hi), 5, detail); }

vec3 RingDirection(int column, int columns) {
    float a = 2 * kPi * float(column) / float(columns);
    return {std::cos(a), 0, std::sin(a)};
}

// The six faces of a box of half extents `h`, each face spanning `e` of the half extents along
// its own plane (e = h for a plain box; less for a box with cut edges).
void AddBoxFaces(MeshData& d, vec3 h, vec3 e) {
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            vec3 n(0), p[4];
            n[axis] = s;
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                p[i][axis] = s * h[axis];
                p[i][u] = su[i] * e[u];
                p[i][v] = sv[i] * e[v];
            }
            AddFlat(d, {p[0], p[1], p[2], p[3]}, n);
        }
}

// Texture coordinates for a flat-sided shape: each vertex takes its place on the bounds' face it
// looks towards, upright (v along y) on the sides and along z on top and bottom.
void ProjectUvs(MeshData& d) {
    d.ComputeBounds();
    const vec3 extent = glm::max(d.boundsMax - d.boundsMin, vec3(1e-6f));
    for (MeshVertex& v : d.vertices) {
        const vec3 n = glm::abs(v.normal);
        const int facing = n.x >= n.y && n.x >= n.z ? 0 : n.y >= n.z ? 1 : 2;
        const int uAxis = facing == 0 ? 2 : 0, vAxis = facing == 1 ? 2 : 1;
        const vec3 t = (v.position - d.boundsMin) / extent;
        v.uv = {t[uAxis], t[vAxis]};
    }
}

MeshData BuildBox(vec3 size) {
    MeshData d;
    AddBoxFaces(d, size * 0.5f, size * 0.5f);
    ProjectUvs(d);
    return d;
}

// A box with its edges and corners cut off by `cornerRadius`: a low-poly stand-in for rounding
// that still catches the light along its edges.
MeshData BuildRoundedBox(vec3 size, float cornerRadius) {
    const vec3 h = size * 0.5f;
    const float r = std::clamp(cornerRadius, 0.0f, std::min({h.x, h.y, h.z}) * 0.99f);
    if (r <= 0) return BuildBox(size);
    const vec3 e = h - vec3(r);
    MeshData d;
    AddBoxFaces(d, h, e);
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        for (float si : {-1.0f, 1.0f})
            for (float sj : {-1.0f, 1.0f}) {
                vec3 a(0), b(0), n(0);
                a[i] = si * h[i], a[j] = sj * e[j];
                b[i] = si * e[i], b[j] = sj * h[j];
                n[i] = si, n[j] = sj;
                vec3 a0 = a, a1 = a, b0 = b, b1 = b;
                a0[k] = b0[k] = -e[k];
                a1[k] = b1[k] = e[k];
                AddFlat(d, {a0, b0, b1, a1}, n);
            }
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const vec3 s(sx, sy, sz);
                AddFlat(d, {s * vec3(h.x, e.y, e.z), s * vec3(e.x, h.y, e.z), s * vec3(e.x, e.y, h.z)}, s);
            }
    ProjectUvs(d);
    return d;
}

// Latitude rows of a sphere split at the equator, the halves `gap` apart: a sphere when gap is
// 0, a capsule otherwise.
MeshData BuildRoundedColumn(float radius, float gap, int columns, int rowsPerHalf) {
    MeshData d;
    std::vector<std::pair<float, float>> rows;  // latitude, y offset
    for (int i = 0; i <= rowsPerHalf; ++i) rows.push_back({-kPi / 2 + kPi / 2 * float(i) / float(rowsPerHalf), -gap / 2});
    for (int i = gap > 0 ? 0 : 1; i <= rowsPerHalf; ++i) rows.push_back({kPi / 2 * float(i) / float(rowsPerHalf), gap / 2});
    AddSurface(d, columns, int(rows.size()) - 1, [&](int c, int r) {
        const auto [lat, offset] = rows[std::size_t(r)];
        const vec3 n = RingDirection(c, columns) * std::cos(lat) + vec3(0, std::sin(lat), 0);
        return MeshVertex{n * radius + vec3(0, offset, 0), n};
    });
    return d;
}

MeshData BuildSphere(const Mesh& m, Detail detail) {
    return BuildRoundedColumn(m.radius, 0, Around(m, 8, 14, detail), Fewer(4, 2, detail));
}

MeshData BuildCapsule(const Mesh& m, Detail detail) {
    return BuildRoundedColumn(m.radius, std::max(0.0f, m.height - 2 * m.radius), Around(m, 8, 12, detail),
                              Fewer(3, 2, detail));
}

MeshData BuildCylinder(const Mesh& m, Detail detail) {
    MeshData d;
    const int sides = Around(m, 6, 14, detail);
    const float h = m.height / 2;
    AddSurface(d, sides, 1, [&](int c, int r) {
        const vec3 n = RingDirection(c, sides);
        return MeshVertex{n * m.radius + vec3(0, r == 0 ? -h : h, 0), n};
    });
    AddDisc(d, m.radius, h, true, sides);
    AddDisc(d, m.radius, -h, false, sides);
    return d;
}

MeshData BuildCone(const Mesh& m, Detail detail) {
    MeshData d;
    const int sides = Around(m, 6, 14, detail);
    const float h = m.height / 2;
    const float slope = m.height > 0 ? m.radius / m.height : 0;
    AddSurface(d, sides, 1, [&](int c, int r) {
        const vec3 ring = RingDirection(c, sides);
        const vec3 n = glm::normalize(ring + vec3(0, slope, 0));
        return MeshVertex{r == 0 ? ring * m.radius - vec3(0, h, 0) : vec3(0, h, 0), n};
    });
    AddDisc(d, m.radius, -h, false, sides);
    return d;
}

MeshData BuildTorus(const Mesh& m, Detail detail) {
    MeshData d;
    // At most fourteen cuts round the ring: a donut near the camera still reads round (twelve
    // shows its corners), and a long chain draws four tori per donut. The tube keeps its eight
    // at full detail.
    const int around = Fewer(std::clamp(m.segments * 2 / 3, 8, 14), 6, detail);
    const int tube = Fewer(8, 3, detail);
    // The tube's cut starts at the outer equator, so a coarse cut keeps the donut's full width.
    // Where a corner can sit at 45 degrees (where a glaze's tube rises above its ring's) with the
    // first corner at most 15 degrees off the equator, the cut turns to put it there: a glaze cut
    // as coarsely as its ring then still shows on top of it instead of sinking inside.
    const float step = 2 * kPi / float(tube);
    const float toCorner = kPi / 4 - step * std::round(kPi / 4 / step);
    const float phase = std::abs(toCorner) <= kPi / 12 + 1e-4f ? toCorner : 0.0f;
    AddSurface(d, around, tube, [&](int c, int r) {
        const vec3 ring = RingDirection(c, around);
        const float a = phase + step * float(r % tube);
        const vec3 n = ring * std::cos(a) + vec3(0, std::sin(a), 0);
        return MeshVertex{ring * m.radius + n * m.tubeRadius, n};
    });
    return d;
}

MeshData BuildPlane(float width, float depth, vec3 normal) {
    MeshData d;
    const float w = width / 2, h = depth / 2;
    if (normal.y != 0)
        AddFlat(d, {{-w, 0, -h}, {w, 0, -h}, {w, 0, h}, {-w, 0, h}}, normal);
    else
        AddFlat(d, {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}}, normal);
    ProjectUvs(d);
    d.doubleSided = true;
    return d;
}

glm::mat4 Placed(vec3 position, vec3 scale = vec3(1)) {
    return glm::scale(glm::translate(glm::mat4(1), position), scale);
}

// Custom meshes have no data of their own yet: whatever the id, a standing figure (body and
// head) fills the described size, so the object shows where it stands and how big it is.
MeshData BuildStandIn(Detail detail) {
    MeshData d;
    d.Append(BuildCapsule(Mesh::Capsule(0.3f, 0.7f), detail), Placed({0, -0.15f, 0}));
    d.Append(BuildSphere(Mesh::Sphere(0.2f), detail), Placed({0, 0.3f, 0}));
    return d;
}

MeshData BuildCustom(const Mesh& m, Detail detail) {
    const MeshData unit = BuildStandIn(detail);
    MeshData d;
    d.Append(unit, glm::scale(glm::mat4(1), m.size));
    return d;
}

MeshData BuildShape(const Mesh& m, Detail detail) {
    switch (m.kind) {
        case Mesh::Kind::None: return {};
        case Mesh::Kind::Box: return BuildBox(m.size);
        case Mesh::Kind::RoundedBox: return BuildRoundedBox(m.size, m.cornerRadius);
        case Mesh::Kind::Sphere: return BuildSphere(m, detail);
        case Mesh::Kind::Capsule: return BuildCapsule(m, detail);
        case Mesh::Kind::Cylinder: return BuildCylinder(m, detail);
        case Mesh::Kind::Cone: return BuildCone(m, detail);
        case Mesh::Kind::Torus: return BuildTorus(m, detail);
        case Mesh::Kind::Plane: return BuildPlane(m.size.x, m.size.z, {0, 1, 0});
        case Mesh::Kind::Quad: return BuildPlane(m.size.x, m.size.y, {0, 0, -1});
        case Mesh::Kind::Custom: return BuildCustom(m, detail);
    }
    return {};
}

// Whether `mesh` comes out the same at every detail, so one copy serves them all (and the
// renderer draws them in one batch).
bool SameAtEveryDetail(const Mesh& mesh) {
    switch (mesh.kind) {
        case Mesh::Kind::None:
        case Mesh::Kind::Box:
        case Mesh::Kind::RoundedBox:
        case Mesh::Kind::Plane:
        case Mesh::Kind::Quad: return true;
        default: return false;
    }
}

}  // namespace

void MeshData::Append(const MeshData& other, const glm::mat4& transform) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the winding inside out; swapping two corners turns it back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    const auto base = std::uint32_t(vertices.size());
    for (const MeshVertex& v : other.vertices)
        vertices.push_back({vec3(transform * glm::vec4(v.position, 1)), glm::normalize(normalMatrix * v.normal), v.uv});
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        std::uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
    doubleSided = doubleSided || other.doubleSided;
}

void MeshData::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = vec3(0);
        return;
    }
    boundsMin = boundsMax = vertices.front().position;
    for (const MeshVertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

Detail DetailForPixels(float pixelRadius) {
    // Below these sizes the facets of the coarser cut are a pixel or two apart and do not show.
    if (pixelRadius >= 60) return Detail::Full;
    if (pixelRadius >= 25) return Detail::Reduced;
    if (pixelRadius >= 12) return Detail::Low;
    return Detail::Tiny;
}

MeshData MeshBuilder::Build(const Mesh& mesh, Detail detail) {
    MeshData d = BuildShape(mesh, detail);
    d.ComputeBounds();
    return d;
}

const MeshData& MeshBuilder::Get(const Mesh& mesh, Detail detail) {
    const Key key{mesh, SameAtEveryDetail(mesh) ? Detail::Full : detail};
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, Build(mesh, detail)).first;
    return it->second;
}

std::size_t MeshBuilder::KeyHash::operator()(const Key& key) const {
    const Mesh& m = key.mesh;
    std::size_t h = std::hash<int>()(int(m.kind) * 8 + int(key.detail));
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    for (float f : {m.size.x, m.size.y, m.size.z, m.radius, m.tubeRadius, m.height, m.cornerRadius})
        mix(std::hash<float>()(f));
    mix(std::hash<int>()(m.segments));
    mix(std::hash<std::string>()(m.customId));
    return h;
}

}  // namespace render
