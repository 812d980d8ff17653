#pragma once
// What the front ends draw, read from the scene each frame: the objects as models with their
// transforms and materials, the lights, the world labels and the view. Front ends read this
// and nothing of the game; everything in it comes from platform components the content
// templates (or the game, through those components) set. Colours are linear.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render/meshes.h"

namespace canopy {
class Engine;
class Camera;
class GameObject;
}  // namespace canopy

namespace canopy::render {

// Procedural surface patterns materials can name.
enum class Pattern { None = 0, Wood, Concrete, Tiles, Fabric, Metal, Count };
Pattern patternNamed(const std::string& name);

struct Item {
    Model model = Model::Box;
    glm::mat4 world{1};
    Vec4 color{1};     // linear, alpha < 1 is see-through
    Vec3 emission{0};  // linear, added to the lit colour
    float roughness = 0.7f;
    Pattern pattern = Pattern::None;
    float patternScale = 1;  // pattern repeats per metre
    bool castsShadow = true;
    Vec3 centre{0};  // bounding sphere in world space
    float radius = 0;
    bool blended() const { return color.a < 0.999f; }
};

struct PointLight {
    Vec3 position{0};
    Vec3 color{1};  // linear, intensity included
    float range = 6;
    bool main = false;
    float shadowSize = 9;
    Vec2 roomHalfSize{4, 4};
};

struct Label {
    Vec3 position{0};
    std::string text;
    float maxDistance = 14;
    const GameObject* owner = nullptr;  // its own body does not hide it
};

struct View {
    bool valid = false;
    glm::mat4 view{1}, projection{1};
    Vec3 eye{0};
    Vec3 background{0.08f, 0.09f, 0.1f};  // linear
};

struct RenderModel {
    View view;
    std::vector<Item> items;
    std::vector<PointLight> lights;
    std::vector<Label> labels;
    float time = 0;  // game seconds, for pulses
    // A panel covers the view: world labels (and world-space canvases) are not drawn.
    bool labelsHidden = false;
    // The light that casts shadows: the main light of the room the eye is in (or the nearest
    // main light); -1 when there is none.
    int shadowLight = -1;
};

// sRGB (as content writes colours) to linear.
Vec3 toLinear(Color c);

// Fills `out` from the engine's scene as `camera` sees it (no view without a camera).
void buildRenderModel(Engine& engine, const Camera* camera, RenderModel& out);

// The pieces of a plant drawn at `world` (the plant object's transform, its scale the grown
// plant's size): a stem and pairs of leaves up from the soil, buds at the top, from growth,
// leaf-count and bud-swelling values of 0 (just sown) to 1 (grown). Every piece stays above the
// object's origin, which sits on the soil at the pot's rim.
struct PlantLook {
    float growth = 1, leaves = 1, buds = 1;
    Vec3 leafColor{0.2f, 0.5f, 0.15f};  // linear, the strain's
    Vec3 emission{0};
};
void appendPlant(std::vector<Item>& out, const glm::mat4& world, const PlantLook& look);

// The lowest point (world y) of an item's model.
float lowestPoint(const Item& item);

}  // namespace canopy::render
