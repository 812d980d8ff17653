#include "platform/render/meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace canopy::render {
namespace {
using Mesh = std::vector<MeshVertex>;

void triangle(Mesh& out, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    n = len > 1e-9f ? n / len : Vec3(0, 1, 0);
    out.insert(out.end(), {{a, n}, {b, n}, {c, n}});
}

void quad(Mesh& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    out.insert(out.end(), {{a, n}, {b, n}, {c, n}, {a, n}, {c, n}, {d, n}});
}

Mesh box() {
    Mesh v;
    const float h = 0.5f;
    quad(v, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    quad(v, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    quad(v, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    quad(v, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    quad(v, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    quad(v, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    return v;
}

// The unit box, each face an n x n grid of quads.
Mesh panelBox(int n) {
    Mesh v;
    const std::array<Vec3, 6> normals{Vec3(0, 0, 1),  Vec3(0, 0, -1), Vec3(1, 0, 0),
                                      Vec3(-1, 0, 0), Vec3(0, 1, 0),  Vec3(0, -1, 0)};
    for (const Vec3& nrm : normals) {
        const Vec3 u = std::abs(nrm.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(Vec3(0, 1, 0), nrm);
        const Vec3 w = glm::cross(nrm, u);
        auto at = [&](int i, int j) {
            return nrm * 0.5f + u * (static_cast<float>(i) / static_cast<float>(n) - 0.5f) +
                   w * (static_cast<float>(j) / static_cast<float>(n) - 0.5f);
        };
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                quad(v, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), nrm);
    }
    return v;
}

Mesh plane() {
    Mesh v;
    quad(v, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1, 0});
    return v;
}

// A surface of revolution around y through the profile points (radius, height), smooth shaded
// along the profile unless a point repeats (a crease). Closed with a flat disc where a profile
// end has a radius above zero and `cap` says so.
struct ProfilePoint {
    float r, y;
};

Mesh lathe(const std::vector<ProfilePoint>& profile, int sides, bool capBottom, bool capTop) {
    Mesh v;
    const size_t n = profile.size();
    // Profile normals: perpendicular to the neighbouring segments, averaged.
    std::vector<Vec2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 acc(0);
        auto seg = [&](size_t a, size_t b) {
            const Vec2 d{profile[b].r - profile[a].r, profile[b].y - profile[a].y};
            const float len = glm::length(d);
            if (len > 1e-6f) acc += Vec2(d.y, -d.x) / len;
        };
        if (i > 0) seg(i - 1, i);
        if (i + 1 < n) seg(i, i + 1);
        normals[i] = glm::length(acc) > 1e-6f ? glm::normalize(acc) : Vec2(1, 0);
    }
    auto at = [&](size_t i, int side, MeshVertex& out) {
        const float a = 2 * kPi * static_cast<float>(side) / static_cast<float>(sides);
        const float s = std::sin(a), c = std::cos(a);
        out.position = {profile[i].r * s, profile[i].y, profile[i].r * c};
        out.normal = glm::normalize(Vec3(normals[i].x * s, normals[i].y, normals[i].x * c));
    };
    for (size_t i = 0; i + 1 < n; ++i)
        for (int side = 0; side < sides; ++side) {
            MeshVertex a, b, c, d;
            at(i, side, a);
            at(i, side + 1, b);
            at(i + 1, side + 1, c);
            at(i + 1, side, d);
            v.insert(v.end(), {a, b, c, a, c, d});
        }
    auto cap = [&](const ProfilePoint& p, float ny) {
        if (p.r <= 1e-4f) return;
        for (int side = 0; side < sides; ++side) {
            const float a0 = 2 * kPi * static_cast<float>(side) / static_cast<float>(sides);
            const float a1 = 2 * kPi * static_cast<float>(side + 1) / static_cast<float>(sides);
            const Vec3 n{0, ny, 0};
            v.insert(v.end(), {{{0, p.y, 0}, n},
                               {{p.r * std::sin(a0), p.y, p.r * std::cos(a0)}, n},
                               {{p.r * std::sin(a1), p.y, p.r * std::cos(a1)}, n}});
        }
    };
    if (capBottom) cap(profile.front(), -1);
    if (capTop) cap(profile.back(), 1);
    return v;
}

Mesh cylinder(int sides) {
    return lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, sides, true, true);
}

// A sphere of radius `r` in x and z and `ry` in y, its equator stretched apart by `gap` (a
// capsule's straight middle), shaded smooth.
Mesh roundBody(int rings, int sides, float r, float ry, float gap) {
    std::vector<ProfilePoint> p;
    for (int ring = 0; ring <= rings; ++ring) {
        const float lat = kPi * static_cast<float>(ring) / static_cast<float>(rings) - kPi / 2;
        const bool upper = ring * 2 > rings || (ring * 2 == rings && gap == 0);
        if (ring * 2 == rings && gap > 0) p.push_back({r, -gap / 2});
        p.push_back({std::cos(lat) * r, std::sin(lat) * ry + (upper ? gap / 2 : -gap / 2)});
    }
    return lathe(p, sides, false, false);
}

// The whole pot's outer profile over t = 0 (foot) to 1 (lip), as a radius of its unit piece.
float potRadius(float t) {
    return 0.40f + 0.08f * t + 0.02f * std::sin(t * kPi);
}

// Band k of three: the outer wall over its third of the height, fitted to -0.5..0.5, with the
// foot's underside closed and the lip rolled over into the inner wall, down to the soil.
Mesh potBand(int k) {
    // The wall's curve is gentle: two steps a band and sixteen sides read as round at the
    // size a pot takes on screen, and a room holds sixteen pots.
    const int steps = 2;
    std::vector<ProfilePoint> p;
    auto local = [k](float t) { return (t * 3.0f - static_cast<float>(k)) - 0.5f; };
    const float t0 = static_cast<float>(k) / 3.0f, t1 = static_cast<float>(k + 1) / 3.0f;
    if (k == 0) {
        p.push_back({0.0f, -0.5f});
        p.push_back({potRadius(0) - 0.03f, -0.5f});
        p.push_back({potRadius(0) - 0.03f, -0.5f});  // crease at the foot's edge
    }
    for (int i = 0; i <= steps; ++i) {
        const float t = t0 + (t1 - t0) * static_cast<float>(i) / steps;
        p.push_back({potRadius(t), local(t)});
    }
    if (k == 2) {
        // The rim: a rolled lip standing proud of the wall, then the inner wall going down.
        const float r = potRadius(1);
        p.back() = {r, 0.2f};
        p.push_back({r + 0.05f, 0.22f});
        p.push_back({r + 0.06f, 0.38f});
        p.push_back({r + 0.04f, 0.5f});
        p.push_back({r - 0.01f, 0.52f});
        p.push_back({r - 0.05f, 0.46f});
        p.push_back({r - 0.06f, -0.5f});
    }
    return lathe(p, 16, false, false);
}

Mesh soil() {
    Mesh v;
    const int rings = 3, sides = 12;
    auto h = [](float r, float a) {
        return 0.1f + 0.04f * (1 - r * r) + 0.012f * std::sin(a * 5 + r * 9) * r;
    };
    auto point = [&](int ring, int side) {
        const float r = 0.5f * static_cast<float>(ring) / rings;
        const float a = 2 * kPi * static_cast<float>(side) / sides;
        return Vec3(r * std::sin(a), h(r * 2, a), r * std::cos(a));
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int side = 0; side < sides; ++side) {
            const Vec3 a = point(ring, side), b = point(ring, side + 1),
                       c = point(ring + 1, side + 1), d = point(ring + 1, side);
            if (ring > 0) triangle(v, a, b, c);
            triangle(v, a, c, d);
        }
    return v;
}

Mesh stem() {
    return lathe({{0.5f, 0}, {0.42f, 0.5f}, {0.3f, 1}}, 6, false, true);
}

// One leaflet along `angle` in the xz plane: a lance with saw-teeth along both edges, arching
// down towards the tip. Few triangles: the leaves are the most repeated piece in the room.
void leaflet(Mesh& out, float angle, float length, float width, int n) {
    const Vec3 dir{std::sin(angle), 0, std::cos(angle)};
    const Vec3 side{dir.z, 0, -dir.x};
    auto halfWidth = [&](float s) { return width * std::sin(kPi * std::pow(s, 0.8f)) * 0.5f; };
    auto rib = [&](float s) {
        return dir * (0.06f + s * length) + Vec3(0, 0.03f - 0.18f * length * s * s, 0);
    };
    for (int i = 0; i < n; ++i) {
        const float s0 = static_cast<float>(i) / n, s1 = static_cast<float>(i + 1) / n;
        for (float sign : {-1.0f, 1.0f}) {
            // Each step ends on a tooth that points towards the tip; the notch is its start.
            const Vec3 notch = rib(s0) + side * (sign * halfWidth(s0) * 0.7f);
            const Vec3 tooth = rib(s1 - 0.05f / n) + side * (sign * halfWidth(s1 - 0.3f / n));
            triangle(out, rib(s0), rib(s1), tooth);
            triangle(out, rib(s0), tooth, notch);
        }
    }
}

// `teeth` saw-teeth along each edge of a leaflet.
Mesh leaf(int teeth) {
    Mesh v;
    // Seven leaflets fanning from the stalk's end, the middle one longest.
    const std::array<float, 7> spread{-1.3f, -0.85f, -0.42f, 0, 0.42f, 0.85f, 1.3f};
    const std::array<float, 7> length{0.45f, 0.7f, 0.88f, 0.94f, 0.88f, 0.7f, 0.45f};
    for (size_t i = 0; i < spread.size(); ++i) leaflet(v, spread[i], length[i], 0.2f, teeth);
    return v;
}

// Lumps on a spindle: a cola of calyxes, denser at the top.
Mesh bud(int rings, int sides) {
    Mesh v;
    const Mesh lump = roundBody(rings, sides, 0.5f, 0.5f, 0);
    const int count = 9;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / (count - 1);
        const float a = static_cast<float>(i) * 2.4f;
        const float spread = 0.28f * std::sin(kPi * (0.15f + 0.8f * t));
        const Vec3 centre{std::sin(a) * spread, 0.12f + 0.78f * t, std::cos(a) * spread};
        const float size = 0.42f * (0.7f + 0.3f * std::sin(kPi * t)) * (t > 0.9f ? 0.8f : 1.0f);
        for (const MeshVertex& m : lump)
            v.push_back({centre + m.position * Vec3(size, size * 1.2f, size), m.normal});
    }
    return v;
}

Mesh bottle(int sides) {
    return lathe({{0.0f, 0},
                  {0.46f, 0},
                  {0.5f, 0.05f},
                  {0.5f, 0.55f},
                  {0.44f, 0.68f},
                  {0.2f, 0.78f},
                  {0.16f, 0.9f},
                  {0.18f, 0.93f},
                  {0.18f, 1}},
                 sides, false, true);
}

Mesh stream() {
    std::vector<ProfilePoint> p;
    for (int i = 0; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6;
        p.push_back({0.5f * (1 - 0.45f * t) * (1 + 0.08f * std::sin(t * 19)), -t});
    }
    return lathe(p, 8, false, false);
}

Mesh limb(int sides, bool detailed) {
    if (!detailed)
        // Small on screen: the taper alone.
        return lathe({{0, 0.1f}, {0.5f, -0.02f}, {0.42f, -0.7f}, {0.2f, -1.0f}, {0, -1.02f}}, sides,
                     false, false);
    return lathe({{0, 0.1f},
                  {0.35f, 0.08f},
                  {0.5f, -0.02f},
                  {0.46f, -0.5f},
                  {0.38f, -0.92f},
                  {0.2f, -1.0f},
                  {0, -1.02f}},
                 sides, false, false);
}

Mesh torso(int sides, bool detailed) {
    // A lathed body squashed front to back afterwards: wider at the shoulders than the hips.
    Mesh v = !detailed ? lathe({{0.0f, -0.02f},
                                {0.43f, 0},
                                {0.42f, 0.55f},
                                {0.5f, 0.85f},
                                {0.3f, 1.02f},
                                {0.0f, 1.05f}},
                               sides, false, false)
                       : lathe({{0.0f, -0.02f},
                                {0.42f, 0},
                                {0.44f, 0.3f},
                                {0.42f, 0.55f},
                                {0.5f, 0.85f},
                                {0.4f, 0.98f},
                                {0.16f, 1.04f},
                                {0.0f, 1.05f}},
                               sides, false, false);
    for (MeshVertex& m : v) {
        m.position.z *= 0.62f;
        m.normal = glm::normalize(Vec3(m.normal.x, m.normal.y, m.normal.z / 0.62f));
    }
    return v;
}

Mesh head(int rings, int sides) {
    Mesh v = roundBody(rings, sides, 0.5f, 0.5f, 0);
    for (MeshVertex& m : v) {
        // Narrower at the jaw than at the crown.
        const float k = m.position.y < 0 ? 1.0f + 0.35f * m.position.y : 1.0f;
        m.position.x *= 0.88f * k;
        m.position.z *= 0.95f * (m.position.y < 0 ? 1.0f + 0.2f * m.position.y : 1.0f);
    }
    return v;
}

// A shell over the head, clipped below `lowFront` at the face and `lowBack` behind.
Mesh hair(float lowFront, float lowBack, float bulk, int rings, int sides) {
    Mesh v;
    auto point = [&](int ring, int side) {
        const float lat = kPi * 0.5f * static_cast<float>(ring) / rings;  // 0 top .. pi/2 equator
        const float lon = 2 * kPi * static_cast<float>(side) / sides;
        const float back = 0.5f - 0.5f * std::cos(lon);  // 0 at the face (+z), 1 behind
        const float low = lowFront + (lowBack - lowFront) * back;
        const float y = std::cos(lat) * 0.5f;
        const float r = std::sin(lat) * 0.5f * bulk;
        const Vec3 top{r * std::sin(lon) * 0.9f, y + 0.03f, r * std::cos(lon)};
        // Rings past the equator run straight down to the hair's lower edge.
        return Vec3(top.x, std::max(low, top.y - (ring == rings ? 0.0f : 0.0f)), top.z);
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int side = 0; side < sides; ++side) {
            const Vec3 a = point(ring, side), b = point(ring, side + 1),
                       c = point(ring + 1, side + 1), d = point(ring + 1, side);
            triangle(v, a, b, c);
            triangle(v, a, c, d);
        }
    // The back and sides hang down from the equator.
    for (int side = 0; side < sides; ++side) {
        const float lon0 = 2 * kPi * static_cast<float>(side) / sides;
        const float lon1 = 2 * kPi * static_cast<float>(side + 1) / sides;
        auto low = [&](float lon) {
            const float back = 0.5f - 0.5f * std::cos(lon);
            return lowFront + (lowBack - lowFront) * back;
        };
        const float r = 0.5f * bulk;
        const Vec3 a{r * std::sin(lon0) * 0.9f, 0.03f, r * std::cos(lon0)};
        const Vec3 b{r * std::sin(lon1) * 0.9f, 0.03f, r * std::cos(lon1)};
        const float y0 = std::min(0.03f, low(lon0)), y1 = std::min(0.03f, low(lon1));
        if (y0 >= 0.03f && y1 >= 0.03f) continue;
        triangle(v, a, b, Vec3(b.x, y1, b.z));
        triangle(v, a, Vec3(b.x, y1, b.z), Vec3(a.x, y0, a.z));
    }
    return v;
}

Mesh shade(int sides) {
    return lathe({{0.08f, 0}, {0.16f, -0.1f}, {0.35f, -0.6f}, {0.5f, -1.0f}}, sides, true, false);
}

Mesh fanBlades() {
    Mesh v;
    for (int b = 0; b < 3; ++b) {
        const float a = 2 * kPi * static_cast<float>(b) / 3;
        const Vec2 d{std::sin(a), std::cos(a)}, s{d.y, -d.x};
        auto p = [&](float along, float across) {
            const Vec2 q = d * along + s * across;
            return Vec3(q.x, q.y, across * 0.15f);
        };
        triangle(v, p(0.08f, -0.05f), p(0.5f, -0.12f), p(0.5f, 0.1f));
        triangle(v, p(0.08f, -0.05f), p(0.5f, 0.1f), p(0.08f, 0.05f));
    }
    const Mesh hub = roundBody(4, 8, 0.12f, 0.12f, 0);
    v.insert(v.end(), hub.begin(), hub.end());
    return v;
}

Mesh footprint() {
    Mesh v;
    // Two pads, each a flat fan: the heel and the wider sole, a gap for the arch between.
    auto pad = [&](float cx, float cz, float rx, float rz) {
        constexpr int kSides = 14;
        for (int i = 0; i < kSides; ++i) {
            const float a0 = 2 * kPi * static_cast<float>(i) / kSides;
            const float a1 = 2 * kPi * static_cast<float>(i + 1) / kSides;
            triangle(v, {cx, 0, cz}, {cx + rx * std::cos(a0), 0, cz + rz * std::sin(a0)},
                     {cx + rx * std::cos(a1), 0, cz + rz * std::sin(a1)});
        }
    };
    pad(0, 0.17f, 0.14f, 0.17f);
    pad(0.02f, 0.66f, 0.19f, 0.32f);
    return v;
}

struct Named {
    std::string_view name;
    Model model;
};
constexpr std::array<Named, 23> kNames{{{"box", Model::Box},
                                        {"cylinder", Model::Cylinder},
                                        {"sphere", Model::Sphere},
                                        {"capsule", Model::Capsule},
                                        {"plane", Model::Plane},
                                        {"panel-box", Model::PanelBox},
                                        {"pot-base", Model::PotBase},
                                        {"pot-mid", Model::PotMid},
                                        {"pot-rim", Model::PotRim},
                                        {"soil", Model::Soil},
                                        {"stem", Model::Stem},
                                        {"leaf", Model::Leaf},
                                        {"bud", Model::Bud},
                                        {"bottle", Model::Bottle},
                                        {"stream", Model::Stream},
                                        {"limb", Model::Limb},
                                        {"torso", Model::Torso},
                                        {"head", Model::Head},
                                        {"hair", Model::Hair},
                                        {"long-hair", Model::LongHair},
                                        {"shade", Model::Shade},
                                        {"fan-blades", Model::FanBlades},
                                        {"footprint", Model::Footprint}}};

}  // namespace

Model modelOf(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return Model::Box;
        case MeshKind::Cylinder:
            return Model::Cylinder;
        case MeshKind::Sphere:
            return Model::Sphere;
        case MeshKind::Capsule:
            return Model::Capsule;
        case MeshKind::Plane:
            return Model::Plane;
        case MeshKind::None:
            break;
    }
    return Model::Count;
}

Model modelNamed(std::string_view name) {
    for (const Named& n : kNames)
        if (n.name == name) return n.model;
    return Model::Count;
}

std::string_view modelName(Model model) {
    for (const Named& n : kNames)
        if (n.model == model) return n.name;
    return "none";
}

namespace {

// How finely each kind of piece is cut, for each cut: a round part keeps about one facet for
// every few pixels of its outline.
struct Detail {
    int roundRings, roundSides;  // spheres and capsules
    int headRings, headSides;
    int hairRings, hairSides;
    int sides;  // cylinders and shades
    int bottleSides, limbSides, torsoSides;
    bool limbDetailed, torsoDetailed;  // the whole profile, or the taper alone
    int leafTeeth, budRings, budSides;
};
constexpr std::array<Detail, kCutCount> kDetail{{
    {10, 16, 8, 14, 7, 14, 16, 14, 8, 12, true, true, 6, 3, 5},
    {6, 10, 6, 10, 5, 10, 10, 8, 8, 8, false, true, 3, 2, 5},
    {4, 6, 4, 6, 3, 6, 6, 6, 6, 6, false, false, 1, 2, 4},
}};

// The models with coarser cuts than their own: the round and lathed ones, leaves and buds. A
// figure's eyes, nose and hands are a few pixels across at any distance, and a customer across
// the shop is a head or two tall. A pot keeps its one cut: its bands meet edge to edge, and cuts
// chosen band by band would open seams between them.
bool hasCoarserCuts(Model model) {
    switch (model) {
        case Model::Cylinder:
        case Model::Sphere:
        case Model::Capsule:
        case Model::Leaf:
        case Model::Bud:
        case Model::Bottle:
        case Model::Limb:
        case Model::Torso:
        case Model::Head:
        case Model::Hair:
        case Model::LongHair:
        case Model::Shade:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::vector<MeshVertex> buildModel(Model model, Cut cut) {
    if (cut != Cut::Near && !hasCoarserCuts(model)) return {};
    const Detail& d = kDetail[static_cast<size_t>(cut)];
    switch (model) {
        case Model::Box:
            return box();
        case Model::Cylinder:
            return cylinder(d.sides);
        case Model::Sphere:
            return roundBody(d.roundRings, d.roundSides, 0.5f, 0.5f, 0);
        case Model::Capsule:
            // Half-spheres a quarter tall at both ends of a straight half.
            return roundBody(d.roundRings, d.roundSides, 0.5f, 0.25f, 0.5f);
        case Model::Plane:
            return plane();
        case Model::PotBase:
            return potBand(0);
        case Model::PotMid:
            return potBand(1);
        case Model::PotRim:
            return potBand(2);
        case Model::Soil:
            return soil();
        case Model::Stem:
            return stem();
        case Model::Leaf:
            return leaf(d.leafTeeth);
        case Model::Bud:
            return bud(d.budRings, d.budSides);
        case Model::Bottle:
            return bottle(d.bottleSides);
        case Model::Stream:
            return stream();
        case Model::Limb:
            return limb(d.limbSides, d.limbDetailed);
        case Model::Torso:
            return torso(d.torsoSides, d.torsoDetailed);
        case Model::Head:
            return head(d.headRings, d.headSides);
        case Model::Hair:
            return hair(0.12f, -0.12f, 1.1f, d.hairRings, d.hairSides);
        case Model::LongHair:
            return hair(0.1f, -0.75f, 1.14f, d.hairRings, d.hairSides);
        case Model::Shade:
            return shade(d.sides);
        case Model::FanBlades:
            return fanBlades();
        case Model::PanelBox:
            return panelBox(4);
        case Model::Footprint:
            return footprint();
        case Model::Count:
            break;
    }
    return {};
}

}  // namespace canopy::render
