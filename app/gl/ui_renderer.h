#pragma once
// Draws the UI model with Dear ImGui draw lists: first the labels over the world (world-space
// canvases such as the customers' order bubbles, and the render model's names), each person's
// stacked over the head at the HUD's scale, hidden behind walls, farthest first, then laid out
// on screen so that each stays in view below the HUD's top bar and clear of the HUD's panels and
// of nearer ones; then the screen canvases in sorting order, each element in hierarchy order.
// Images are their sprite's picture or a shape in the sprite's colour, filled as far as their
// fill amount says; texts scale with their canvas, so they stay readable at 1280 x 720 and grow
// with the window.
#include <imgui.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gl/rounded_panels.h"
#include "gl/sprite_textures.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render/label_layout.h"
#include "platform/render/render_model.h"

namespace canopy {
class Camera;
class Canvas;
class Image;
class Text;
class RectTransform;
class ScrollRect;
}  // namespace canopy

namespace canopy::desktop {

class UiRenderer {
  public:
    explicit UiRenderer(std::filesystem::path spriteFolder) : sprites_(std::move(spriteFolder)) {}

    // Adds the fonts to ImGui's atlas (before its first frame). A missing font file falls back
    // to ImGui's own font.
    void loadFonts(const std::filesystem::path& fontFile);
    // Once the font atlas is on the GPU (after the GL backend's first NewFrame), its pixels and
    // the font files it was built from are let go: some seven megabytes no frame reads again.
    static void releaseFontSources();
    // The labels over the world into `world`, the screen canvases into `screen` (drawn after
    // it; the two may be the same list). Screen size in pixels; `pointsPerPixel` maps pixels
    // to ImGui's coordinates.
    void draw(Engine& engine, Camera* camera, const render::RenderModel& model, ImDrawList& world,
              ImDrawList& screen, Vec2 screenPixels, float pointsPerPixel);

    // What the next draw() lays down for each image, for the client's UI report: the object,
    // its box in points and the box of the vertices drawn for it (none for a bar at 0), so a
    // bar's fill reads as the player sees it. A label over the world (a person's name, bubble
    // and bar together) comes as "label <name>" with the box it was laid out at.
    struct DrawnImage {
        std::string path;
        ImVec2 lo, hi;
        bool drawn = false;
        ImVec2 drawnLo, drawnHi;
    };
    void recordNextDraw() { recording_ = true; }
    // The control the free pointer is over: its picture is drawn lit.
    void setHovered(const GameObject* o) { hovered_ = o; }
    const std::vector<DrawnImage>& lastRecorded() const { return recorded_; }

  private:
    struct Quad {
        ImVec2 p[4];  // bottom-left, bottom-right, top-right, top-left, in ImGui points
        bool visible = true;
    };
    void drawCanvas(Canvas& canvas);
    void drawObject(GameObject& object, Canvas& canvas);
    Quad quadOf(RectTransform& rt, bool worldSpace) const;
    ImVec2 toPoints(Vec3 world, bool worldSpace, bool* inFront) const;
    void drawImage(Image& image, const Quad& q);
    void drawScrollEdges(ScrollRect& scroll, ImVec2 lo, ImVec2 hi);
    void drawText(Text& text, const Quad& q, float unitsHigh);
    void drawWorldLabels(const render::RenderModel& model, const std::vector<Canvas*>& canvases);
    // A name tag `size` points high, its lower edge centred on the point.
    void drawName(const render::Label& label, ImVec2 bottomCentre, float size);
    // While the labels over the world are drawn: canvases over the world lie flat on the
    // screen, a canvas unit `billboardUnit_` points from the origin.
    bool billboard_ = false;
    glm::mat4 billboardInverse_{1};
    ImVec2 billboardOrigin_{0, 0};
    float billboardUnit_ = 1;
    float hudScale_ = 1;  // the HUD canvas's units to pixels
    bool nameHidden(const render::Label& label, Vec3 screen) const;
    struct Hud {
        float topBarBottom = 0;
        std::vector<render::ScreenBox> pieces;
        std::vector<render::ScreenBox> banners;
    };
    Hud surveyHud(const std::vector<Canvas*>& canvases);
    bool hiddenBehindWall(GameObject& canvasObject) const;
    void drawString(const std::string& s, ImVec2 boxMin, ImVec2 boxMax, float size, int alignment,
                    ImU32 color, bool wrap);
    void addText(ImFont* font, float size, ImVec2 at, ImU32 color, const char* begin,
                 const char* end);
    // Rounded panels from the corner pictures, ImGui's own path where those do not serve.
    void fillPanel(ImVec2 lo, ImVec2 hi, ImU32 col, float rounding);
    void outlinePanel(ImVec2 lo, ImVec2 hi, ImU32 col, float rounding);

    SpriteTextures sprites_;
    RoundedPanels panels_;
    ImFont* smallFont_ = nullptr;
    ImFont* largeFont_ = nullptr;
    ImDrawList* list_ = nullptr;
    Camera* camera_ = nullptr;
    Vec2 screen_{1280, 720};
    float pointsPerPixel_ = 1;
    // Labels over the world are drawn where they project and moved afterwards, so their text is
    // not cut at the window's edge while drawn.
    bool unclippedText_ = false;
    enum Layer { kShapes, kPictures, kTexts, kLayers };
    void layer(Layer l) {
        if (layered_) splitter_.SetCurrentChannel(list_, l);
    }
    ImDrawListSplitter splitter_;
    bool layered_ = false;
    render::LabelLayout layout_;
    bool recording_ = false;
    const GameObject* hovered_ = nullptr;
    // While a control that cannot be used now (and what it holds) is drawn: greyed.
    bool unusable_ = false;
    bool lit_ = false;
    Color looked(Color c) const;
    std::vector<DrawnImage> recorded_;
    void record(Image& image, const Quad& q, int vtxBegin);
    void drawImageShape(Image& image, const Quad& q);
};

}  // namespace canopy::desktop
