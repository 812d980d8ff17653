// make-sprites: draws the game's UI pictures as PNG files into content/sprites/.
//
//     make-sprites [--content DIR]
//     make-sprites --promo-sample DIR
//
// Every sprite name the content files use (strings such as "ui/cash", "bud/BlueDream") that this
// tool knows how to draw becomes <content>/sprites/<name>.png; the strains' colours and names
// come from the content too. Panels, buttons and bars are left out on purpose: the client draws
// them as rounded shapes in their tint, which stretches to any size. Shapes are signed distance
// functions, so every edge is smooth at any pixel size.
//
// --promo-sample draws the banners of the sample cross-promotion document the tests serve
// (tests/ads/sample/) into DIR instead.
#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Kept as float so the trigonometry below stays in single precision, like the coordinates.
constexpr float kPi = 3.14159265358979f;

// Serves both as a point and as an offset. In shapes the unit is the longer side of the picture,
// with y growing downwards, so "up" is a negative y.
struct V2 {
    float x = 0, y = 0;
};
V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
V2 operator*(V2 a, float k) {
    return {a.x * k, a.y * k};
}
float dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
float len(V2 a) {
    return std::sqrt(dot(a, a));
}

// Channels run 0..1 and the colour is not multiplied by its alpha. The default alpha of 1 makes a
// colour opaque when it is given by three channels.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
// Reads "#RRGGBB" or "#RRGGBBAA"; the '#' may be left out. "#FF8000" gives r = 1, g = 128/255 =
// 0.50, b = 0 and alpha 1. A pair with no readable hex digit makes std::stoi throw, and nothing
// here catches that.
Rgba hex(const std::string& h) {
    // A pair that runs past the end of the string counts as full strength, so "#4A" gives r =
    // 74/255 with g and b at 1.
    auto part = [&](std::size_t at) {
        return at + 2 <= h.size()
                   ? static_cast<float>(std::stoi(h.substr(at, 2), nullptr, 16)) / 255
                   : 1.0f;
    };
    const std::size_t o = !h.empty() && h[0] == '#' ? 1 : 0;
    // Alpha is taken from the text only when all eight digits are there; otherwise the colour is
    // opaque.
    return {part(o), part(o + 2), part(o + 4), h.size() >= o + 8 ? part(o + 6) : 1.0f};
}
// For k = 1.3 each channel goes 30 % of the way to white; for k = 0.45 it keeps 45 % of its value.
// The two branches agree at k = 1, and k = 2 is already white, so larger values overshoot. Alpha
// is left alone.
Rgba shade(Rgba c, float k) {  // k > 1 lighter (towards white), k < 1 darker
    if (k >= 1) {
        const float t = k - 1;
        return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
    }
    return {c.r * k, c.g * k, c.b * k, c.a};
}
Rgba withAlpha(Rgba c, float a) {
    c.a = a;
    return c;
}
const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk{0.13f, 0.12f, 0.11f, 1};

// A signed distance in unit space (0..1 across the picture, y down): negative inside.
using Sdf = std::function<float(V2)>;
using Paint = std::function<Rgba(V2)>;

// Distance to the centre less the radius: exact both inside and outside, so growing it or taking a
// ring of it gives true widths.
Sdf circle(V2 c, float r) {
    return [=](V2 p) { return len(p - c) - r; };
}
// An approximation: the point is scaled to a unit circle and the result scaled back by the shorter
// radius. It is exact along the short axis but too small along the long one. With radii 0.1 and
// 0.2, growing by 0.02 moves the long tips out by 0.04. Both radii must be above zero because they
// are divisors.
Sdf ellipse(V2 c, V2 r) {
    return [=](V2 p) {
        const V2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
        return (len(q) - 1) * std::min(r.x, r.y);
    };
}
// `half` is half the full size, rounding included: `radius` bends the corners inwards and leaves
// the outer size as it is. Keep it no larger than the smaller half-size, or the straight sides
// vanish.
Sdf box(V2 c, V2 half, float radius = 0) {
    return [=](V2 p) {
        // Measures from a core rectangle that is smaller by `radius` on each side; taking the
        // radius off again at the end gives the rounded corners.
        const V2 d{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
        const V2 out{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
        // The first term is the distance outside the core, the second the depth inside it. At the
        // centre of a box with half-size {0.3, 0.4} and radius 0.05, d is {-0.25, -0.35}, so the
        // result is -0.25 - 0.05 = -0.3, the distance to the nearest side.
        return len(out) + std::min(std::max(d.x, d.y), 0.0f) - radius;
    };
}
// A line with round ends: the points within `r` of the stretch from a to b.
Sdf segment(V2 a, V2 b, float r) {
    return [=](V2 p) {
        const V2 pa = p - a, ba = b - a;
        // The share of the way from a to b that lies nearest to p, held to 0..1 so the ends stay
        // round. The tiny floor avoids dividing by zero when a equals b; the shape is then a
        // circle.
        const float h = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-9f), 0.0f, 1.0f);
        return len(pa - ba * h) - r;
    };
}
// Keeps the squared distance to the nearest edge and finds inside or outside by counting edge
// crossings, so concave outlines work and the points may run either way round. It needs at least
// one point, and two neighbouring points must not coincide, since the edge length is a divisor.
Sdf polygon(std::vector<V2> v) {
    return [v = std::move(v)](V2 p) {
        float d = dot(p - v[0], p - v[0]);
        float s = 1;
        // j trails i by one, so the first edge handled is the closing one, from the last point
        // back to the first.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const V2 e = v[j] - v[i], w = p - v[i];
            const V2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
            d = std::min(d, dot(b, b));
            // One comparison includes equality and the other does not, so a corner level with p
            // counts for just one of its two edges. Counting it twice would flip the sign along
            // that whole row.
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        // The root is taken once, after the loop, because comparing squared distances picks the
        // same edge.
        return s * std::sqrt(d);
    };
}
// Walks round the centre, switching between the outer and inner radius. The default turn of minus
// a quarter circle puts the first tip straight up, as y points down. Five points make ten corners,
// 36 degrees apart.
Sdf star(V2 c, float outer, float inner, int points, float turn = -kPi / 2) {
    std::vector<V2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = turn + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 ? inner : outer;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return polygon(std::move(v));
}
// The nearer of two shapes wins. Outside both, the result is as exact as its inputs, so one
// outline can be grown round a whole union without seams where the parts meet.
Sdf unite(Sdf a, Sdf b) {
    return [=](V2 p) { return std::min(a(p), b(p)); };
}
// Keeps what is in `a` but not in `b`, so the order of the arguments matters. The hole is empty,
// and whatever was painted earlier shows through it.
Sdf cut(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), -b(p)); };
}
// Near a corner made by the overlap, the value outside can be less than the true distance, so grow
// leaves such a corner pointed where it would round a polygon's.
Sdf intersect(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), b(p)); };
}
// Lowering the distance by `w` moves the edge outwards by that much, in unit space, and rounds
// outer corners. A negative width would shrink the shape.
Sdf grow(Sdf a, float w) {
    return [=](V2 p) { return a(p) - w; };
}
// A band centred on the edge of `a`, `w` wide in total. For a circle of radius 0.3 and a width of
// 0.035 it runs from 0.2825 to 0.3175, so it also reaches outside the shape.
Sdf ring(Sdf a, float w) {
    return [=](V2 p) { return std::fabs(a(p)) - w / 2; };
}
// The sample point moves the opposite way, which makes the shape itself move by `by`.
Sdf moved(Sdf a, V2 by) {
    return [=](V2 p) { return a(p - by); };
}
// Turns clockwise on screen for positive degrees, about `c`. As with moved, the sample point is
// turned backwards, hence the minus signs. Parts that belong together must be given the same
// centre as well as the same angle.
Sdf rotated(Sdf a, V2 c, float degrees) {
    // Worked out once, when the shape is built; the returned function runs for each pixel.
    const float s = std::sin(-degrees * kPi / 180), k = std::cos(-degrees * kPi / 180);
    return [=](V2 p) {
        const V2 d = p - c;
        return a({c.x + d.x * k - d.y * s, c.y + d.x * s + d.y * k});
    };
}
Paint flat(Rgba c) {
    return [=](V2) { return c; };
}
// Lighter at the top, darker at the bottom: reads as a lit, rounded surface.
Paint lit(Rgba c, float top = 0.0f, float bottom = 1.0f) {
    // `top` and `bottom` are heights in the picture, so they should match the shape being painted;
    // otherwise just a slice of the gradient lands on it.
    return [=](V2 p) {
        const float t = std::clamp((p.y - top) / std::max(bottom - top, 1e-3f), 0.0f, 1.0f);
        // Brightness goes from 1.2 at the top to 1.0 at 40 % of the height, then down to 0.75 at
        // the bottom. Both halves give 1.0 where they meet, so no line shows there.
        return t < 0.4f ? shade(c, 1.0f + 0.2f * (1 - t / 0.4f))
                        : shade(c, 1.0f - 0.25f * (t - 0.4f) / 0.6f);
    };
}

// A picture built up in layers: it starts out transparent, each fill is blended over what is
// there, and save writes the result. What is drawn later covers what was drawn earlier, so the
// order of calls in the picture functions is part of each picture.
class Canvas {
  public:
    // The start colour spells out alpha 0 because a default Rgba would be opaque black.
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, Rgba{0, 0, 0, 0}) {}

    // Paints the inside of `shape`; `soft` widens the edge (in pixels) for shadows and glows.
    void fill(const Sdf& shape, const Paint& paint, float soft = 1.0f) {
        // Both axes are divided by the longer side, so circles stay round on any picture. On a 192
        // x 52 picture x runs to 1 but y just to 52/192 = 0.27.
        const float unit = static_cast<float>(std::max(w_, h_));
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // Half a pixel is added to sample at pixel centres, which keeps symmetrical shapes
                // symmetrical.
                const V2 p{(static_cast<float>(x) + 0.5f) / unit,
                           (static_cast<float>(y) + 0.5f) / unit};
                // Back to pixels, so the width of the soft edge does not depend on the size of the
                // picture.
                const float d = shape(p) * unit;
                // With soft = 1 a pixel is fully covered from half a pixel inside the edge, half
                // covered on it and empty from half a pixel outside. With soft = 5 that ramp
                // reaches 2.5 pixels to either side. `soft` must not be zero, as it is a divisor.
                const float cover = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
                // Leaves before the paint function is called, so paints run just for pixels the
                // shape touches.
                if (cover <= 0) continue;
                Rgba c = paint(p);
                blend(px_[static_cast<std::size_t>(y) * w_ + x], c, c.a * cover);
            }
    }
    void fill(const Sdf& shape, Rgba c, float soft = 1.0f) { fill(shape, flat(c), soft); }
    // An outline of `width` round the shape, then the shape: a sticker-like icon.
    void outlined(const Sdf& shape, const Paint& paint, Rgba line, float width) {
        // The line goes down first as a larger solid shape and the paint covers its middle. The
        // visible line therefore lies wholly outside `shape`, and a see-through paint would let
        // the line colour show.
        fill(grow(shape, width), line);
        fill(shape, paint);
    }
    // Call this before painting the shape itself, or the shadow darkens it. The shadow is the
    // shape grown a little, shifted down by `drop` and blurred over five pixels, so it looks
    // relatively wider on a small picture.
    void shadow(const Sdf& shape, float drop = 0.025f, float alpha = 0.3f) {
        fill(moved(grow(shape, 0.01f), {0, drop}), Rgba{0, 0, 0, alpha}, 5.0f);
    }
    // Straight alpha over straight alpha.
    static void blend(Rgba& dst, Rgba src, float a) {
        // The strength comes from `a` alone; src.a is ignored, so callers pass it in themselves.
        // White at 0.5 over black at 0.5 gives alpha 0.5 + 0.5 * 0.5 = 0.75 and a channel value of
        // 0.5 / 0.75 = 0.67.
        const float out = a + dst.a * (1 - a);
        // Two fully transparent colours have no colour to work out, and the lines below would
        // divide by zero.
        if (out <= 0) return;
        dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / out;
        dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / out;
        dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / out;
        dst.a = out;
    }
    // Returns false when the PNG cannot be written; a folder that cannot be created throws
    // instead.
    bool save(const fs::path& file) const {
        std::vector<unsigned char> bytes(px_.size() * 4);
        auto byte = [](float v) {
            // Clamped before rounding, since a value outside 0..1 would wrap round in a byte. 0.5
            // becomes 128.
            return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        for (std::size_t i = 0; i < px_.size(); ++i) {
            const bool none = px_[i].a <= 0;
            bytes[i * 4 + 0] = none ? 0 : byte(px_[i].r);
            bytes[i * 4 + 1] = none ? 0 : byte(px_[i].g);
            bytes[i * 4 + 2] = none ? 0 : byte(px_[i].b);
            bytes[i * 4 + 3] = byte(px_[i].a);
        }
        // Sprite names contain a slash, so "ui/cash.png" needs its "ui" folder first. A folder
        // that already exists is fine.
        fs::create_directories(file.parent_path());
        return stbi_write_png(file.string().c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
    }
    int width() const { return w_; }
    int height() const { return h_; }
    // Direct access for code that copies pixel by pixel: rows from the top, the pixel (x, y) at y
    // * width + x. Writers should go through blend to keep alpha right.
    std::vector<Rgba>& pixels() { return px_; }

  private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// ---- Pictures ---------------------------------------------------------------------------------

void leaf(Canvas& c, V2 base, float size, Rgba colour, bool outline = true) {
    // Seven pointed leaflets fanned from the stem, the middle one longest.
    const float lengths[7] = {0.42f, 0.62f, 0.85f, 1.0f, 0.85f, 0.62f, 0.42f};
    // Degrees from straight up, paired by position with the lengths above, so both lists must
    // change together.
    const float angles[7] = {-100, -62, -30, 0, 30, 62, 100};
    Sdf all = segment(base, base + V2{0, size * 0.35f}, size * 0.035f);
    for (int i = 0; i < 7; ++i) {
        const float l = lengths[i] * size;
        // Each leaflet is first built upright, from the base to a height of l, and turned into
        // place afterwards.
        Sdf blade = ellipse({base.x, base.y - l * 0.5f}, {l * 0.13f, l * 0.5f});
        // The kite sharpens the ellipse's ends. At 45 % of the height the kite is 0.2 l to a side
        // and the ellipse's 0.13 l decides the width; at 90 % the ellipse still allows 0.078 l but
        // the kite just 0.042 l, which makes the tip pointed.
        blade = intersect(blade, polygon({{base.x, base.y - l * 1.02f},
                                          {base.x + l * 0.2f, base.y - l * 0.45f},
                                          {base.x, base.y + 0.01f},
                                          {base.x - l * 0.2f, base.y - l * 0.45f}}));
        all = unite(all, rotated(blade, base, angles[i]));
    }
    // Grown from the union, so no dark lines run between the leaflets. The width does not follow
    // `size`, so small leaves have a relatively heavier outline.
    if (outline) c.fill(grow(all, 0.022f), shade(colour, 0.45f));
    c.fill(all, lit(colour, base.y - size, base.y + size * 0.3f));
    // The veins reach 80 % of each leaflet and use the same lengths, angles and turning point, so
    // they stay centred when those tables change.
    for (int i = 0; i < 7; ++i)
        c.fill(rotated(segment(base, {base.x, base.y - lengths[i] * size * 0.8f}, 0.004f), base,
                       angles[i]),
               withAlpha(shade(colour, 0.55f), 0.7f));
}

void bud(Canvas& c, Rgba colour) {
    // A nugget of overlapping lobes with a few orange hairs and frosted dots.
    const V2 lobes[] = {{0.5f, 0.34f}, {0.36f, 0.48f}, {0.64f, 0.48f}, {0.42f, 0.66f},
                        {0.6f, 0.68f}, {0.5f, 0.52f},  {0.5f, 0.2f}};
    // One radius for each lobe above; the loops below count to seven and rely on both lists having
    // that length.
    const float radii[] = {0.17f, 0.15f, 0.15f, 0.14f, 0.13f, 0.16f, 0.1f};
    // The union serves the shadow and the outline; the lobes are then painted one by one, each
    // with its own gradient, so they look like separate round lumps inside a single outline.
    Sdf all = circle(lobes[0], radii[0]);
    for (int i = 1; i < 7; ++i) all = unite(all, circle(lobes[i], radii[i]));
    c.shadow(all);
    c.fill(grow(all, 0.02f), shade(colour, 0.4f));
    for (int i = 0; i < 7; ++i)
        c.fill(circle(lobes[i], radii[i]),
               lit(colour, lobes[i].y - radii[i], lobes[i].y + radii[i]));
    const Rgba hair = hex("#E8893A");
    const V2 hairs[][2] = {{{0.4f, 0.3f}, {0.33f, 0.22f}},
                           {{0.6f, 0.4f}, {0.7f, 0.33f}},
                           {{0.45f, 0.58f}, {0.36f, 0.6f}},
                           {{0.58f, 0.62f}, {0.66f, 0.72f}},
                           {{0.52f, 0.46f}, {0.56f, 0.38f}}};
    for (auto& h : hairs) c.fill(segment(h[0], h[1], 0.012f), hair);
    const V2 frost[] = {
        {0.44f, 0.4f}, {0.58f, 0.52f}, {0.48f, 0.7f}, {0.38f, 0.55f}, {0.54f, 0.28f}};
    for (V2 f : frost) c.fill(circle(f, 0.016f), withAlpha(kWhite, 0.75f));
}

// `size` is half the seed's length before the 25 degree tilt. The crease is turned about the same
// point as the body so that it follows the tilt. It casts no shadow, so it can also be placed on
// top of other drawings.
void seedShape(Canvas& c, V2 at, float size, Rgba colour) {
    Sdf s = rotated(ellipse(at, {size * 0.62f, size}), at, 25);
    c.fill(grow(s, 0.02f), shade(colour, 0.4f));
    c.fill(s, lit(colour, at.y - size, at.y + size));
    c.fill(rotated(segment({at.x, at.y - size * 0.7f}, {at.x, at.y + size * 0.7f}, 0.006f), at, 25),
           withAlpha(shade(colour, 0.5f), 0.8f));
    c.fill(circle({at.x - size * 0.2f, at.y - size * 0.45f}, size * 0.14f),
           withAlpha(kWhite, 0.6f));
}

// Just the packet takes the strain's colour; the two seeds on the label are always brown.
void seedPacket(Canvas& c, Rgba colour) {
    Sdf packet = box({0.5f, 0.52f}, {0.3f, 0.4f}, 0.05f);
    c.shadow(packet);
    c.outlined(packet, lit(shade(colour, 1.1f), 0.1f, 0.95f), shade(colour, 0.4f), 0.02f);
    c.fill(box({0.5f, 0.18f}, {0.3f, 0.04f}, 0.02f), withAlpha(kWhite, 0.35f));
    c.fill(box({0.5f, 0.6f}, {0.22f, 0.24f}, 0.06f), withAlpha(kWhite, 0.85f));
    seedShape(c, {0.42f, 0.6f}, 0.1f, hex("#8A5A32"));
    seedShape(c, {0.58f, 0.62f}, 0.09f, hex("#6E4526"));
}

void coin(Canvas& c, Rgba colour) {
    Sdf disc = circle({0.5f, 0.5f}, 0.4f);
    c.shadow(disc);
    c.fill(grow(disc, 0.025f), shade(colour, 0.45f));
    c.fill(disc, lit(colour, 0.1f, 0.9f));
    c.fill(ring(circle({0.5f, 0.5f}, 0.3f), 0.035f), shade(colour, 0.7f));
    c.fill(star({0.5f, 0.52f}, 0.19f, 0.085f, 5), lit(shade(colour, 1.3f), 0.3f, 0.7f));
    // A glint: the thin ring is kept just where it crosses a box at the upper left, which leaves a
    // short arc.
    c.fill(intersect(ring(circle({0.5f, 0.5f}, 0.355f), 0.03f), box({0.34f, 0.3f}, {0.14f, 0.14f})),
           withAlpha(kWhite, 0.6f));
}

// Balance icons are tinted by the HUD (green cash, gold coins): pale bases keep those tints true.
void cash(Canvas& c) {
    const Rgba green = hex("#C8EDB4");
    // Counts down so the back bill, shifted right and up, is painted before the front one and lies
    // under it.
    for (int i = 1; i >= 0; --i) {
        const V2 off{static_cast<float>(i) * 0.06f, static_cast<float>(i) * -0.07f};
        // Both bills and the inner frame turn about the picture's centre, not their own. Using
        // another pivot for one of them would push the frame off its bill.
        Sdf bill = rotated(box(V2{0.5f, 0.52f} + off, {0.38f, 0.22f}, 0.04f), {0.5f, 0.5f}, -12);
        c.shadow(bill, 0.02f, 0.25f);
        c.outlined(bill, lit(i ? shade(green, 0.85f) : green, 0.25f, 0.8f), hex("#2F6A2A"), 0.02f);
        if (i == 0) {
            Sdf inner = rotated(box(V2{0.5f, 0.52f}, {0.31f, 0.15f}, 0.03f), {0.5f, 0.5f}, -12);
            c.fill(ring(inner, 0.014f), withAlpha(hex("#5E9A50"), 0.8f));
            c.fill(circle({0.5f, 0.52f}, 0.1f), hex("#F4FFF0"));
            // A dollar-like S: two arcs and a bar.
            Sdf s = unite(intersect(ring(circle({0.5f, 0.485f}, 0.04f), 0.02f),
                                    cut(box({0.5f, 0.48f}, {0.06f, 0.06f}),
                                        box({0.55f, 0.5f}, {0.02f, 0.015f}))),
                          intersect(ring(circle({0.5f, 0.565f}, 0.04f), 0.02f),
                                    cut(box({0.5f, 0.57f}, {0.06f, 0.06f}),
                                        box({0.45f, 0.55f}, {0.02f, 0.015f}))));
            // The upper ring has its gap on the right and the lower one on the left, which turns
            // two stacked circles into the letter's curves. The bar runs from 0.42 to 0.63,
            // slightly past both.
            c.fill(unite(s, segment({0.5f, 0.42f}, {0.5f, 0.63f}, 0.008f)), hex("#2E7A2C"));
        }
    }
}

void bolt(Canvas& c) {
    Sdf b = polygon({{0.58f, 0.06f},
                     {0.22f, 0.56f},
                     {0.46f, 0.56f},
                     {0.38f, 0.94f},
                     {0.78f, 0.4f},
                     {0.54f, 0.4f}});
    c.shadow(b);
    c.outlined(b, lit(hex("#FFD23A"), 0.1f, 0.9f), hex("#A0560C"), 0.03f);
    c.fill(polygon({{0.55f, 0.14f}, {0.31f, 0.5f}, {0.4f, 0.5f}}), withAlpha(kWhite, 0.5f));
}

void researchStar(Canvas& c) {
    const Rgba violet = hex("#9B6BF0");
    Sdf badge = circle({0.5f, 0.5f}, 0.42f);
    c.shadow(badge);
    c.outlined(badge, lit(violet, 0.1f, 0.9f), hex("#3E2478"), 0.025f);
    // The centre sits a little low on purpose: a five-pointed star reaches 0.27 up but just 0.27 *
    // cos 36° = 0.22 down. From 0.53 it covers 0.26 to 0.75, which is centred in the badge.
    Sdf s = star({0.5f, 0.53f}, 0.27f, 0.12f, 5);
    c.fill(grow(s, 0.015f), withAlpha(hex("#3E2478"), 0.5f));
    c.fill(s, lit(hex("#FFF4C8"), 0.3f, 0.8f));
}

// A round button in `colour` with a white symbol on it.
void roundButton(Canvas& c, Rgba colour, const Sdf& symbol) {
    Sdf disc = circle({0.5f, 0.5f}, 0.44f);
    c.shadow(disc);
    c.outlined(disc, lit(colour, 0.06f, 0.94f), shade(colour, 0.45f), 0.025f);
    // A soft darker copy a little lower lifts the white symbol off the button. Symbols are not
    // clipped, so they have to fit inside the disc of radius 0.44.
    c.fill(moved(symbol, {0, 0.015f}), withAlpha(shade(colour, 0.35f), 0.6f), 2.0f);
    c.fill(symbol, kWhite);
}

Sdf houseSymbol() {
    // The grow in the last line rounds the roof's corners, which a plain polygon cannot have.
    Sdf roof = polygon({{0.5f, 0.22f}, {0.77f, 0.48f}, {0.23f, 0.48f}});
    Sdf body = box({0.5f, 0.6f}, {0.18f, 0.15f}, 0.02f);
    Sdf door = box({0.5f, 0.68f}, {0.05f, 0.08f}, 0.015f);
    // The door is taken out after roof and body are joined, so it is a real hole showing the
    // button's colour. It reaches down to 0.76, just past the wall's end at 0.75, so no strip is
    // left under it.
    return cut(unite(grow(roof, 0.02f), body), door);
}

Sdf pauseSymbol() {
    return unite(box({0.41f, 0.5f}, {0.055f, 0.19f}, 0.03f),
                 box({0.59f, 0.5f}, {0.055f, 0.19f}, 0.03f));
}

// Every offset and radius is multiplied by `k`, so the hand scales about `at` without changing its
// shape.
Sdf handSymbol(V2 at, float k) {
    // An open hand: palm, four fingers and the thumb.
    Sdf h = box(at + V2{0, 0.1f} * k, V2{0.15f, 0.14f} * k, 0.07f * k);
    const float tops[4] = {-0.2f, -0.26f, -0.25f, -0.18f};
    for (int i = 0; i < 4; ++i) {
        const float x = (-0.11f + 0.073f * static_cast<float>(i)) * k;
        // The fingers stand 0.073 apart and are 0.068 wide, leaving a narrow gap between them.
        // They start at 0.04, inside the palm, whose top edge is at -0.04, so they join it without
        // a seam.
        h = unite(h, segment(at + V2{x, 0.04f * k}, at + V2{x, tops[i] * k}, 0.034f * k));
    }
    h = unite(h, segment(at + V2{-0.14f, 0.14f} * k, at + V2{-0.25f, -0.01f} * k, 0.038f * k));
    return h;
}

void interactHand(Canvas& c) {
    Sdf disc = circle({0.5f, 0.5f}, 0.44f);
    c.fill(disc, Rgba{0.1f, 0.12f, 0.1f, 0.55f});
    c.fill(ring(circle({0.5f, 0.5f}, 0.42f), 0.03f), withAlpha(kWhite, 0.9f));
    Sdf h = handSymbol({0.52f, 0.5f}, 1.0f);
    c.fill(grow(h, 0.015f), withAlpha(kInk, 0.5f));
    c.fill(h, lit(hex("#FFE2C4"), 0.25f, 0.75f));
}

// The triangle's base lies where the circle has the same width: 0.11 above the circle's centre the
// half-width is sqrt(0.22² - 0.11²) = 0.19, the triangle's own. Change one and a step appears in
// the outline.
Sdf dropShape(V2 at, float k) {
    return unite(
        circle(at + V2{0, 0.08f} * k, 0.22f * k),
        polygon({at + V2{0, -0.34f} * k, at + V2{0.19f, -0.03f} * k, at + V2{-0.19f, -0.03f} * k}));
}

void waterDrop(Canvas& c) {
    Sdf d = dropShape({0.5f, 0.52f}, 1.1f);
    c.shadow(d);
    c.outlined(d, lit(hex("#4AA3F0"), 0.15f, 0.85f), hex("#1B4E8C"), 0.025f);
    c.fill(intersect(ring(circle({0.5f, 0.6f}, 0.16f), 0.04f), box({0.4f, 0.56f}, {0.06f, 0.09f})),
           withAlpha(kWhite, 0.7f));
}

void bottle(Canvas& c, Rgba colour) {
    Sdf body = box({0.5f, 0.62f}, {0.22f, 0.28f}, 0.08f);
    Sdf neck = box({0.5f, 0.26f}, {0.08f, 0.1f}, 0.02f);
    Sdf shoulder = polygon({{0.3f, 0.42f}, {0.42f, 0.3f}, {0.58f, 0.3f}, {0.7f, 0.42f}});
    // Joined before painting, so body, neck and shoulder share one outline and one gradient.
    Sdf glass = unite(unite(body, neck), shoulder);
    c.shadow(glass);
    c.outlined(glass, lit(colour, 0.25f, 0.9f), shade(colour, 0.35f), 0.025f);
    // Comes after the glass because the cap, down to 0.18, overlaps the neck, which starts at
    // 0.16.
    c.fill(box({0.5f, 0.13f}, {0.1f, 0.05f}, 0.02f), lit(hex("#3A3F47"), 0.08f, 0.18f));
    c.fill(box({0.5f, 0.63f}, {0.16f, 0.12f}, 0.03f), withAlpha(kWhite, 0.85f));
    // Two crossed ellipses make a simple four-pointed mark on the label.
    c.fill(unite(ellipse({0.5f, 0.63f}, {0.035f, 0.07f}), ellipse({0.5f, 0.63f}, {0.07f, 0.035f})),
           shade(colour, 0.75f));
    c.fill(box({0.34f, 0.62f}, {0.025f, 0.17f}, 0.02f), withAlpha(kWhite, 0.35f));
}

void flowerPot(Canvas& c, Rgba colour, bool soil = true) {
    Sdf body = polygon({{0.24f, 0.42f}, {0.76f, 0.42f}, {0.67f, 0.9f}, {0.33f, 0.9f}});
    Sdf rim = box({0.5f, 0.38f}, {0.3f, 0.07f}, 0.03f);
    // One shadow for body and rim together; two separate ones would be darker where they overlap.
    c.shadow(unite(body, rim));
    c.outlined(body, lit(colour, 0.4f, 0.9f), shade(colour, 0.4f), 0.025f);
    if (soil) c.fill(ellipse({0.5f, 0.33f}, {0.25f, 0.05f}), hex("#4A3324"));
    // Painted after the body so the rim hides the body's top edge.
    c.outlined(rim, lit(shade(colour, 1.1f), 0.31f, 0.45f), shade(colour, 0.4f), 0.025f);
    c.fill(box({0.33f, 0.62f}, {0.025f, 0.16f}, 0.02f), withAlpha(kWhite, 0.3f));
}

void scissors(Canvas& c) {
    const Rgba steel = hex("#C9D1D9"), handle = hex("#D8453B");
    Sdf bladeA = polygon({{0.5f, 0.55f}, {0.56f, 0.5f}, {0.84f, 0.12f}, {0.8f, 0.1f}});
    Sdf bladeB = polygon({{0.5f, 0.55f}, {0.44f, 0.5f}, {0.16f, 0.12f}, {0.2f, 0.1f}});
    c.outlined(unite(bladeA, bladeB), lit(steel, 0.1f, 0.6f), hex("#4A525B"), 0.02f);
    for (V2 at : {V2{0.33f, 0.75f}, V2{0.67f, 0.75f}}) {
        c.fill(segment({0.5f, 0.56f}, at, 0.035f), shade(handle, 0.5f));
        // A wider dark ring under a narrower coloured one gives the handle a line of (0.07 -
        // 0.045) / 2 = 0.0125 on its inner and outer side.
        c.fill(ring(circle(at, 0.12f), 0.07f), shade(handle, 0.45f));
        c.fill(ring(circle(at, 0.12f), 0.045f), lit(handle, at.y - 0.12f, at.y + 0.12f));
    }
    // Drawn last, so the pivot covers the place where blades and handles meet.
    c.fill(circle({0.5f, 0.54f}, 0.035f), hex("#4A525B"));
}

void joint(Canvas& c, bool bubble) {
    if (bubble) {
        Sdf b = unite(box({0.5f, 0.44f}, {0.42f, 0.32f}, 0.14f),
                      polygon({{0.24f, 0.7f}, {0.4f, 0.7f}, {0.18f, 0.92f}}));
        c.shadow(b);
        c.outlined(b, flat(kWhite), hex("#5A5A5A"), 0.02f);
    }
    // In the bubble the joint is drawn at 72 % and shifted to sit inside it. `at` does this for
    // points: (0.14, 0.72) becomes (0.24, 0.60). Radii need the factor `k` by hand, while outline
    // widths stay as they are.
    const float k = bubble ? 0.72f : 1.0f;
    const V2 o = bubble ? V2{0.14f, 0.08f} : V2{0, 0};
    auto at = [&](float x, float y) { return V2{x * k, y * k} + o; };
    Sdf cone = polygon({at(0.14f, 0.72f), at(0.2f, 0.8f), at(0.82f, 0.3f), at(0.72f, 0.18f)});
    c.outlined(cone, lit(hex("#F4EEDD"), 0.2f, 0.8f), hex("#6B6150"), 0.02f);
    c.fill(polygon({at(0.14f, 0.72f), at(0.2f, 0.8f), at(0.3f, 0.72f), at(0.23f, 0.63f)}),
           hex("#C9A46A"));
    c.fill(circle(at(0.78f, 0.24f), 0.075f * k), hex("#F26B2A"));
    c.fill(circle(at(0.79f, 0.23f), 0.04f * k), hex("#FFD36A"));
    // Smoke is drawn just for the picture without a bubble: three puffs that rise, grow and fade
    // from alpha 0.6 to 0.3.
    if (!bubble)
        for (int i = 0; i < 3; ++i)
            c.fill(circle(at(0.82f + 0.03f * i, 0.14f - 0.05f * i), (0.03f + 0.01f * i) * k),
                   withAlpha(hex("#D0D0D0"), 0.6f - 0.15f * i));
}

void glow(Canvas& c) {
    // The discs overlap, so the light builds up towards the middle. All six cover the centre,
    // giving an alpha of 1 - 0.84^6 = 0.65, and the outermost leaves 0.16 at the rim.
    for (int i = 0; i < 6; ++i)
        c.fill(circle({0.5f, 0.5f}, 0.12f + 0.065f * static_cast<float>(i)),
               Rgba{1, 1, 0.85f, 0.16f}, 10.0f);
}

void clockFace(Canvas& c) {
    Sdf face = circle({0.5f, 0.5f}, 0.42f);
    c.outlined(face, flat(hex("#FFFDF5")), hex("#39414A"), 0.05f);
    for (int i = 0; i < 12; ++i) {
        const float a = kPi * 2 * static_cast<float>(i) / 12;
        const V2 d{std::cos(a), std::sin(a)};
        // Twelve marks 30 degrees apart, starting at the right. Those with i divisible by 3 are
        // thicker: the quarter hours.
        c.fill(segment(V2{0.5f, 0.5f} + d * 0.33f, V2{0.5f, 0.5f} + d * 0.37f,
                       i % 3 ? 0.008f : 0.015f),
               hex("#39414A"));
    }
    c.fill(segment({0.5f, 0.5f}, {0.5f, 0.24f}, 0.02f), hex("#39414A"));
    c.fill(segment({0.5f, 0.5f}, {0.67f, 0.58f}, 0.025f), hex("#39414A"));
    c.fill(circle({0.5f, 0.5f}, 0.035f), hex("#D8453B"));
}

void crosshair(Canvas& c) {
    // A wider dark ring under the white one leaves a rim of 0.02 on both sides, which keeps the
    // mark visible on a bright background.
    c.fill(ring(circle({0.5f, 0.5f}, 0.36f), 0.09f), withAlpha(kInk, 0.5f));
    c.fill(ring(circle({0.5f, 0.5f}, 0.36f), 0.05f), kWhite);
    c.fill(circle({0.5f, 0.5f}, 0.08f), kWhite);
}

void padlock(Canvas& c) {
    Sdf shackle =
        intersect(ring(circle({0.5f, 0.38f}, 0.17f), 0.07f), box({0.5f, 0.33f}, {0.3f, 0.2f}));
    shackle = unite(
        shackle, unite(box({0.33f, 0.45f}, {0.035f, 0.08f}), box({0.67f, 0.45f}, {0.035f, 0.08f})));
    // Painted before the body, which starts at 0.45 and so hides the shackle's lower ends at 0.53.
    c.outlined(shackle, lit(hex("#B8C0C8"), 0.2f, 0.5f), hex("#3A3F47"), 0.02f);
    Sdf body = box({0.5f, 0.67f}, {0.27f, 0.22f}, 0.05f);
    c.shadow(body);
    c.outlined(body, lit(hex("#F2B632"), 0.45f, 0.9f), hex("#7A4E0C"), 0.025f);
    c.fill(unite(circle({0.5f, 0.63f}, 0.055f),
                 polygon({{0.47f, 0.64f}, {0.53f, 0.64f}, {0.55f, 0.78f}, {0.45f, 0.78f}})),
           hex("#5A3A08"));
}

void stars(Canvas& c) {
    // Three stars, the middle one larger and higher, on a wide picture.
    const float h = static_cast<float>(c.height()) / static_cast<float>(c.width());
    const V2 at[3] = {{0.2f, h * 0.58f}, {0.5f, h * 0.48f}, {0.8f, h * 0.58f}};
    const float r[3] = {h * 0.36f, h * 0.45f, h * 0.36f};
    for (int i = 0; i < 3; ++i) {
        Sdf s = star(at[i], r[i], r[i] * 0.47f, 5);
        c.shadow(s, 0.01f);
        c.outlined(s, lit(hex("#FFD23A"), at[i].y - r[i], at[i].y + r[i]), hex("#A0560C"), 0.012f);
    }
}

void tapHint(Canvas& c) {
    // Three rings of rising strength towards the centre, with a faint dark line round the dot so
    // it shows on light ground.
    c.fill(ring(circle({0.5f, 0.5f}, 0.4f), 0.03f), withAlpha(kWhite, 0.45f));
    c.fill(ring(circle({0.5f, 0.5f}, 0.28f), 0.04f), withAlpha(kWhite, 0.75f));
    c.fill(circle({0.5f, 0.5f}, 0.14f), kWhite);
    c.fill(ring(circle({0.5f, 0.5f}, 0.14f), 0.02f), withAlpha(kInk, 0.4f));
}

// The tutorial's turn hint: a round badge with a bold arrow bending round the way to turn.
void turnArrow(Canvas& c, bool right) {
    const V2 mid{0.5f, 0.5f};
    const Sdf badge = circle(mid, 0.44f);
    c.shadow(badge, 0.02f);
    c.fill(badge, lit(hex("#2F8C96"), 0.06f, 0.94f));
    c.fill(ring(badge, 0.025f), withAlpha(kWhite, 0.9f));
    // A three-quarter arc over the top, its head at the end that points the way.
    const Sdf arc = intersect(
        ring(circle({0.5f, 0.56f}, 0.2f), 0.055f),
        unite(box({0.5f, 0.36f}, {0.3f, 0.2f}), box({right ? 0.75f : 0.25f, 0.6f}, {0.25f, 0.1f})));
    // The outermost point of the arc's circle on the chosen side, 0.5 plus or minus its radius of
    // 0.2. An arc coming over the top is heading downwards there, so the head points down, with
    // its tip at 0.72.
    const float x = right ? 0.7f : 0.3f;
    const Sdf head = polygon({{x - 0.14f, 0.56f}, {x + 0.14f, 0.56f}, {x, 0.56f + 0.16f}});
    // Joined first, so the shadow and the white are each painted as one shape.
    const Sdf arrow = unite(arc, head);
    c.fill(moved(arrow, {0.0f, 0.012f}), withAlpha(kInk, 0.35f));
    c.fill(arrow, kWhite);
}

void spinner(Canvas& c) {
    for (int i = 0; i < 10; ++i) {
        // Ten dots, 36 degrees apart, clockwise from the top. They grow from 0.04 to 0.076 and
        // from alpha 0.2 to 0.92, so the brightest dot comes just before the faintest and gives
        // the ring a direction.
        const float a = kPi * 2 * static_cast<float>(i) / 10 - kPi / 2;
        const V2 d{std::cos(a), std::sin(a)};
        c.fill(circle(V2{0.5f, 0.5f} + d * 0.34f, 0.04f + 0.004f * static_cast<float>(i)),
               withAlpha(kWhite, 0.2f + 0.08f * static_cast<float>(i)));
    }
}

void joystickBase(Canvas& c) {
    c.fill(circle({0.5f, 0.5f}, 0.47f), Rgba{0.12f, 0.14f, 0.13f, 0.35f});
    c.fill(ring(circle({0.5f, 0.5f}, 0.46f), 0.025f), withAlpha(kWhite, 0.85f));
    c.fill(ring(circle({0.5f, 0.5f}, 0.3f), 0.01f), withAlpha(kWhite, 0.35f));
    for (int i = 0; i < 4; ++i) {
        // One arrow at the top, then the same arrow turned by quarter circles about the centre for
        // the other sides.
        Sdf arrow = polygon({{0.5f, 0.07f}, {0.56f, 0.14f}, {0.44f, 0.14f}});
        c.fill(rotated(arrow, {0.5f, 0.5f}, 90.0f * static_cast<float>(i)),
               withAlpha(kWhite, 0.8f));
    }
}

void joystickHandle(Canvas& c) {
    Sdf knob = circle({0.5f, 0.5f}, 0.44f);
    c.shadow(knob, 0.02f, 0.35f);
    c.outlined(knob, lit(hex("#F4F4F0"), 0.06f, 0.94f), Rgba{0.2f, 0.2f, 0.2f, 0.6f}, 0.02f);
    c.fill(ring(circle({0.5f, 0.5f}, 0.3f), 0.02f), withAlpha(hex("#9AA0A0"), 0.6f));
    c.fill(ellipse({0.42f, 0.34f}, {0.14f, 0.08f}), withAlpha(kWhite, 0.7f), 3.0f);
}

void levelBadge(Canvas& c) {
    Sdf disc = circle({0.5f, 0.5f}, 0.44f);
    c.shadow(disc);
    c.fill(grow(disc, 0.02f), Rgba{0.25f, 0.25f, 0.25f, 1});
    c.fill(disc, lit(hex("#F2F2F2"), 0.06f, 0.94f));
    c.fill(ring(circle({0.5f, 0.5f}, 0.36f), 0.03f), withAlpha(hex("#C8C8C8"), 1));
}

void glassPipe(Canvas& c) {
    const Rgba glass = hex("#5FC7C2");
    Sdf bowl = circle({0.3f, 0.62f}, 0.16f);
    Sdf stem = segment({0.36f, 0.6f}, {0.86f, 0.32f}, 0.06f);
    // Bowl and stem are joined before outlining, so no line crosses where they meet.
    Sdf all = unite(bowl, stem);
    c.shadow(all);
    c.outlined(all, lit(glass, 0.3f, 0.8f), hex("#1E5C59"), 0.025f);
    c.fill(ellipse({0.3f, 0.55f}, {0.08f, 0.05f}), hex("#3A2A1C"));
    c.fill(segment({0.42f, 0.54f}, {0.8f, 0.33f}, 0.015f), withAlpha(kWhite, 0.5f));
    for (V2 d : {V2{0.22f, 0.66f}, V2{0.34f, 0.72f}}) c.fill(circle(d, 0.025f), hex("#D86BB0"));
}

void grinder(Canvas& c) {
    const Rgba metal = hex("#7FA36A");
    Sdf lid = box({0.5f, 0.36f}, {0.32f, 0.1f}, 0.05f);
    Sdf body = box({0.5f, 0.62f}, {0.3f, 0.18f}, 0.05f);
    c.shadow(unite(lid, body));
    c.outlined(body, lit(shade(metal, 0.85f), 0.45f, 0.8f), hex("#2C3A24"), 0.025f);
    // The lid comes after the body and overlaps it: the lid ends at 0.46 and the body begins at
    // 0.44.
    c.outlined(lid, lit(metal, 0.26f, 0.46f), hex("#2C3A24"), 0.025f);
    for (int i = 0; i < 7; ++i) {
        const float x = 0.26f + 0.08f * static_cast<float>(i);
        c.fill(segment({x, 0.3f}, {x, 0.42f}, 0.008f), withAlpha(shade(metal, 0.5f), 0.7f));
    }
    c.fill(box({0.5f, 0.62f}, {0.3f, 0.012f}), withAlpha(shade(metal, 0.45f), 0.8f));
    c.fill(box({0.3f, 0.62f}, {0.02f, 0.12f}, 0.01f), withAlpha(kWhite, 0.35f));
}

void lighter(Canvas& c) {
    const Rgba red = hex("#D8453B");
    Sdf body = box({0.5f, 0.62f}, {0.16f, 0.28f}, 0.06f);
    c.shadow(body);
    // Built from the top down, each part hiding the end of the one before: the flame ends at 0.24
    // where the metal starts, and the metal ends at 0.36, below the body's top at 0.34.
    c.fill(ellipse({0.5f, 0.14f}, {0.06f, 0.1f}), hex("#FF9A2E"), 2.0f);
    c.fill(ellipse({0.5f, 0.17f}, {0.03f, 0.06f}), hex("#FFE680"));
    c.outlined(box({0.5f, 0.3f}, {0.12f, 0.06f}, 0.015f), lit(hex("#C9D1D9"), 0.24f, 0.36f),
               hex("#4A525B"), 0.02f);
    c.outlined(body, lit(red, 0.34f, 0.9f), shade(red, 0.4f), 0.025f);
    c.fill(box({0.41f, 0.62f}, {0.025f, 0.2f}, 0.02f), withAlpha(kWhite, 0.35f));
}

void papers(Canvas& c) {
    Sdf back = rotated(box({0.52f, 0.52f}, {0.3f, 0.2f}, 0.03f), {0.5f, 0.5f}, -8);
    c.shadow(back);
    c.outlined(back, lit(hex("#F4EEDD"), 0.3f, 0.75f), hex("#6B6150"), 0.02f);
    // The same angle and pivot as the sheet behind it. Before turning, the cover starts at 0.39
    // and the sheet at 0.32, so a strip of paper shows above the cover.
    Sdf cover = rotated(box({0.5f, 0.56f}, {0.3f, 0.17f}, 0.03f), {0.5f, 0.5f}, -8);
    c.outlined(cover, lit(hex("#E07A2E"), 0.4f, 0.75f), hex("#6A300C"), 0.02f);
    c.fill(rotated(box({0.5f, 0.56f}, {0.2f, 0.05f}, 0.02f), {0.5f, 0.5f}, -8),
           withAlpha(kWhite, 0.85f));
}

// ---- Upgrade cards: what each upgrade puts in the rooms --------------------------------------

void co2Cylinder(Canvas& c) {
    const Rgba steel = hex("#8FA3B0"), band = hex("#3E8FD8");
    Sdf body = box({0.5f, 0.58f}, {0.15f, 0.33f}, 0.12f);
    Sdf valve =
        unite(box({0.5f, 0.2f}, {0.05f, 0.06f}, 0.01f), box({0.5f, 0.13f}, {0.1f, 0.025f}, 0.02f));
    c.shadow(body);
    c.outlined(valve, lit(hex("#C9D1D9"), 0.1f, 0.26f), hex("#3A3F47"), 0.02f);
    c.outlined(body, lit(steel, 0.25f, 0.9f), hex("#2E3A42"), 0.025f);
    // The band is made wider than the cylinder and then limited to it, so its ends follow the
    // body's sides.
    c.fill(intersect(body, box({0.5f, 0.42f}, {0.2f, 0.05f})), band);
    c.fill(box({0.41f, 0.62f}, {0.025f, 0.22f}, 0.02f), withAlpha(kWhite, 0.35f));
    // A round gauge on the side of the valve.
    c.outlined(circle({0.66f, 0.22f}, 0.07f), flat(hex("#FFFDF5")), hex("#3A3F47"), 0.02f);
    c.fill(segment({0.66f, 0.22f}, {0.7f, 0.18f}, 0.012f), hex("#D8453B"));
    c.fill(segment({0.55f, 0.22f}, {0.6f, 0.22f}, 0.02f), hex("#3A3F47"));
}

void airConditioner(Canvas& c) {
    Sdf unit = box({0.5f, 0.42f}, {0.4f, 0.17f}, 0.05f);
    c.shadow(unit);
    c.outlined(unit, lit(hex("#F2F4F2"), 0.25f, 0.6f), hex("#5A6470"), 0.025f);
    c.fill(box({0.5f, 0.53f}, {0.34f, 0.025f}, 0.015f), hex("#5A6470"));
    c.fill(circle({0.8f, 0.33f}, 0.025f), hex("#5DBB4C"));
    // Cold air: three wavy streaks below the vent.
    for (int i = 0; i < 3; ++i) {
        const float x = 0.3f + 0.2f * static_cast<float>(i);
        // The two strokes share the bend point, where their round ends make a smooth joint.
        Sdf wave = unite(segment({x, 0.62f}, {x - 0.04f, 0.72f}, 0.018f),
                         segment({x - 0.04f, 0.72f}, {x, 0.84f}, 0.018f));
        c.fill(wave, withAlpha(hex("#7CC6F0"), 0.9f));
    }
}

void fanPicture(Canvas& c) {
    const V2 mid{0.5f, 0.44f};
    Sdf stand =
        unite(segment(mid, {0.5f, 0.84f}, 0.03f), box({0.5f, 0.87f}, {0.18f, 0.04f}, 0.03f));
    c.shadow(stand);
    c.outlined(stand, lit(hex("#6A737D"), 0.4f, 0.9f), hex("#2E343A"), 0.02f);
    Sdf guard = circle(mid, 0.34f);
    c.shadow(guard);
    c.fill(guard, withAlpha(hex("#DDE6EA"), 0.9f));
    // An empty start for the union below, just a point at the centre; the hub painted last covers
    // it.
    Sdf blades = circle(mid, 0.0f);
    for (int i = 0; i < 3; ++i)
        blades = unite(blades, rotated(ellipse({0.5f, 0.27f}, {0.09f, 0.15f}), mid,
                                       120.0f * static_cast<float>(i) + 15));
    // The layers go from back to front: stand, pale disc, blades, wire rings, hub. The rings have
    // to follow the blades to look like a guard in front of them.
    c.outlined(blades, lit(hex("#3A9AA8"), 0.1f, 0.8f), hex("#1E4E55"), 0.015f);
    c.fill(ring(guard, 0.03f), hex("#4A525B"));
    c.fill(ring(circle(mid, 0.2f), 0.012f), withAlpha(hex("#4A525B"), 0.6f));
    c.outlined(circle(mid, 0.06f), lit(hex("#C9D1D9"), 0.38f, 0.5f), hex("#2E343A"), 0.015f);
}

void ledPanel(Canvas& c) {
    // Light falling from the panel, then the panel with its rows of diodes.
    c.fill(polygon({{0.18f, 0.4f}, {0.82f, 0.4f}, {0.98f, 0.95f}, {0.02f, 0.95f}}),
           Rgba{1.0f, 0.55f, 0.9f, 0.22f}, 12.0f);
    c.fill(segment({0.3f, 0.05f}, {0.3f, 0.26f}, 0.01f), hex("#3A3F47"));
    c.fill(segment({0.7f, 0.05f}, {0.7f, 0.26f}, 0.01f), hex("#3A3F47"));
    Sdf panel = box({0.5f, 0.33f}, {0.36f, 0.08f}, 0.03f);
    c.shadow(panel);
    c.outlined(panel, lit(hex("#3A3F47"), 0.25f, 0.42f), hex("#16191C"), 0.02f);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 8; ++i) {
            // Eight diodes spread evenly from 0.2 to 0.2 + 7 * 0.0857 = 0.8, inside a panel that
            // runs from 0.14 to 0.86.
            const V2 at{0.2f + 0.0857f * static_cast<float>(i),
                        0.31f + 0.05f * static_cast<float>(row)};
            // One diode in three is blue; adding the row shifts the pattern by one, so the blue
            // ones do not line up in columns.
            c.fill(circle(at, 0.018f), (i + row) % 3 ? hex("#FF5AC8") : hex("#7AA8FF"));
        }
    // A small plant in the light.
    leaf(c, {0.5f, 0.86f}, 0.24f, hex("#5DBB4C"));
}

void sofa(Canvas& c) {
    const Rgba cloth = hex("#C0508A");
    Sdf back = box({0.5f, 0.45f}, {0.34f, 0.14f}, 0.08f);
    Sdf seat = box({0.5f, 0.64f}, {0.36f, 0.08f}, 0.04f);
    Sdf arms =
        unite(box({0.15f, 0.6f}, {0.08f, 0.14f}, 0.06f), box({0.85f, 0.6f}, {0.08f, 0.14f}, 0.06f));
    Sdf legs = unite(box({0.2f, 0.8f}, {0.025f, 0.05f}), box({0.8f, 0.8f}, {0.025f, 0.05f}));
    c.shadow(unite(unite(back, seat), arms));
    // The legs go under seat and arms, which are painted over their upper ends.
    c.fill(legs, hex("#4A3324"));
    c.outlined(back, lit(shade(cloth, 0.9f), 0.31f, 0.6f), shade(cloth, 0.4f), 0.02f);
    c.outlined(seat, lit(cloth, 0.56f, 0.72f), shade(cloth, 0.4f), 0.02f);
    c.fill(segment({0.5f, 0.58f}, {0.5f, 0.7f}, 0.008f), shade(cloth, 0.55f));
    c.outlined(arms, lit(shade(cloth, 1.1f), 0.46f, 0.74f), shade(cloth, 0.4f), 0.02f);
    c.outlined(rotated(box({0.34f, 0.5f}, {0.09f, 0.07f}, 0.04f), {0.34f, 0.5f}, -10),
               lit(hex("#E0A030"), 0.43f, 0.57f), hex("#6A4A0C"), 0.015f);
}

void vendingMachine(Canvas& c) {
    const Rgba red = hex("#D8453B");
    Sdf body = box({0.5f, 0.5f}, {0.27f, 0.42f}, 0.04f);
    c.shadow(body);
    c.outlined(body, lit(red, 0.08f, 0.92f), shade(red, 0.4f), 0.025f);
    Sdf glass = box({0.44f, 0.44f}, {0.16f, 0.3f}, 0.02f);
    c.fill(glass, hex("#1C2A33"));
    const Rgba goods[3] = {hex("#5DBB4C"), hex("#E0A030"), hex("#7AA8FF")};
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 3; ++i) {
            const V2 at{0.35f + 0.09f * static_cast<float>(i),
                        0.2f + 0.14f * static_cast<float>(row)};
            // The sum of column and row picks the colour, so goods next to or above each other
            // always differ.
            c.fill(box(at, {0.03f, 0.045f}, 0.01f), goods[(i + row) % 3]);
            // Half of 0.045 equals half the column step of 0.09, so the three pieces join into one
            // unbroken shelf.
            c.fill(box(at + V2{0, 0.06f}, {0.045f, 0.006f}), hex("#8FA3B0"));
        }
    c.fill(box({0.36f, 0.44f}, {0.02f, 0.26f}, 0.01f), withAlpha(kWhite, 0.18f));
    c.fill(box({0.68f, 0.3f}, {0.04f, 0.08f}, 0.01f), hex("#3A3F47"));
    for (int i = 0; i < 3; ++i)
        c.fill(circle({0.68f, 0.45f + 0.06f * static_cast<float>(i)}, 0.02f), hex("#F2F4F2"));
    c.fill(box({0.44f, 0.83f}, {0.16f, 0.04f}, 0.01f), hex("#16191C"));
}

void showcaseShelf(Canvas& c) {
    const Rgba wood = hex("#A0703E");
    Sdf frame = box({0.5f, 0.5f}, {0.38f, 0.4f}, 0.03f);
    c.shadow(frame);
    c.outlined(frame, lit(wood, 0.1f, 0.9f), shade(wood, 0.4f), 0.025f);
    c.fill(box({0.5f, 0.5f}, {0.32f, 0.34f}, 0.01f), hex("#3A2A1C"));
    for (int row = 0; row < 3; ++row) {
        const float y = 0.36f + 0.22f * static_cast<float>(row);
        c.fill(box({0.5f, y}, {0.33f, 0.018f}), lit(shade(wood, 1.15f), y - 0.02f, y + 0.02f));
        for (int i = 0; i < 3; ++i) {
            // A jar is 0.055 from middle to bottom, so with its centre 0.07 above the board's
            // middle it ends at y - 0.015 and stands on the board, whose top is at y - 0.018.
            const V2 at{0.3f + 0.2f * static_cast<float>(i), y - 0.07f};
            Sdf jar = box(at, {0.06f, 0.055f}, 0.02f);
            c.fill(jar, withAlpha(hex("#DDE6EA"), 0.55f));
            c.fill(circle(at + V2{0, 0.015f}, 0.035f),
                   (i + row) % 2 ? hex("#6AAE3C") : hex("#8A6BC0"));
            c.fill(box(at - V2{0, 0.065f}, {0.05f, 0.015f}, 0.005f), hex("#3A3F47"));
        }
    }
    c.fill(box({0.22f, 0.5f}, {0.015f, 0.3f}, 0.01f), withAlpha(kWhite, 0.2f));
}

void posters(Canvas& c) {
    Sdf back = rotated(box({0.36f, 0.48f}, {0.2f, 0.28f}, 0.01f), {0.36f, 0.48f}, -8);
    c.shadow(back);
    c.outlined(back, flat(hex("#3A9AA8")), hex("#1E4E55"), 0.02f);
    // Turned about the poster's centre, not the circle's own, so the sun moves with the tilted
    // sheet.
    c.fill(rotated(circle({0.36f, 0.4f}, 0.1f), {0.36f, 0.48f}, -8), hex("#FFD23A"));
    Sdf front = rotated(box({0.62f, 0.54f}, {0.2f, 0.28f}, 0.01f), {0.62f, 0.54f}, 6);
    c.shadow(front);
    c.outlined(front, flat(hex("#F4EEDD")), hex("#6B6150"), 0.02f);
    leaf(c, {0.62f, 0.66f}, 0.26f, hex("#5DBB4C"));
    c.fill(rotated(box({0.62f, 0.74f}, {0.13f, 0.025f}, 0.01f), {0.62f, 0.54f}, 6), hex("#C0508A"));
    for (V2 pin : {V2{0.36f, 0.22f}, V2{0.64f, 0.28f}}) c.fill(circle(pin, 0.025f), hex("#D8453B"));
}

// The same picture in a speech bubble, as a customer shows what they want.
void inBubble(Canvas& c, const std::function<void(Canvas&)>& inner) {
    Sdf b =
        unite(circle({0.5f, 0.45f}, 0.4f), polygon({{0.3f, 0.7f}, {0.46f, 0.78f}, {0.2f, 0.95f}}));
    c.shadow(b);
    c.outlined(b, flat(kWhite), hex("#5A5A5A"), 0.02f);
    // The picture is drawn at full size on a transparent canvas of its own and then copied, so any
    // drawing function can be put in a bubble without knowing about it.
    Canvas small(c.width(), c.height());
    inner(small);
    // Shrink the picture into the bubble (a nearest-sample scale is plenty at 70 %).
    const int w = c.width(), h = c.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Goes backwards from a bubble pixel to the pixel of the full picture that belongs
            // there, scaling by 0.62 about (0.5, 0.45), the bubble's middle. At x = 0.19 this
            // gives (0.19 - 0.5) / 0.62 + 0.5 = 0, the picture's left edge.
            const float u = (static_cast<float>(x) / static_cast<float>(w) - 0.5f) / 0.62f + 0.5f;
            const float v = (static_cast<float>(y) / static_cast<float>(h) - 0.45f) / 0.62f + 0.5f;
            // Places outside the small picture keep the white bubble; the test also keeps the
            // index below inside the pixel array.
            if (u < 0 || v < 0 || u >= 1 || v >= 1) continue;
            const Rgba s = small.pixels()[static_cast<std::size_t>(v * h) * w +
                                          static_cast<std::size_t>(u * w)];
            Canvas::blend(c.pixels()[static_cast<std::size_t>(y) * w + x], s, s.a);
        }
}

void unlockBurst(Canvas& c, Rgba colour) {
    for (int i = 0; i < 12; ++i) {
        // A thin wedge from the centre to the top, repeated every 30 degrees. The disc painted
        // next hides the inner part, so just the ends beyond 0.36 remain as rays.
        Sdf ray = polygon({{0.5f, 0.5f}, {0.47f, 0.03f}, {0.53f, 0.03f}});
        c.fill(rotated(ray, {0.5f, 0.5f}, 30.0f * static_cast<float>(i)),
               withAlpha(shade(colour, 1.5f), 0.5f), 2.0f);
    }
    c.fill(circle({0.5f, 0.5f}, 0.36f), withAlpha(shade(colour, 1.6f), 0.9f));
    c.fill(ring(circle({0.5f, 0.5f}, 0.36f), 0.025f), shade(colour, 0.55f));
    leaf(c, {0.5f, 0.66f}, 0.3f, colour);
}

// A pale version of the strain's own colour behind the leaf keeps the two apart, as both come from
// the same `colour`.
void strainBadge(Canvas& c, Rgba colour) {
    Sdf disc = circle({0.5f, 0.5f}, 0.44f);
    c.shadow(disc);
    c.outlined(disc, lit(shade(colour, 1.55f), 0.06f, 0.94f), shade(colour, 0.45f), 0.025f);
    leaf(c, {0.5f, 0.68f}, 0.34f, colour);
}

// ---- Text (strain names as pictures) -----------------------------------------------------------

bool drawText(Canvas& c, const std::vector<unsigned char>& font, const std::string& text,
              Rgba fillColour) {
    stbtt_fontinfo info;
    // `font` must not be empty, because its bytes are read here; the callers check that first.
    // Data that stb_truetype cannot use returns false with the canvas untouched.
    if (!stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)))
        return false;
    const int w = c.width(), h = c.height();
    const int pad = 6;
    float px = static_cast<float>(h) * 0.7f;
    float scale = stbtt_ScaleForPixelHeight(&info, px);
    // Adds up the advance of each character in font units and scales the total. Text is read one
    // byte per character, here and when drawing, so plain ASCII names come out as written.
    auto widthOf = [&](float s) {
        int total = 0;
        for (unsigned char ch : text) {
            int advance = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&info, ch, &advance, &lsb);
            total += advance;
        }
        return static_cast<float>(total) * s;
    };
    // Long names are shrunk to fit, short ones are not enlarged. Width grows in step with scale,
    // so one correction is enough: on a 256-pixel picture 244 are free, and a name 366 wide gets
    // two thirds of the scale.
    if (widthOf(scale) > static_cast<float>(w - 2 * pad)) {
        scale *= static_cast<float>(w - 2 * pad) / widthOf(scale);
        px = scale / stbtt_ScaleForPixelHeight(&info, 1.0f);
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Letter coverage, 0..1 per pixel, gathered for the whole text first. The outline has to be
    // made from all letters together, or one letter's outline would cover its neighbour.
    std::vector<float> mask(static_cast<std::size_t>(w) * h, 0);
    float x = (static_cast<float>(w) - widthOf(scale)) / 2;
    // `descent` is negative in stb_truetype. This centres the span from ascent to descent: with h
    // = 56 and scaled values 30 and -8 the baseline is (56 + 22) / 2 = 39, so the text covers 9 to
    // 47.
    const int baseline = static_cast<int>(
        (static_cast<float>(h) + static_cast<float>(ascent + descent) * scale) / 2);
    for (unsigned char ch : text) {
        int gw = 0, gh = 0, xo = 0, yo = 0;
        // The bitmap belongs to this code and is freed below. `xo` and `yo` place it relative to
        // the pen position and the baseline. A space has an empty bitmap, so the loops do nothing
        // and just the advance counts.
        unsigned char* g = stbtt_GetCodepointBitmap(&info, scale, scale, ch, &gw, &gh, &xo, &yo);
        for (int gy = 0; gy < gh; ++gy)
            for (int gx = 0; gx < gw; ++gx) {
                const int tx = static_cast<int>(x) + xo + gx, ty = baseline + yo + gy;
                // Clips glyph parts that fall outside the picture, which would otherwise write
                // beyond the mask.
                if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                float& m = mask[static_cast<std::size_t>(ty) * w + tx];
                // Takes the larger value because the boxes of neighbouring glyphs can overlap, and
                // an empty corner of one must not erase the other.
                m = std::max(m, static_cast<float>(g[gy * gw + gx]) / 255);
            }
        stbtt_FreeBitmap(g, nullptr);
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, ch, &advance, &lsb);
        x += static_cast<float>(advance) * scale;
    }
    // A dark outline (the mask widened by a few pixels), then the letters.
    const int r = std::max(2, h / 16);
    for (int y = 0; y < h; ++y)
        for (int xx = 0; xx < w; ++xx) {
            // The strongest coverage within r pixels, which spreads the letters evenly in all
            // directions. The work per pixel grows with the square of r.
            float o = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    // Skips the corners of the square search area, so the outline is round.
                    if (dx * dx + dy * dy > r * r) continue;
                    const int sx = xx + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    o = std::max(o, mask[static_cast<std::size_t>(sy) * w + sx]);
                }
            Rgba& p = c.pixels()[static_cast<std::size_t>(y) * w + xx];
            // Outline first, letter second: the other way round the dark colour would cover the
            // letters, as their own pixels are in the widened mask too.
            Canvas::blend(p, kInk, o * 0.9f);
            // The letters fade from 1.2 times as bright at the top of the picture to 0.9 at the
            // bottom.
            const float t = static_cast<float>(y) / static_cast<float>(h);
            Canvas::blend(p, shade(fillColour, 1.2f - 0.3f * t),
                          mask[static_cast<std::size_t>(y) * w + xx]);
        }
    return true;
}

// ---- Sample cross-promotion banners
// --------------------------------------------------------------

struct PromoGame {
    std::string file, title;
    Rgba sky, ground, accent;
};

// t = 0 gives `a` and t = 1 gives `b`, alpha included. It does not clamp, so callers keep t within
// 0..1.
Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// A 512 x 256 banner: sky, two hills, a sun, the game's leaf and its title across the bottom.
void promoBanner(Canvas& c, const std::vector<unsigned char>& font, const PromoGame& g) {
    // On a 512 x 256 picture y ends at 0.5, so this box covers the whole banner and the gradient
    // reaches the plain sky colour at the bottom edge.
    c.fill(box({0.5f, 0.25f}, {0.5f, 0.25f}),
           [=](V2 p) { return mix(shade(g.sky, 1.25f), g.sky, std::clamp(p.y / 0.5f, 0.f, 1.f)); });
    c.fill(circle({0.86f, 0.1f}, 0.07f), withAlpha(shade(g.accent, 1.5f), 0.95f), 2.0f);
    c.fill(circle({0.86f, 0.1f}, 0.11f), withAlpha(shade(g.accent, 1.6f), 0.25f), 8.0f);
    // The hills are large circles with their centres below the bottom edge at 0.5; just their
    // tops, from 0.36 and 0.38 down, are in the picture.
    c.fill(circle({0.22f, 0.78f}, 0.42f), shade(g.ground, 0.85f));
    c.fill(circle({0.8f, 0.86f}, 0.48f), g.ground);
    leaf(c, {0.17f, 0.3f}, 0.14f, g.accent);
    leaf(c, {0.83f, 0.34f}, 0.1f, shade(g.accent, 0.8f));
    // Without a font the banner is still complete apart from its title, so the run does not fail.
    if (font.empty()) return;
    // The title gets a smaller canvas, so drawText fits it to three quarters of the banner's
    // width. If drawing the text fails, this canvas stays transparent and the copy changes
    // nothing.
    Canvas title(c.width() * 3 / 4, c.height() / 3);
    drawText(title, font, g.title, hex("#FFFFFF"));
    // Centred across and slightly above the middle: a 384 x 85 title on a 512 x 256 banner starts
    // at (64, 80). It fits inside, which is why the copy below needs no bounds check.
    const int ox = (c.width() - title.width()) / 2, oy = c.height() / 2 - title.height() / 2 - 6;
    for (int y = 0; y < title.height(); ++y)
        for (int x = 0; x < title.width(); ++x) {
            const Rgba& src = title.pixels()[static_cast<std::size_t>(y) * title.width() + x];
            Canvas::blend(c.pixels()[static_cast<std::size_t>(y + oy) * c.width() + x + ox], src,
                          src.a);
        }
}

// Returns the program's exit code. The first banner that cannot be written ends the run with 1;
// those saved before it stay on disk.
int drawPromoSample(const fs::path& dir, const std::vector<unsigned char>& font) {
    const PromoGame games[] = {
        {"banner_skygarden.png", "Sky Garden", hex("#5FA8E8"), hex("#4E9A3A"), hex("#7BC74D")},
        {"banner_tidepool.png", "Tide Pool", hex("#2FB3B0"), hex("#D9C27A"), hex("#3E8FD8")},
        {"banner_ember.png", "Ember Bakery", hex("#F29A4A"), hex("#8A4B2A"), hex("#E0A030")},
    };
    for (const auto& g : games) {
        Canvas canvas(512, 256);
        promoBanner(canvas, font, g);
        if (!canvas.save(dir / g.file)) {
            std::cerr << "make-sprites: cannot write " << (dir / g.file) << "\n";
            return 1;
        }
    }
    std::cout << "make-sprites: " << std::size(games) << " sample banners in " << dir.string()
              << "\n";
    return 0;
}

// ---- What the content names -------------------------------------------------------------------

struct Strain {
    std::string key, name;
    Rgba colour;
};

// Walks through nested arrays and objects and looks at their values, not at object keys. The set
// removes repeats and later gives a sorted drawing order.
void collectNames(const Json& j, std::set<std::string>& out) {
    static const std::regex kSprite(R"((ui|bud|strain|seed|nutrient|pot|accessory|upgrade)/[A-Za-z0-9_]+)");
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // The whole string has to match, so a sentence that merely mentions a sprite is passed
        // over. A new kind of sprite needs its prefix in the pattern as well as a branch in main.
        if (std::regex_match(s, kSprite)) out.insert(s);
    } else if (j.is_structured()) {
        for (const auto& v : j) collectNames(v, out);
    }
}

std::optional<Json> readJson(const fs::path& file) {
    std::ifstream in(file);
    // With exceptions switched off, bad input comes back as a discarded value. A file that cannot
    // be opened reads as empty and ends the same way.
    auto j = Json::parse(in, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// The strains in the order the game lists them (their index is "strain/<i>").
void collectStrains(const Json& j, std::vector<Strain>& out) {
    if (j.is_object()) {
        // An object counts as a strain when it has both fields; one with just a colour or just a
        // name is searched for nested strains but not added.
        if (j.contains("MyPrefName") && j.contains("SeedColor") && j["MyPrefName"].is_string()) {
            // The displayed name falls back to the key when the object has no "itemName".
            Strain s{j["MyPrefName"], j.value("itemName", j["MyPrefName"].get<std::string>()),
                     hex(j["SeedColor"].get<std::string>())};
            // The first entry with a key wins and later ones are dropped, because a repeat would
            // shift the numbers of the strains after it.
            if (std::none_of(out.begin(), out.end(),
                             [&](const Strain& o) { return o.key == s.key; }))
                out.push_back(s);
        }
        // Goes on into the children even after a match, so strains nested in other objects are
        // found too.
        for (const auto& [k, v] : j.items()) collectStrains(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) collectStrains(v, out);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The default folder is set by the build; --content replaces it.
    fs::path content = CANOPY_CONTENT_DIR;
    std::optional<fs::path> promoSample;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last without its value fails this test and ends in the usage text.
        if (a == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (a == "--promo-sample" && i + 1 < argc) {
            promoSample = argv[++i];
        } else {
            std::cerr << "usage: make-sprites [--content DIR] | --promo-sample DIR\n";
            // Asking for help is a success; an unknown or incomplete option exits with 2.
            return a == "--help" ? 0 : 2;
        }
    }
    auto loadFont = [] {
        std::ifstream f("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", std::ios::binary);
        // A font file that is not there gives an empty vector, not an error. Both modes then leave
        // out the text and draw the rest.
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
    };
    // The banner mode ends here, so it neither needs nor checks the content folder.
    if (promoSample) return drawPromoSample(*promoSample, loadFont());
    // The error_code form keeps a failed check from throwing; the message below is printed
    // instead.
    if (std::error_code ec; !fs::is_directory(content, ec)) {
        std::cerr << "make-sprites: no content folder " << content.string() << "\n";
        return 2;
    }
    std::set<std::string> names;
    std::vector<Strain> strains;
    Json materials = Json::object();
    for (const auto& e : fs::recursive_directory_iterator(content)) {
        if (e.path().extension() != ".json") continue;
        auto j = readJson(e.path());
        if (!j) {
            // One broken file is reported and passed over, and the names in the others are still
            // drawn.
            std::cerr << "make-sprites: not JSON, skipped: " << e.path() << "\n";
            continue;
        }
        // Just the file directly in the content folder is taken as the material table. Its strings
        // are not gathered as sprite names; the table is used to look up colours and to skip names
        // below.
        if (e.path().filename() == "materials.json" && e.path().parent_path() == content) {
            materials = *j;
            continue;
        }
        collectNames(*j, names);
        collectStrains(*j, strains);
    }
    const std::vector<unsigned char> font = loadFont();
    // The pointer stays valid because `strains` no longer changes once the files are read; some
    // drawing functions below keep it.
    auto strainNamed = [&](const std::string& key) -> const Strain* {
        for (const auto& s : strains)
            if (s.key == key) return &s;
        return nullptr;
    };
    // The material's own alpha is dropped, so a picture taken from a see-through material is still
    // solid.
    auto materialColour = [&](const std::string& key, Rgba fallback) {
        if (materials.contains(key) && materials[key].contains("color"))
            return withAlpha(hex(materials[key]["color"].get<std::string>()), 1);
        return fallback;
    };
    const Rgba nutrientColours[] = {hex("#5DBB4C"), hex("#3E8FD8"), hex("#E0A030"), hex("#C0508A")};

    using Draw = std::function<void(Canvas&)>;
    const std::map<std::string, Draw> fixed = {
        {"ui/cash", cash},
        {"ui/gold", [](Canvas& c) { coin(c, hex("#FFF2CC")); }},
        {"ui/energy", bolt},
        {"ui/rp", researchStar},
        {"ui/home", [](Canvas& c) { roundButton(c, hex("#E58A2E"), houseSymbol()); }},
        {"ui/pause", [](Canvas& c) { roundButton(c, hex("#3A9AA8"), pauseSymbol()); }},
        {"ui/hand", interactHand},
        {"ui/water", waterDrop},
        {"ui/seed",
         [](Canvas& c) {
             seedShape(c, {0.5f, 0.5f}, 0.3f, hex("#8A5A32"));
         }},
        {"ui/nutrient", [&](Canvas& c) { bottle(c, nutrientColours[0]); }},
        {"ui/scissors", scissors},
        {"ui/pot", [](Canvas& c) { flowerPot(c, hex("#B8683A")); }},
        {"ui/bud", [](Canvas& c) { bud(c, hex("#6AAE3C")); }},
        {"ui/joint", [](Canvas& c) { joint(c, false); }},
        {"ui/joint_bubble", [](Canvas& c) { joint(c, true); }},
        {"ui/glow", glow},
        {"ui/clock", clockFace},
        {"ui/crosshair", crosshair},
        {"ui/LockIcon", padlock},
        {"ui/stars", stars},
        {"ui/tap", tapHint},
        {"ui/spinner", spinner},
        {"ui/turn_right", [](Canvas& c) { turnArrow(c, true); }},
        {"ui/turn_left", [](Canvas& c) { turnArrow(c, false); }},
        {"ui/joystick_bg", joystickBase},
        {"ui/joystick_handle", joystickHandle},
        {"ui/level_badge", levelBadge},
        {"upgrade/CO2Cylinder", co2Cylinder},
        {"upgrade/AirConditioner", airConditioner},
        {"upgrade/Fan", fanPicture},
        {"upgrade/LED", ledPanel},
        {"upgrade/Sofa", sofa},
        {"upgrade/VendingMachine", vendingMachine},
        {"upgrade/Showcase", showcaseShelf},
        {"upgrade/Posters", posters},
    };
    // Kept apart from the table above because each of these can also be asked for in a bubble.
    const std::map<std::string, Draw> accessories = {{"GlassPipe", glassPipe},
                                                     {"Grinder", grinder},
                                                     {"Lighter", lighter},
                                                     {"RollingPapers", papers}};

    const fs::path out = content / "sprites";
    int written = 0;
    std::vector<std::string> left;
    // Goes through the names found in the content, so a picture in the tables that no content file
    // mentions is not written.
    for (const std::string& name : names) {
        if (materials.contains(name)) continue;  // a 3D material, not a picture
        // The pattern in collectNames guarantees a slash, so both halves exist.
        const std::string kind = name.substr(0, name.find('/'));
        std::string rest = name.substr(name.find('/') + 1);
        // Tests and changes at once: on a match the suffix is removed from `rest`.
        // "BlueDream_small" returns true and leaves "BlueDream", which the strain lookup needs. A
        // name that is nothing but the suffix does not match.
        auto ends = [&](const std::string& suffix) {
            if (rest.size() <= suffix.size() ||
                rest.compare(rest.size() - suffix.size(), suffix.size(), suffix))
                return false;
            rest.resize(rest.size() - suffix.size());
            return true;
        };
        int w = 96, h = 96;
        // Left empty when no branch can draw the name, which is how such names are recognised
        // further down.
        Draw draw;
        // Exact names come first, so they win over the rules by kind that follow.
        if (auto it = fixed.find(name); it != fixed.end()) {
            draw = it->second;
            if (name == "ui/joystick_bg") w = h = 128;
            // The wide shape is what the stars drawing expects, as it places everything by the
            // ratio of height to width.
            if (name == "ui/stars") w = 192, h = 52;
        } else if (kind == "bud") {
            // Has to run before the lookup, because the strain's key does not contain the suffix.
            const bool small = ends("_small");
            if (const Strain* s = strainNamed(rest))
                draw = [c = s->colour](Canvas& cv) { bud(cv, c); };
            if (small) w = h = 48;
        } else if (kind == "strain") {
            // Suffixes are tried before the number and the plain key, so the order of these
            // branches decides how a name is read.
            if (ends("_name")) {
                // Without a font there is nothing to draw, so the name ends up in the list of
                // names left over.
                if (const Strain* s = strainNamed(rest); s && !font.empty()) {
                    draw = [&font, s](Canvas& cv) {
                        drawText(cv, font, s->name, shade(s->colour, 1.3f));
                    };
                    w = 256, h = 56;
                }
            } else if (ends("_unlock")) {
                if (const Strain* s = strainNamed(rest))
                    draw = [c = s->colour](Canvas& cv) { unlockBurst(cv, c); };
                w = h = 128;
            } else if (!rest.empty() && std::all_of(rest.begin(), rest.end(), ::isdigit)) {
                const std::size_t i = std::stoul(rest);
                // A number beyond the last strain gets no picture and is listed at the end.
                if (i < strains.size())
                    draw = [c = strains[i].colour](Canvas& cv) { strainBadge(cv, c); };
            } else if (const Strain* s = strainNamed(rest)) {
                draw = [c = s->colour](Canvas& cv) { strainBadge(cv, c); };
            }
        } else if (kind == "seed") {
            if (const Strain* s = strainNamed(rest))
                draw = [c = s->colour](Canvas& cv) { seedPacket(cv, c); };
        } else if (kind == "nutrient" && rest.size() == 2 && rest[0] == 'N' &&
                   std::isdigit(rest[1])) {
            // The digit selects one of four colours and wraps round: N3 and N7 both use index 3,
            // N4 uses index 0.
            const Rgba c = nutrientColours[(rest[1] - '0') % 4];
            draw = [c](Canvas& cv) { bottle(cv, c); };
        } else if (kind == "pot" && ends("Card")) {
            // `ends` has already removed "Card", so a name such as "pot/ClayCard" takes its colour
            // from the material "pot/Clay", or the clay brown given here if there is none.
            const Rgba c = materialColour("pot/" + rest, hex("#B8683A"));
            draw = [c](Canvas& cv) { flowerPot(cv, c); };
        } else if (kind == "accessory") {
            // Removes the suffix before the lookup, so one table entry serves both the plain
            // picture and the one in a bubble.
            const bool bubble = ends("_bubble");
            if (auto it = accessories.find(rest); it != accessories.end()) {
                draw =
                    bubble ? Draw([d = it->second](Canvas& cv) { inBubble(cv, d); }) : it->second;
            }
        }
        if (!draw) {
            // Not an error: the names are printed at the end and the exit code stays 0.
            left.push_back(name);
            continue;
        }
        // A new transparent canvas for each name, so nothing carries over from the picture before.
        Canvas canvas(w, h);
        draw(canvas);
        // `name` still holds the kind and any suffix, since just `rest` was shortened, so the file
        // path matches the name in the content exactly.
        if (!canvas.save(out / (name + ".png"))) {
            std::cerr << "make-sprites: cannot write " << (out / (name + ".png")) << "\n";
            // Stops at the first file that cannot be written; pictures saved earlier in the run
            // remain.
            return 1;
        }
        ++written;
    }
    std::cout << "make-sprites: " << written << " pictures in " << out.string() << "\n";
    if (!left.empty()) {
        std::cout << "drawn by the client as shapes:";
        for (const auto& n : left) std::cout << " " << n;
        std::cout << "\n";
    }
    return 0;
}
