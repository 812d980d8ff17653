/*
 * Draws the game's canvases and world labels as flat shapes and text into an ImGui draw list.
 * draw() stores the list, camera, screen size and scale in members, orders the canvases and walks
 * the object tree of each; an object's rectangle becomes four projected corners, which drawImage
 * and drawText turn into primitives. The helpers read those members, so they work only within a
 * draw() call, and loadFonts must have run before any text is drawn. Corners keep one order
 * throughout: bottom left, bottom right, top right, top left. World y points up and ImGui's y
 * points down, so y is flipped on projection.
 */
#include "desktop/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/rich_text.h"
#include "platform/render/figure.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/world/camera.h"
#include "platform/world/physics_system.h"

namespace canopy::desktop {
namespace {

constexpr float kPi = 3.14159265358979f;

// Clamps each channel to 0..1 and rounds to the nearest byte: 0.5 gives 0.5 * 255 + 0.5 = 128.
// `alpha` multiplies the colour's own alpha, so callers pass only the additional fade.
ImU32 toImColor(Color c, float alpha) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha));
}

ImVec2 lerp2(ImVec2 a, ImVec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float distance2(ImVec2 a, ImVec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Checks one level edge (0 to 1) and one upright edge (0 to 3), each within half a point, which
// settles it for a parallelogram. A quarter turn fails the test, since edge 0 to 1 is then
// upright.
bool isAxisAligned(const ImVec2 p[4]) {
    return std::fabs(p[0].y - p[1].y) < 0.5f && std::fabs(p[0].x - p[3].x) < 0.5f;
}

// Placeholder shapes: sticks, knobs, dots and badges read better as discs than as panels.
bool looksRound(const std::string& sprite) {
    // A case-sensitive search for the word anywhere in the name; an empty name matches nothing.
    for (const char* word : {"joystick", "circle", "round", "dot", "knob", "badge", "coin"})
        if (sprite.find(word) != std::string::npos) return true;
    return false;
}

// Leaves the outline in the list's current path, so the caller must fill or stroke it next, which
// also empties the path. There is one segment per two points of the larger radius, held to 16..64:
// a radius of 60 gives 30.
void ellipsePath(ImDrawList& list, ImVec2 c, float rx, float ry) {
    const int n = std::clamp(static_cast<int>(std::max(rx, ry) / 2), 16, 64);
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        list.PathLineTo({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
}

void fillEllipse(ImDrawList& list, ImVec2 c, float rx, float ry, ImU32 col) {
    ellipsePath(list, c, rx, ry);
    list.PathFillConvex(col);
}

void strokeEllipse(ImDrawList& list, ImVec2 c, float rx, float ry, ImU32 col) {
    ellipsePath(list, c, rx, ry);
    list.PathStroke(col, ImDrawFlags_Closed, 1.5f);
}

}  // namespace

// Needs a current ImGui context. The same file is loaded at two sizes, so that small text is not
// shrunk from large glyphs. The overload with an error code treats an unreadable path as no file
// instead of throwing.
void UiRenderer::loadFonts(const std::filesystem::path& fontFile) {
    ImGuiIO& io = ImGui::GetIO();
    std::error_code ec;
    if (std::filesystem::is_regular_file(fontFile, ec)) {
        ImFontConfig config;
        config.OversampleH = 2;
        smallFont_ = io.Fonts->AddFontFromFileTTF(fontFile.string().c_str(), 22.0f, &config);
        largeFont_ = io.Fonts->AddFontFromFileTTF(fontFile.string().c_str(), 56.0f, &config);
    }
    // If either size is missing, both pointers take the built-in font, so the text code can use
    // them without a null check.
    if (!smallFont_ || !largeFont_) {
        smallFont_ = largeFont_ = io.Fonts->AddFontDefault();
    }
}

// Points of a screen-space canvas are already in pixels; only world-space ones go through the
// camera. `inFront` is cleared but never set, so the caller starts it as true and one flag can
// gather several corners. Without a camera, z is -1 and fails the test against 0.
ImVec2 UiRenderer::toPoints(Vec3 world, bool worldSpace, bool* inFront) const {
    Vec3 screen = world;
    if (worldSpace) {
        screen = camera_ ? camera_->worldToScreenPoint(world) : Vec3(0, 0, -1);
        if (inFront && screen.z <= (camera_ ? camera_->nearClipPlane : 0.0f)) *inFront = false;
    }
    // Flips y and scales to points: y = 100 on a screen 1080 pixels high, at 0.5 points per pixel,
    // becomes (1080 - 100) * 0.5 = 490.
    return {screen.x * pointsPerPixel_, (screen_.y - screen.y) * pointsPerPixel_};
}

UiRenderer::Quad UiRenderer::quadOf(RectTransform& rt, bool worldSpace) const {
    const Rect r = rt.rect();
    const glm::mat4 m = rt.transform().localToWorld();
    const Vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    Quad q;
    for (int i = 0; i < 4; ++i) {
        const Vec4 w = m * Vec4(corners[i].x, corners[i].y, 0, 1);
        // A single corner at or behind the near plane hides the whole quad; it is not cut at the
        // plane.
        q.p[i] = toPoints(Vec3(w), worldSpace, &q.visible);
    }
    return q;
}

// Casts a ray from the eye to the canvas and asks whether something stops it clearly short of the
// canvas. Without a camera the answer is true, so the canvas is skipped.
bool UiRenderer::hiddenBehindWall(GameObject& canvasObject) const {
    if (!camera_) return true;
    const Vec3 eye = camera_->transform().position();
    const Vec3 at = canvasObject.transform().position();
    const Vec3 d = at - eye;
    const float length = glm::length(d);
    // Guards the division below: with eye and canvas at one spot there is no direction to cast in.
    if (length < 1e-3f) return false;
    auto hit = physics::raycast(eye, d / length, length);
    // A hit in the last 0.3 units counts as whatever the canvas is fixed to. With the canvas 5
    // units away, a hit at 4.8 leaves it visible, while one at 4.5 goes on to the owner check.
    if (!hit || !hit->gameObject || hit->distance > length - 0.3f) return false;
    // The label's own owner (a person's body) does not hide it.
    for (GameObject* o = &canvasObject; o; o = o->parent()) {
        if (o == hit->gameObject) return false;
        // At the nearest ancestor with a Figure, a hit on anything beneath that ancestor counts as
        // the same body. The climb ends there, so objects above the figure are not compared.
        if (o->getComponent<Figure>()) {
            for (GameObject* h = hit->gameObject; h; h = h->parent())
                if (h == o) return false;
            break;
        }
    }
    return true;
}

void UiRenderer::draw(Engine& engine, Camera* camera, const render::RenderModel& model,
                      ImDrawList& list, Vec2 screenPixels, float pointsPerPixel) {
    list_ = &list;
    camera_ = camera;
    screen_ = screenPixels;
    pointsPerPixel_ = pointsPerPixel;

    std::vector<Canvas*> canvases;
    // A nested canvas without its own sorting is left out here, because drawObject reaches it
    // through its parent.
    for (Canvas* c : engine.findObjectsOfType<Canvas>())
        if (c->enabled() && (c->isRootCanvas() || c->overrideSorting)) canvases.push_back(c);
    // World canvases come first so that screen ones cover them, then lower orders before higher.
    // The stable sort keeps canvases of equal order in the sequence the engine returned.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        if (a->isScreenSpace() != b->isScreenSpace()) return !a->isScreenSpace();
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    });
    // World labels (names, order bubbles, patience bars) lie under the HUD, and go while a panel
    // covers the view.
    const bool labels = !model.labelsHidden;
    // Starting as true when labels are hidden switches off both drawLabels calls below. Otherwise
    // the labels go in just before the first screen canvas, or after the loop if there is none.
    bool namesDrawn = !labels;
    for (Canvas* c : canvases) {
        if (c->isScreenSpace() && !namesDrawn) {
            drawLabels(model);
            namesDrawn = true;
        }
        // The ray test stands last, so its cost falls only on world canvases that could otherwise
        // be drawn.
        if (!c->isScreenSpace() && (!labels || !camera_ || hiddenBehindWall(c->gameObject())))
            continue;
        drawCanvas(*c);
    }
    if (!namesDrawn) drawLabels(model);
    // The list is borrowed for this call only, so the pointer to it is dropped.
    list_ = nullptr;
}

void UiRenderer::drawCanvas(Canvas& canvas) {
    drawObject(canvas.gameObject(), canvas);
}

// Draws the object before its children, so children and later siblings land on top. An inactive
// object ends its whole branch; one without a RectTransform draws nothing itself but still passes
// on to its children.
void UiRenderer::drawObject(GameObject& object, Canvas& canvas) {
    if (!object.activeInHierarchy()) return;
    const bool worldSpace = !canvas.isScreenSpace();
    RectTransform* rt = object.getComponent<RectTransform>();
    if (rt) {
        for (auto& c : object.components()) {
            if (c->isDestroying() || !c->enabled()) continue;
            if (auto* image = dynamic_cast<Image*>(c.get())) {
                Quad q = quadOf(*rt, worldSpace);
                if (q.visible) drawImage(*image, q);
            } else if (auto* text = dynamic_cast<Text*>(c.get())) {
                // The height in the rectangle's own units goes along, so that drawText can tell
                // how many points one unit covers.
                Quad q = quadOf(*rt, worldSpace);
                if (q.visible) drawText(*text, q, rt->rect().height);
            }
        }
    }
    // A scroll view shows its content only inside its view.
    bool clipped = false;
    if (auto* scroll = object.getComponent<ScrollRect>(); scroll && scroll->enabled()) {
        // ImGui clips to upright rectangles, so a turned view is clipped to the box around its
        // corners. The `true` below intersects that box with the clip already in force, which
        // keeps an inner scroll view inside an outer one.
        Quad v = quadOf(scroll->view(), worldSpace);
        ImVec2 lo{std::min({v.p[0].x, v.p[1].x, v.p[2].x, v.p[3].x}),
                  std::min({v.p[0].y, v.p[1].y, v.p[2].y, v.p[3].y})};
        ImVec2 hi{std::max({v.p[0].x, v.p[1].x, v.p[2].x, v.p[3].x}),
                  std::max({v.p[0].y, v.p[1].y, v.p[2].y, v.p[3].y})};
        list_->PushClipRect(lo, hi, true);
        clipped = true;
    }
    for (auto& child : object.children()) {
        // A nested canvas with its own sorting order is drawn in its own turn.
        if (Canvas* nested = child->getComponent<Canvas>(); nested && nested->overrideSorting)
            continue;
        drawObject(*child, canvas);
    }
    if (clipped) list_->PopClipRect();
}

void UiRenderer::drawImage(Image& image, const Quad& q) {
    // Divides the image's own alpha out again, leaving the fade that comes from elsewhere: own 0.5
    // and effective 0.25 give 0.5. The floor prevents division by zero, and a result of about one
    // byte step is not worth drawing.
    const float alpha = image.effectiveAlpha() / std::max(image.color.a, 1e-6f);
    if (image.color.a * alpha <= 0.004f) return;
    const GLuint texture = sprites_.texture(image.sprite);
    Color tint = image.color;
    // A named sprite without a texture takes a colour derived from its name, multiplied by the
    // image's colour so that tints still show.
    if (!texture && !image.sprite.empty()) {
        const Color base = colorForSpriteName(image.sprite);
        tint = {tint.r * base.r, tint.g * base.g, tint.b * base.b, tint.a};
    }
    const ImU32 col = toImColor(tint, alpha);

    // Points of the image's rectangle by (u, v): u left to right, v bottom to top.
    auto at = [&q](float u, float v) {
        // Interpolates along the bottom and top edges by u, then between those two points by v, so
        // it holds for turned quads too.
        return lerp2(lerp2(q.p[0], q.p[1], u), lerp2(q.p[3], q.p[2], u), v);
    };
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    const bool filled = image.type == Image::Type::Filled;
    const float fill = image.fillAmount();
    if (filled && fill <= 0.0f) return;
    const bool radial = filled && image.fillMethod != Image::FillMethod::Horizontal &&
                        image.fillMethod != Image::FillMethod::Vertical;
    // Narrows the drawn range instead of scaling the picture. A fill of 0.3 covers u 0 to 0.3 from
    // origin 0, and u 0.7 to 1 from origin 1; the texture coordinates use the same range, so the
    // picture is cut, not squeezed.
    if (filled && image.fillMethod == Image::FillMethod::Horizontal) {
        if (image.fillOrigin == 1)
            u0 = 1 - fill;
        else
            u1 = fill;
    } else if (filled && image.fillMethod == Image::FillMethod::Vertical) {
        if (image.fillOrigin == 1)
            v0 = 1 - fill;
        else
            v1 = fill;
    }

    // A radial fill that is practically full falls through to the ordinary drawing below.
    if (radial && fill < 0.999f) {
        // A pie from the origin side (bottom, right, top, left) round the centre.
        const float start[4] = {-kPi / 2, 0, kPi / 2, kPi};
        // The clamp keeps an unexpected origin from reading outside the table.
        const float a0 = start[std::clamp(image.fillOrigin, 0, 3)];
        // Angles grow anticlockwise because v points up, so a clockwise fill runs with a negative
        // sign.
        const float dir = image.fillClockwise ? -1.0f : 1.0f;
        const int segments = std::max(6, static_cast<int>(48 * fill));
        const ImVec2 centre = at(0.5f, 0.5f);
        const ImVec2 uvWhite = ImGui::GetIO().Fonts->TexUvWhitePixel;
        // The texture must be set before PrimReserve: reserved vertices belong to the current draw
        // command, and a change of texture starts another.
        if (texture)
            list_->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)));
        // PrimVtx writes one vertex and one index, so the reservation must match the loop exactly
        // at three of each per slice. A fill of 0.5 makes 24 slices, hence 72.
        list_->PrimReserve(segments * 3, segments * 3);
        for (int i = 0; i < segments; ++i) {
            const float t0 =
                a0 + dir * 2 * kPi * fill * static_cast<float>(i) / static_cast<float>(segments);
            const float t1 = a0 + dir * 2 * kPi * fill * static_cast<float>(i + 1) /
                                      static_cast<float>(segments);
            // A radius of 0.5 in (u, v) puts the rim on the ellipse inscribed in the image's
            // rectangle.
            const float uA = 0.5f + 0.5f * std::cos(t0), vA = 0.5f + 0.5f * std::sin(t0);
            const float uB = 0.5f + 0.5f * std::cos(t1), vB = 0.5f + 0.5f * std::sin(t1);
            // Texture rows are counted from the top, hence 1 - v. Without a texture each vertex
            // samples the font atlas's white pixel, so `col` shows unchanged.
            auto uv = [&](float u, float v) { return texture ? ImVec2(u, 1 - v) : uvWhite; };
            list_->PrimVtx(centre, uv(0.5f, 0.5f), col);
            list_->PrimVtx(at(uA, vA), uv(uA, vA), col);
            list_->PrimVtx(at(uB, vB), uv(uB, vB), col);
        }
        if (texture) list_->PopTextureID();
        return;
    }

    const ImVec2 bl = at(u0, v0), br = at(u1, v0), tr = at(u1, v1), tl = at(u0, v1);
    if (texture) {
        list_->AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), tl, tr,
                            br, bl, ImVec2(u0, 1 - v1), ImVec2(u1, 1 - v1), ImVec2(u1, 1 - v0),
                            ImVec2(u0, 1 - v0), col);
        return;
    }
    const ImVec2 corners[4] = {bl, br, tr, tl};
    if (isAxisAligned(corners)) {
        const ImVec2 lo{std::min(bl.x, tr.x), std::min(bl.y, tr.y)};
        const ImVec2 hi{std::max(bl.x, tr.x), std::max(bl.y, tr.y)};
        const float w = hi.x - lo.x, h = hi.y - lo.y;
        // A named sprite is a picture the artist drew: soften it into a rounded panel; a plain
        // image (no sprite) stays a rectangle, as a bar background or a cover should.
        const float rounding = image.sprite.empty() ? 0.0f : std::min({w, h, 40.0f}) * 0.22f;
        if (looksRound(image.sprite)) {
            const ImVec2 c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
            fillEllipse(*list_, c, w / 2, h / 2, col);
            // Up to 12 points in either direction the shape goes without its dark outline, which
            // would take up much of it.
            if (w > 12 && h > 12)
                strokeEllipse(*list_, c, w / 2, h / 2, toImColor({0, 0, 0, 0.35f}, alpha));
            return;
        }
        // The corner radius is 22% of the shorter side, with that side counted up to 40 points, so
        // it never exceeds 8.8.
        list_->AddRectFilled(lo, hi, col, rounding);
        if (!image.sprite.empty() && w > 12 && h > 12)
            list_->AddRect(lo, hi, toImColor({0, 0, 0, 0.35f}, alpha), rounding, 0, 1.5f);
    } else {
        list_->AddQuadFilled(tl, tr, br, bl, col);
    }
}

// Splits the text into lines held as pointers into `s`, then places the block in the box and draws
// line by line. Sizes and positions are in points.
void UiRenderer::drawString(const std::string& s, ImVec2 boxMin, ImVec2 boxMax, float size,
                            int alignment, ImU32 color, bool wrap) {
    ImFont* font = size <= 28.0f ? smallFont_ : largeFont_;
    const TextAnchor anchor = static_cast<TextAnchor>(alignment);
    const float width = boxMax.x - boxMin.x;
    // Lines: the text's own breaks, then word wrap inside the box.
    std::vector<std::pair<const char*, const char*>> lines;
    const char* p = s.c_str();
    const char* end = p + s.size();
    // The wrap function expects a factor of the font's loaded size, not a size in points: 11 with
    // a font loaded at 22 is 0.5.
    const float scale = size / font->FontSize;
    // The test is <= so that an empty text, or one ending in a line break, still yields an empty
    // last line that counts towards the height.
    while (p <= end) {
        const char* lineEnd = std::find(p, end, '\n');
        const char* at = p;
        do {
            const char* cut = lineEnd;
            if (wrap && width > size) cut = font->CalcWordWrapPositionA(scale, at, lineEnd, width);
            // Takes at least one byte per round; otherwise a box too narrow for the first
            // character would repeat this loop forever.
            if (cut <= at) cut = std::min(lineEnd, at + 1);
            lines.emplace_back(at, cut);
            at = cut;
            while (at < lineEnd && *at == ' ') ++at;
        } while (at < lineEnd);
        if (lineEnd >= end) break;
        p = lineEnd + 1;
    }
    const float lineHeight = size * 1.05f;
    const float total = lineHeight * static_cast<float>(lines.size());
    // The anchor decides what share of the free height lies above the text. Two lines at size 20
    // take 42 points, so a box 100 high has 58 free, and a share of 0.5 starts 29 below the top.
    // Text taller than its box makes this negative and spills out.
    float y = boxMin.y + (boxMax.y - boxMin.y - total) * anchorFractionFromTop(anchor);
    // Light text gets a soft drop shadow, so it reads over any part of the rooms.
    const ImVec4 f = ImGui::ColorConvertU32ToFloat4(color);
    // Weighted brightness: pure green scores 0.587 and counts as light, pure red scores 0.299 and
    // does not.
    const bool light = f.x * 0.299f + f.y * 0.587f + f.z * 0.114f > 0.55f;
    const Color c = light ? Color{0, 0, 0, 0.55f} : Color{0, 0, 0, 0};
    const float shadowAlpha = f.w;
    for (auto [a, b] : lines) {
        const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, a, b);
        const float x = boxMin.x + (width - extent.x) * anchorFractionX(anchor);
        if (c.a > 0) {
            // The offset grows with the text but is at least one point; size 36 gives 2. The
            // shadow is drawn first so that the text covers it.
            const float o = std::max(1.0f, size / 18.0f);
            list_->AddText(font, size, ImVec2(x + o, y + o), toImColor(c, shadowAlpha), a, b);
        }
        list_->AddText(font, size, ImVec2(x, y), color, a, b);
        y += lineHeight;
    }
}

// Works out the size in points and hands over the upright box around the quad, so text stays level
// even when its rectangle is turned.
void UiRenderer::drawText(Text& text, const Quad& q, float unitsHigh) {
    const float alpha = text.effectiveAlpha() / std::max(text.color.a, 1e-6f);
    if (text.text.empty() || text.color.a * alpha <= 0.004f) return;
    const std::string s = text.richText ? withoutMarkup(text.text) : text.text;
    const ImVec2 lo{std::min({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x}),
                    std::min({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y})};
    const ImVec2 hi{std::max({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x}),
                    std::max({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y})};
    // Points per unit, from the left edge's length on screen: 60 points for 30 units is 2, which
    // turns font size 14 into 28. A rectangle without height uses 1.
    const float perUnit = unitsHigh > 1e-4f ? distance2(q.p[0], q.p[3]) / unitsHigh : 1.0f;
    float size = static_cast<float>(text.fontSize) * perUnit;
    if (text.bestFit) {
        // The largest size between the limits at which the text fits its box.
        ImFont* font = largeFont_;
        float lo2 = static_cast<float>(text.resizeTextMinSize) * perUnit;
        float hi2 = static_cast<float>(text.resizeTextMaxSize) * perUnit;
        size = lo2;
        // Halves the range each round. With limits of 10 and 40 it tries 25, then 32.5 if that
        // fitted or 17.5 if not. `size` moves only to values that fitted, so text that never fits
        // is drawn at the minimum.
        for (int i = 0; i < 8 && hi2 - lo2 > 0.5f; ++i) {
            const float mid = (lo2 + hi2) / 2;
            const ImVec2 ext = font->CalcTextSizeA(mid, 1e9f, hi.x - lo.x, s.c_str());
            if (ext.x <= hi.x - lo.x + 1 && ext.y <= hi.y - lo.y + 1) {
                size = mid;
                lo2 = mid;
            } else {
                hi2 = mid;
            }
        }
    }
    if (size < 3.0f) return;
    drawString(s, lo, hi, size, static_cast<int>(text.alignment), toImColor(text.color, alpha),
               true);
}

// Centres each label on its projected position, over a dark plate. Labels behind the near plane,
// deeper than their own maxDistance or blocked by something are skipped.
void UiRenderer::drawLabels(const render::RenderModel& model) {
    if (!camera_) return;
    for (const render::Label& label : model.labels) {
        const std::string& name = label.text;
        const Vec3 head = label.position;
        const Vec3 screen = camera_->worldToScreenPoint(head);
        if (screen.z <= camera_->nearClipPlane || screen.z > label.maxDistance) continue;
        const Vec3 eye = camera_->transform().position();
        if (auto hit = physics::raycast(eye, glm::normalize(head - eye), glm::length(head - eye));
            hit && hit->distance < glm::length(head - eye) - 0.5f) {
            bool own = false;
            // A hit on the label's owner, or on anything beneath it, does not block the label.
            for (GameObject* h = hit->gameObject; h; h = h->parent()) own = own || h == label.owner;
            if (!own) continue;
        }
        // Shrinks with depth between 12 and 30, measured for a screen 720 pixels high, then scales
        // with the real height. Depth 10 gives 22, which is 44 pixels on a 1440-pixel screen,
        // before conversion to points.
        const float size =
            std::clamp(220.0f / screen.z, 12.0f, 30.0f) * screen_.y / 720.0f * pointsPerPixel_;
        const ImVec2 centre{screen.x * pointsPerPixel_, (screen_.y - screen.y) * pointsPerPixel_};
        ImFont* font = size <= 28 ? smallFont_ : largeFont_;
        const ImVec2 ext = font->CalcTextSizeA(size, 1e9f, 0, name.c_str());
        const ImVec2 lo{centre.x - ext.x / 2 - size * 0.35f, centre.y - ext.y / 2 - size * 0.15f};
        const ImVec2 hi{centre.x + ext.x / 2 + size * 0.35f, centre.y + ext.y / 2 + size * 0.15f};
        list_->AddRectFilled(lo, hi, IM_COL32(20, 24, 30, 170), size * 0.4f);
        list_->AddText(font, size, ImVec2(centre.x - ext.x / 2, centre.y - ext.y / 2),
                       IM_COL32(255, 255, 255, 255), name.c_str());
    }
}

}  // namespace canopy::desktop
