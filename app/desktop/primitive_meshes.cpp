/*
 * Builds each primitive as a plain triangle list with no index buffer, so corners shared by
 * triangles are repeated. Box and plane are laid from flat quads, the cylinder from slices round
 * the y axis, and sphere and capsule from one routine that stacks bands of latitude. primitiveMesh
 * picks the builder and its fineness, and every call builds the vertices afresh.
 */
#include "desktop/primitive_meshes.h"

#include <cmath>

namespace canopy::desktop {
namespace {

constexpr float kPi = 3.14159265358979f;

// Splits the quad along a-c into abc and acd. The corners must come counter-clockwise as seen from
// the side `n` points to: the normal is taken as given, not worked out from them.
void quad(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    out.insert(out.end(), {{a, n}, {b, n}, {c, n}, {a, n}, {c, n}, {d, n}});
}

std::vector<MeshVertex> box() {
    std::vector<MeshVertex> v;
    const float h = 0.5f;
    quad(v, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    quad(v, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    quad(v, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    quad(v, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    quad(v, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    quad(v, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    return v;
}

std::vector<MeshVertex> plane() {
    std::vector<MeshVertex> v;
    quad(v, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1, 0});
    return v;
}

// Each slice adds a side quad and a wedge of either cap, 12 vertices in all, so 16 sides give 192.
// Rim points are repeated with cap normals, which keeps the edge sharp while the side shades
// round.
std::vector<MeshVertex> cylinder(int sides) {
    std::vector<MeshVertex> v;
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < sides; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        Vec3 p0{std::sin(a0) * r, 0, std::cos(a0) * r};
        Vec3 p1{std::sin(a1) * r, 0, std::cos(a1) * r};
        Vec3 n0 = glm::normalize(Vec3(p0.x, 0, p0.z));
        Vec3 n1 = glm::normalize(Vec3(p1.x, 0, p1.z));
        Vec3 b0 = p0 + Vec3(0, -h, 0), b1 = p1 + Vec3(0, -h, 0);
        Vec3 t0 = p0 + Vec3(0, h, 0), t1 = p1 + Vec3(0, h, 0);
        v.insert(v.end(), {{b0, n0}, {b1, n1}, {t1, n1}, {b0, n0}, {t1, n1}, {t0, n0}});
        v.insert(v.end(), {{Vec3(0, h, 0), {0, 1, 0}}, {t0, {0, 1, 0}}, {t1, {0, 1, 0}}});
        v.insert(v.end(), {{Vec3(0, -h, 0), {0, -1, 0}}, {b1, {0, -1, 0}}, {b0, {0, -1, 0}}});
    }
    return v;
}

// A sphere of radius `r` in x and z and `ry` in y, its equator stretched apart by `gap` (a
// capsule's straight middle), shaded smooth.
std::vector<MeshVertex> roundBody(int rings, int sides, float r, float ry, float gap) {
    // Neither radius may be zero, as the normals divide by both. At the poles one edge of each
    // quad shrinks to a point, so one of its two triangles has no area.
    std::vector<MeshVertex> v;
    // Bands below the equator sit gap/2 lower, bands above gap/2 higher.
    auto point = [&](int ring, int side, bool upper, MeshVertex& out) {
        float lat = kPi * static_cast<float>(ring) / static_cast<float>(rings) - kPi / 2;
        float lon = 2 * kPi * static_cast<float>(side) / static_cast<float>(sides);
        Vec3 unit{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
        out.position = {unit.x * r, unit.y * ry + (upper ? gap / 2 : -gap / 2), unit.z * r};
        // Dividing by the radii keeps normals square to a squashed surface: with r 0.5 and ry
        // 0.25, a unit direction of (0.71, 0.71) in x and y gives about (0.45, 0.89).
        out.normal = glm::normalize(Vec3(unit.x / r, unit.y / ry, unit.z / r));
    };
    auto band = [&](int ring0, bool upper0, int ring1, bool upper1) {
        for (int side = 0; side < sides; ++side) {
            MeshVertex a, b, c, d;
            point(ring0, side, upper0, a);
            point(ring0, side + 1, upper0, b);
            point(ring1, side + 1, upper1, c);
            point(ring1, side, upper1, d);
            v.insert(v.end(), {a, b, c, a, c, d});
        }
    };
    for (int ring = 0; ring < rings; ++ring) {
        // Both edges of a band move the same way, so the gap opens only at the equator. With 10
        // rings, bands 0 to 4 go down and 5 to 9 go up.
        const bool upper = ring * 2 >= rings;
        band(ring, upper, ring + 1, upper);
    }
    // Joins the two copies of the equator with a straight wall. `rings` must be even here, or
    // rings / 2 is not the equator.
    if (gap > 0) band(rings / 2, false, rings / 2, true);
    return v;
}

}  // namespace

std::vector<MeshVertex> primitiveMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return box();
        case MeshKind::Cylinder:
            return cylinder(16);
        case MeshKind::Sphere:
            return roundBody(10, 16, 0.5f, 0.5f, 0);
        case MeshKind::Capsule:
            // Half-spheres a quarter tall at both ends of a straight half.
            return roundBody(10, 16, 0.5f, 0.25f, 0.5f);
        case MeshKind::Plane:
            return plane();
        case MeshKind::None:
            break;
    }
    return {};
}

}  // namespace canopy::desktop
