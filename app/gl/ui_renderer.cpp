#include "gl/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gl/rich_text.h"
#include "platform/math.h"
#include "platform/render/figure.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/world/camera.h"
#include "platform/world/physics_system.h"

namespace canopy::desktop {
namespace {

// The labels over the world are drawn at the HUD's own scale: a canvas unit of a bubble is this
// many HUD units, a name this many HUD units high; and from this distance (metres) on they
// shrink with it, down to the share below.
constexpr float kWorldPieceUnits = 0.55f;
constexpr float kNameUnits = 24.0f;
constexpr float kFullSizeWithin = 3.0f;
constexpr float kFarthestShare = 0.7f;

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

bool isAxisAligned(const ImVec2 p[4]) {
    return std::fabs(p[0].y - p[1].y) < 0.5f && std::fabs(p[0].x - p[3].x) < 0.5f;
}

// Placeholder shapes: sticks, knobs, dots and badges read better as discs than as panels.
bool looksRound(const std::string& sprite) {
    for (const char* word : {"joystick", "circle", "round", "dot", "knob", "badge", "coin"})
        if (sprite.find(word) != std::string::npos) return true;
    return false;
}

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

void UiRenderer::releaseFontSources() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    if (!atlas.TexID || (!atlas.TexPixelsAlpha8 && !atlas.TexPixelsRGBA32)) return;
    // The rounded panels keep their own texture coordinates; glyphs and the white pixel stay.
    atlas.ClearTexData();
    atlas.ClearInputData();
}

void UiRenderer::loadFonts(const std::filesystem::path& fontFile) {
    ImGuiIO& io = ImGui::GetIO();
    std::error_code ec;
    if (std::filesystem::is_regular_file(fontFile, ec)) {
        ImFontConfig config;
        config.OversampleH = 2;
        smallFont_ = io.Fonts->AddFontFromFileTTF(fontFile.string().c_str(), 22.0f, &config);
        // The large font is drawn at its size or smaller: sideways oversampling would only
        // double its share of the atlas.
        config.OversampleH = 1;
        largeFont_ = io.Fonts->AddFontFromFileTTF(fontFile.string().c_str(), 56.0f, &config);
    }
    if (!smallFont_ || !largeFont_) {
        smallFont_ = largeFont_ = io.Fonts->AddFontDefault();
    }
    panels_.reserve(*io.Fonts);
    panels_.paint(*io.Fonts);
}

void UiRenderer::fillPanel(ImVec2 lo, ImVec2 hi, ImU32 col, float rounding) {
    if (rounding <= 0 || !panels_.fill(*list_, lo, hi, rounding, col))
        list_->AddRectFilled(lo, hi, col, rounding);
}

void UiRenderer::outlinePanel(ImVec2 lo, ImVec2 hi, ImU32 col, float rounding) {
    if (!panels_.outline(*list_, lo, hi, rounding, col))
        list_->AddRect(lo, hi, col, rounding, 0, RoundedPanels::kOutline);
}

ImVec2 UiRenderer::toPoints(Vec3 world, bool worldSpace, bool* inFront) const {
    Vec3 screen = world;
    if (worldSpace) {
        screen = camera_ ? camera_->worldToScreenPoint(world) : Vec3(0, 0, -1);
        if (inFront && screen.z <= (camera_ ? camera_->nearClipPlane : 0.0f)) *inFront = false;
    }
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
        if (worldSpace && billboard_) {
            // Flat on the screen at the HUD's scale: the corner in the canvas's own units.
            const Vec4 local = billboardInverse_ * w;
            q.p[i] = {billboardOrigin_.x + local.x * billboardUnit_,
                      billboardOrigin_.y - local.y * billboardUnit_};
        } else {
            q.p[i] = toPoints(Vec3(w), worldSpace, &q.visible);
        }
    }
    return q;
}

bool UiRenderer::hiddenBehindWall(GameObject& canvasObject) const {
    if (!camera_) return true;
    const Vec3 eye = camera_->transform().position();
    const Vec3 at = canvasObject.transform().position();
    const Vec3 d = at - eye;
    const float length = glm::length(d);
    if (length < 1e-3f) return false;
    auto hit = physics::raycast(eye, d / length, length);
    if (!hit || !hit->gameObject || hit->distance > length - 0.3f) return false;
    // The label's own owner (a person's body) does not hide it.
    for (GameObject* o = &canvasObject; o; o = o->parent()) {
        if (o == hit->gameObject) return false;
        if (o->getComponent<Figure>()) {
            for (GameObject* h = hit->gameObject; h; h = h->parent())
                if (h == o) return false;
            break;
        }
    }
    return true;
}

void UiRenderer::draw(Engine& engine, Camera* camera, const render::RenderModel& model,
                      ImDrawList& world, ImDrawList& screen, Vec2 screenPixels,
                      float pointsPerPixel) {
    list_ = &world;
    camera_ = camera;
    const bool recording = recording_;
    if (recording) recorded_.clear();
    screen_ = screenPixels;
    pointsPerPixel_ = pointsPerPixel;

    std::vector<Canvas*> canvases;
    for (Canvas* c : engine.findObjectsOfType<Canvas>())
        if (c->enabled() && (c->isRootCanvas() || c->overrideSorting)) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        if (a->isScreenSpace() != b->isScreenSpace()) return !a->isScreenSpace();
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    });
    // The HUD's scale: its canvas (the first screen canvas drawn) at the window's size.
    hudScale_ = 1;
    for (Canvas* c : canvases)
        if (c->isScreenSpace() && c->isRootCanvas()) {
            hudScale_ = c->effectiveScale();
            break;
        }
    // World labels (names, order bubbles, patience bars) lie under the HUD, and go while a panel
    // covers the view.
    if (!model.labelsHidden && camera_) drawWorldLabels(model, canvases);
    list_ = &screen;
    for (Canvas* c : canvases)
        if (c->isScreenSpace()) drawCanvas(*c);
    list_ = nullptr;
    if (recording) recording_ = false;
}

void UiRenderer::record(Image& image, const Quad& q, int vtxBegin) {
    DrawnImage d;
    d.path = image.gameObject().path();
    d.lo = {std::min({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x}),
            std::min({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y})};
    d.hi = {std::max({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x}),
            std::max({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y})};
    d.drawnLo = {1e30f, 1e30f};
    d.drawnHi = {-1e30f, -1e30f};
    for (int i = vtxBegin; i < list_->VtxBuffer.Size; ++i) {
        const ImVec2 p = list_->VtxBuffer[i].pos;
        d.drawn = true;
        d.drawnLo = {std::min(d.drawnLo.x, p.x), std::min(d.drawnLo.y, p.y)};
        d.drawnHi = {std::max(d.drawnHi.x, p.x), std::max(d.drawnHi.y, p.y)};
    }
    recorded_.push_back(std::move(d));
}

void UiRenderer::drawCanvas(Canvas& canvas) {
    drawObject(canvas.gameObject(), canvas);
}

Color UiRenderer::looked(Color c) const {
    if (unusable_) {
        // Towards a flat grey, a little see-through: it reads as switched off.
        const float grey = (c.r * 0.3f + c.g * 0.59f + c.b * 0.11f) * 0.7f;
        return {c.r * 0.35f + grey * 0.65f, c.g * 0.35f + grey * 0.65f, c.b * 0.35f + grey * 0.65f,
                c.a * 0.85f};
    }
    if (lit_)
        return {std::min(1.0f, c.r * 1.18f + 0.05f), std::min(1.0f, c.g * 1.18f + 0.05f),
                std::min(1.0f, c.b * 1.18f + 0.05f), c.a};
    return c;
}

void UiRenderer::drawObject(GameObject& object, Canvas& canvas) {
    if (!object.activeInHierarchy()) return;
    const bool worldSpace = !canvas.isScreenSpace();
    const bool wasUnusable = unusable_;
    if (auto* control = object.getComponent<Selectable>(); control && control->enabled())
        unusable_ = unusable_ || !control->isInteractable();
    const bool wasLit = lit_;
    lit_ = &object == hovered_ && !unusable_;
    RectTransform* rt = object.getComponent<RectTransform>();
    if (rt) {
        for (auto& c : object.components()) {
            if (c->isDestroying() || !c->enabled()) continue;
            if (auto* image = dynamic_cast<Image*>(c.get())) {
                Quad q = quadOf(*rt, worldSpace);
                if (q.visible) drawImage(*image, q);
            } else if (auto* text = dynamic_cast<Text*>(c.get())) {
                Quad q = quadOf(*rt, worldSpace);
                if (q.visible) drawText(*text, q, rt->rect().height);
            }
        }
    }
    // A scroll view shows its content only inside its view (switched off too: it only stops
    // scrolling).
    bool clipped = false;
    ScrollRect* scroll = object.getComponent<ScrollRect>();
    ImVec2 viewLo, viewHi;
    if (scroll) {
        Quad v = quadOf(scroll->view(), worldSpace);
        ImVec2 lo{std::min({v.p[0].x, v.p[1].x, v.p[2].x, v.p[3].x}),
                  std::min({v.p[0].y, v.p[1].y, v.p[2].y, v.p[3].y})};
        ImVec2 hi{std::max({v.p[0].x, v.p[1].x, v.p[2].x, v.p[3].x}),
                  std::max({v.p[0].y, v.p[1].y, v.p[2].y, v.p[3].y})};
        list_->PushClipRect(lo, hi, true);
        clipped = true;
        viewLo = lo, viewHi = hi;
    }
    for (auto& child : object.children()) {
        // A nested canvas with its own sorting order is drawn in its own turn.
        if (Canvas* nested = child->getComponent<Canvas>(); nested && nested->overrideSorting)
            continue;
        lit_ = false;  // only the control's own picture lights up
        drawObject(*child, canvas);
    }
    unusable_ = wasUnusable;
    lit_ = wasLit;
    if (clipped) {
        list_->PopClipRect();
        if (!worldSpace) drawScrollEdges(*scroll, viewLo, viewHi);
    }
}

// Where a strip holds more than it shows, its edge on that side fades and an arrow points on.
void UiRenderer::drawScrollEdges(ScrollRect& scroll, ImVec2 lo, ImVec2 hi) {
    RectTransform* content = scroll.content.get();
    if (!content || !scroll.horizontal || scroll.vertical) return;
    const float hidden = content->rect().width - scroll.view().rect().width;
    if (hidden <= 1) return;
    const float h = hi.y - lo.y;
    const float fade = std::min((hi.x - lo.x) * 0.06f, h * 0.25f);
    const float r = std::clamp(h * 0.07f, 10.0f, 28.0f);
    // The fade darkens the cards only (the strip's sections hold them): over the bare panel above
    // and below them it would read as a dark column.
    float top = hi.y, bottom = lo.y;
    // Level 0: the sections (their own rect is the strip's height); 1: the cards; 2: their parts.
    auto spanOf = [&](Transform& t, int level, auto& self) -> void {
        for (std::size_t i = 0; i < t.childCount(); ++i) {
            Transform* item = t.child(i);
            if (!item || !item->gameObject().activeInHierarchy()) continue;
            const bool section = level == 0 && item->childCount() > 0;
            if (RectTransform* part = item->gameObject().getComponent<RectTransform>();
                part && !section) {
                const Quad q = quadOf(*part, false);
                top = std::min({top, q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y});
                bottom = std::max({bottom, q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y});
            }
            if (level < 2) self(*item, level + 1, self);
        }
    };
    spanOf(content->transform(), 0, spanOf);
    const float fadeTop = bottom > top ? std::max(lo.y, top) : lo.y;
    const float fadeBottom = bottom > top ? std::min(hi.y, bottom) : hi.y;
    layer(kShapes);
    for (int side = 0; side < 2; ++side) {
        const bool more = scroll.moreToward(side == 0 ? -1 : 1);
        if (!more) continue;
        const float edge = side == 0 ? lo.x : hi.x;
        const float inner = side == 0 ? lo.x + fade : hi.x - fade;
        const ImU32 dark = IM_COL32(0, 0, 0, 110), clear = IM_COL32(0, 0, 0, 0);
        list_->AddRectFilledMultiColor({std::min(edge, inner), fadeTop},
                                       {std::max(edge, inner), fadeBottom},
                                       side == 0 ? dark : clear, side == 0 ? clear : dark,
                                       side == 0 ? clear : dark, side == 0 ? dark : clear);
        const float dir = side == 0 ? -1.0f : 1.0f;
        // Beside the strip, in the panel's margin, so it covers no card.
        const ImVec2 c{edge + dir * (r + 6), (lo.y + hi.y) * 0.5f};
        list_->AddCircleFilled(c, r, IM_COL32(20, 24, 30, 190), 24);
        list_->AddCircle(c, r, IM_COL32(255, 255, 255, 90), 24, 1.5f);
        const float a = r * 0.45f;
        list_->AddTriangleFilled({c.x + dir * a, c.y}, {c.x - dir * a * 0.6f, c.y - a},
                                 {c.x - dir * a * 0.6f, c.y + a}, IM_COL32(255, 255, 255, 230));
    }
}

void UiRenderer::drawImage(Image& image, const Quad& q) {
    if (!recording_) {
        drawImageShape(image, q);
        return;
    }
    // The shape picks its layer first: count the vertices in the layer it ends in.
    const GLuint texture = sprites_.texture(image.sprite);
    layer(texture ? kPictures : kShapes);
    const int begin = list_->VtxBuffer.Size;
    drawImageShape(image, q);
    record(image, q, begin);
}

void UiRenderer::drawImageShape(Image& image, const Quad& q) {
    const float alpha = image.effectiveAlpha() / std::max(image.color.a, 1e-6f);
    if (image.color.a * alpha <= 0.004f) return;
    const GLuint texture = sprites_.texture(image.sprite);
    layer(texture ? kPictures : kShapes);
    Color tint = image.color;
    if (!texture && !image.sprite.empty()) {
        const Color base = colorForSpriteName(image.sprite);
        tint = {tint.r * base.r, tint.g * base.g, tint.b * base.b, tint.a};
    }
    const ImU32 col = toImColor(looked(tint), alpha);

    // Points of the image's rectangle by (u, v): u left to right, v bottom to top.
    auto at = [&q](float u, float v) {
        return lerp2(lerp2(q.p[0], q.p[1], u), lerp2(q.p[3], q.p[2], u), v);
    };
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    const bool filled = image.type == Image::Type::Filled;
    const float fill = image.fillAmount();
    if (filled && fill <= 0.0f) return;
    const bool radial = filled && image.fillMethod != Image::FillMethod::Horizontal &&
                        image.fillMethod != Image::FillMethod::Vertical;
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

    if (radial && fill < 0.999f) {
        // A pie from the origin side (bottom, right, top, left) round the centre.
        const float start[4] = {-kPi / 2, 0, kPi / 2, kPi};
        const float a0 = start[std::clamp(image.fillOrigin, 0, 3)];
        const float dir = image.fillClockwise ? -1.0f : 1.0f;
        const int segments = std::max(6, static_cast<int>(48 * fill));
        const ImVec2 centre = at(0.5f, 0.5f);
        const ImVec2 uvWhite = ImGui::GetIO().Fonts->TexUvWhitePixel;
        if (texture)
            list_->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)));
        list_->PrimReserve(segments * 3, segments * 3);
        for (int i = 0; i < segments; ++i) {
            const float t0 =
                a0 + dir * 2 * kPi * fill * static_cast<float>(i) / static_cast<float>(segments);
            const float t1 = a0 + dir * 2 * kPi * fill * static_cast<float>(i + 1) /
                                      static_cast<float>(segments);
            const float uA = 0.5f + 0.5f * std::cos(t0), vA = 0.5f + 0.5f * std::sin(t0);
            const float uB = 0.5f + 0.5f * std::cos(t1), vB = 0.5f + 0.5f * std::sin(t1);
            auto uv = [&](float u, float v) { return texture ? ImVec2(u, 1 - v) : uvWhite; };
            list_->PrimVtx(centre, uv(0.5f, 0.5f), col);
            list_->PrimVtx(at(uA, vA), uv(uA, vA), col);
            list_->PrimVtx(at(uB, vB), uv(uB, vB), col);
        }
        if (texture) list_->PopTextureID();
        return;
    }

    if (texture) {
        // Only the part of the picture that shows.
        const SpriteTextures::Opaque o = sprites_.opaquePart(texture);
        u0 = std::max(u0, o.u0), u1 = std::min(u1, o.u1);
        v0 = std::max(v0, o.v0), v1 = std::min(v1, o.v1);
        if (u1 <= u0 || v1 <= v0) return;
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
            if (w > 12 && h > 12)
                strokeEllipse(*list_, c, w / 2, h / 2, toImColor({0, 0, 0, 0.35f}, alpha));
            return;
        }
        fillPanel(lo, hi, col, rounding);
        if (!image.sprite.empty() && w > 12 && h > 12)
            outlinePanel(lo, hi, toImColor({0, 0, 0, 0.35f}, alpha), rounding);
    } else {
        list_->AddQuadFilled(tl, tr, br, bl, col);
    }
}

void UiRenderer::addText(ImFont* font, float size, ImVec2 at, ImU32 color, const char* begin,
                         const char* end) {
    if ((color & IM_COL32_A_MASK) == 0 || begin == end) return;
    layer(kTexts);
    if (!unclippedText_) {
        list_->AddText(font, size, at, color, begin, end);
        return;
    }
    const ImVec4 everywhere{-1e6f, -1e6f, 1e6f, 1e6f};
    font->RenderText(list_, size, at, color, everywhere, begin, end);
}

void UiRenderer::drawString(const std::string& s, ImVec2 boxMin, ImVec2 boxMax, float size,
                            int alignment, ImU32 color, bool wrap) {
    ImFont* font = size <= 28.0f ? smallFont_ : largeFont_;
    const TextAnchor anchor = static_cast<TextAnchor>(alignment);
    const float width = boxMax.x - boxMin.x;
    // Lines: the text's own breaks, then word wrap inside the box.
    std::vector<std::pair<const char*, const char*>> lines;
    const char* p = s.c_str();
    const char* end = p + s.size();
    const float scale = size / font->FontSize;
    while (p <= end) {
        const char* lineEnd = std::find(p, end, '\n');
        const char* at = p;
        do {
            const char* cut = lineEnd;
            if (wrap && width > size) cut = font->CalcWordWrapPositionA(scale, at, lineEnd, width);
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
    float y = boxMin.y + (boxMax.y - boxMin.y - total) * anchorFractionFromTop(anchor);
    // Light text gets a soft drop shadow, so it reads over any part of the rooms.
    const ImVec4 f = ImGui::ColorConvertU32ToFloat4(color);
    const bool light = f.x * 0.299f + f.y * 0.587f + f.z * 0.114f > 0.55f;
    const Color c = light ? Color{0, 0, 0, 0.55f} : Color{0, 0, 0, 0};
    const float shadowAlpha = f.w;
    for (auto [a, b] : lines) {
        const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, a, b);
        const float x = boxMin.x + (width - extent.x) * anchorFractionX(anchor);
        if (c.a > 0) {
            const float o = std::max(1.0f, size / 18.0f);
            addText(font, size, ImVec2(x + o, y + o), toImColor(c, shadowAlpha), a, b);
        }
        addText(font, size, ImVec2(x, y), color, a, b);
        y += lineHeight;
    }
}

void UiRenderer::drawText(Text& text, const Quad& q, float unitsHigh) {
    const float alpha = text.effectiveAlpha() / std::max(text.color.a, 1e-6f);
    if (text.text.empty() || text.color.a * alpha <= 0.004f) return;
    const std::string s = typeset(text.richText ? withoutMarkup(text.text) : text.text);
    const ImVec2 lo{std::min({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x}),
                    std::min({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y})};
    const ImVec2 hi{std::max({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x}),
                    std::max({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y})};
    const float perUnit = unitsHigh > 1e-4f ? distance2(q.p[0], q.p[3]) / unitsHigh : 1.0f;
    float size = static_cast<float>(text.fontSize) * perUnit;
    if (text.bestFit) {
        // The largest size between the limits at which the text fits its box.
        ImFont* font = largeFont_;
        float lo2 = static_cast<float>(text.resizeTextMinSize) * perUnit;
        float hi2 = static_cast<float>(text.resizeTextMaxSize) * perUnit;
        size = lo2;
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
    drawString(s, lo, hi, size, static_cast<int>(text.alignment),
               toImColor(looked(text.color), alpha), true);
}

bool UiRenderer::nameHidden(const render::Label& label, Vec3 screen) const {
    if (screen.z <= camera_->nearClipPlane || screen.z > label.maxDistance) return true;
    const Vec3 eye = camera_->transform().position();
    const Vec3 head = label.position;
    auto hit = physics::raycast(eye, glm::normalize(head - eye), glm::length(head - eye));
    if (!hit || hit->distance >= glm::length(head - eye) - 0.5f) return false;
    for (GameObject* h = hit->gameObject; h; h = h->parent())
        if (h == label.owner) return false;
    return true;
}

void UiRenderer::drawName(const render::Label& label, ImVec2 bottomCentre, float size) {
    const std::string& name = label.text;
    ImFont* font = size <= 28 ? smallFont_ : largeFont_;
    const ImVec2 ext = font->CalcTextSizeA(size, 1e9f, 0, name.c_str());
    const float padX = size * 0.35f, padY = size * 0.15f;
    const ImVec2 lo{bottomCentre.x - ext.x / 2 - padX, bottomCentre.y - ext.y - 2 * padY};
    const ImVec2 hi{bottomCentre.x + ext.x / 2 + padX, bottomCentre.y};
    layer(kShapes);
    fillPanel(lo, hi, IM_COL32(20, 24, 30, 170), size * 0.4f);
    addText(font, size, ImVec2(lo.x + padX, lo.y + padY), IM_COL32(255, 255, 255, 255),
            name.c_str(), name.c_str() + name.size());
}

// The HUD's pieces as the labels over the world see them: the lowest edge of its bar along the
// top of the window (balances, buttons; 0 without one) and the boxes of its other buttons and
// panels, in points, and its banners across the view (hints: a label already under one stays,
// rather than jump down, but none is moved under one). Full-window panels, and marks as small
// as the crosshair, do not count.
UiRenderer::Hud UiRenderer::surveyHud(const std::vector<Canvas*>& canvases) {
    const float w = screen_.x * pointsPerPixel_, h = screen_.y * pointsPerPixel_;
    Hud hud;
    auto visit = [&](auto& self, GameObject& object, int depth) -> void {
        if (!object.activeInHierarchy()) return;
        if (auto* image = object.getComponent<Image>();
            image && image->enabled() && image->effectiveAlpha() > 0.004f) {
            if (auto* rt = object.getComponent<RectTransform>()) {
                const Quad q = quadOf(*rt, false);
                const render::ScreenBox box{std::min({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x}),
                                            std::min({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y}),
                                            std::max({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x}),
                                            std::max({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y})};
                const bool onScreen = box.x1 > 0 && box.x0 < w && box.y1 > 0 && box.y0 < h;
                const bool small = box.width() < h * 0.05f && box.height() < h * 0.05f;
                const bool large = box.width() * box.height() > w * h * 0.25f;
                if (onScreen && !small && !large) {
                    if (box.y0 <= h * 0.05f && box.height() < h * 0.25f)
                        hud.topBarBottom = std::max(hud.topBarBottom, box.y1);
                    else if (box.width() < w * 0.4f)
                        hud.pieces.push_back(box);
                    else
                        hud.banners.push_back(box);
                }
            }
        }
        // The pieces sit near the top of the canvas's tree; what is inside them goes with them.
        if (depth < 2)
            for (auto& child : object.children()) self(self, *child, depth + 1);
    };
    for (Canvas* c : canvases)
        if (c->isScreenSpace() && c->isRootCanvas()) visit(visit, c->gameObject(), 0);
    hud.topBarBottom = std::min(hud.topBarBottom, h * 0.3f);
    return hud;
}

void UiRenderer::drawWorldLabels(const render::RenderModel& model,
                                 const std::vector<Canvas*>& canvases) {
    // A person's name and the canvases under them (order bubble, patience bar) are one group:
    // drawn together, moved together.
    struct Group {
        const void* key = nullptr;
        float depth = 0;
        ImVec2 anchor{0, 0};
        size_t order = 0;
        std::vector<Canvas*> canvases;
        const render::Label* name = nullptr;
        int vtxBegin = 0, vtxEnd = 0;
    };
    std::vector<Group> groups;
    auto groupFor = [&groups](const void* key) -> Group* {
        for (Group& g : groups)
            if (g.key == key) return &g;
        return nullptr;
    };
    for (const render::Label& label : model.labels) {
        const Vec3 screen = camera_->worldToScreenPoint(label.position);
        if (nameHidden(label, screen)) continue;
        Group g;
        g.key = label.owner ? static_cast<const void*>(label.owner) : &label;
        g.depth = screen.z;
        g.anchor = toPoints(label.position, true, nullptr);
        g.order = groups.size();
        g.name = &label;
        groups.push_back(std::move(g));
    }
    for (Canvas* c : canvases) {
        if (c->isScreenSpace() || hiddenBehindWall(c->gameObject())) continue;
        const Vec3 at = c->transform().position();
        const Vec3 screen = camera_->worldToScreenPoint(at);
        if (screen.z <= camera_->nearClipPlane) continue;
        // The nearest ancestor that owns a name, else the canvas on its own.
        const void* key = &c->gameObject();
        for (const GameObject* o = &c->gameObject(); o; o = o->parent())
            if (std::any_of(model.labels.begin(), model.labels.end(),
                            [o](const render::Label& l) { return l.owner == o; })) {
                key = o;
                break;
            }
        Group* g = groupFor(key);
        if (!g) {
            Group fresh;
            fresh.key = key;
            fresh.depth = screen.z;
            fresh.anchor = toPoints(at, true, nullptr);
            fresh.order = groups.size();
            groups.push_back(std::move(fresh));
            g = &groups.back();
        }
        g->canvases.push_back(c);
    }
    if (groups.empty()) return;
    // Farthest first, so a nearer one lies on top where they still meet.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.depth > b.depth; });

    unclippedText_ = true;
    // Shapes, pictures and texts each in a layer of their own: one draw command for all the
    // labels' shapes and texts rather than one per change of texture. Labels are laid out
    // apart, so this only changes the order of things that do not meet.
    splitter_.Split(list_, kLayers);
    layered_ = true;
    // Each group stands over its anchor (a person's head) as one stack: the name at the
    // bottom, the person's canvases (order bubble, patience bar) above it, all at the HUD's
    // scale, so they read the same at any window shape and never grow over the faces.
    const float hudUnit = hudScale_ * pointsPerPixel_;
    billboard_ = true;
    for (Group& g : groups) {
        const float near =
            std::clamp(kFullSizeWithin / std::max(g.depth, 0.1f), kFarthestShare, 1.0f);
        g.vtxBegin = list_->VtxBuffer.Size;
        float top = g.anchor.y;
        if (g.name) {
            const float size = kNameUnits * hudUnit * near;
            drawName(*g.name, g.anchor, size);
            top -= size * 1.3f + 3 * hudUnit;
        }
        const int piecesBegin = list_->VtxBuffer.Size;
        for (Canvas* c : g.canvases) {
            billboardInverse_ = glm::inverse(c->transform().localToWorld());
            billboardOrigin_ = g.anchor;
            billboardUnit_ = kWorldPieceUnits * hudUnit * near;
            drawCanvas(*c);
        }
        // The pieces' lowest edge just over the name (or the anchor), centred on it.
        if (list_->VtxBuffer.Size > piecesBegin) {
            float x0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (int i = piecesBegin; i < list_->VtxBuffer.Size; ++i) {
                const ImVec2 p = list_->VtxBuffer[i].pos;
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            const ImVec2 d{g.anchor.x - (x0 + x1) * 0.5f, top - y1};
            for (int i = piecesBegin; i < list_->VtxBuffer.Size; ++i) {
                list_->VtxBuffer[i].pos.x += d.x;
                list_->VtxBuffer[i].pos.y += d.y;
            }
        }
        g.vtxEnd = list_->VtxBuffer.Size;
    }
    billboard_ = false;
    unclippedText_ = false;
    layered_ = false;
    splitter_.Merge(list_);

    // Laid out in the order they were found (stable from frame to frame), by what was drawn.
    std::vector<Group*> found;
    for (Group& g : groups)
        if (g.vtxEnd > g.vtxBegin) found.push_back(&g);
    std::sort(found.begin(), found.end(),
              [](const Group* a, const Group* b) { return a->order < b->order; });
    std::vector<render::LabelPlace> places;
    places.reserve(found.size());
    for (const Group* g : found) {
        render::ScreenBox box{1e30f, 1e30f, -1e30f, -1e30f};
        for (int i = g->vtxBegin; i < g->vtxEnd; ++i) {
            const ImVec2 p = list_->VtxBuffer[i].pos;
            box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
                   std::max(box.y1, p.y)};
        }
        places.push_back({box, {g->anchor.x, g->anchor.y}, g->depth, g->key});
    }
    const float w = screen_.x * pointsPerPixel_, h = screen_.y * pointsPerPixel_;
    const float margin = 4 * h / 720.0f;
    const render::ScreenBox window{0, 0, w, h};
    const Hud hud = surveyHud(canvases);
    const render::ScreenBox safe{margin, std::max(margin, hud.topBarBottom + margin), w - margin,
                                 h - margin};
    layout_.gap = margin;
    // Never under the HUD's own panels, bars across the view included.
    std::vector<render::ScreenBox> clear = hud.pieces;
    clear.insert(clear.end(), hud.banners.begin(), hud.banners.end());
    const std::vector<Vec2> offsets = layout_.place(places, window, safe, clear);
    for (size_t k = 0; k < found.size(); ++k) {
        if (recording_) {
            // A label as the player sees it: where the layout put the whole group.
            const render::ScreenBox box = places[k].box.moved(offsets[k]);
            const Group& g = *found[k];
            DrawnImage d;
            d.path = "label " +
                     (g.name ? g.name->text
                             : (g.canvases.empty() ? std::string("?")
                                                   : g.canvases.front()->gameObject().path()));
            d.lo = {box.x0, box.y0};
            d.hi = {box.x1, box.y1};
            d.drawn = true;
            d.drawnLo = d.lo, d.drawnHi = d.hi;
            recorded_.push_back(std::move(d));
        }
        if (offsets[k] == Vec2(0)) continue;
        for (int i = found[k]->vtxBegin; i < found[k]->vtxEnd; ++i) {
            list_->VtxBuffer[i].pos.x += offsets[k].x;
            list_->VtxBuffer[i].pos.y += offsets[k].y;
        }
    }
}

}  // namespace canopy::desktop
