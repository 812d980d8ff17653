/*
 * Turns the live scene into a flat list of things to draw, rebuilt from scratch on each call.
 * Renderers become single items, or a whole plant when they carry blend shapes; figures are
 * assembled from simple models; lights and labels are copied across. Each item gets its model and
 * world matrix first and its bounding sphere last, because the sphere is worked out from those
 * two. The view is filled before the lights are compared, since the choice of shadow light depends
 * on the eye.
 */
#include "platform/render/render_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/front_end.h"
#include "platform/render/figure.h"
#include "platform/render/light.h"
#include "platform/render/world_label.h"
#include "platform/world/camera.h"
#include "platform/world/material.h"
#include "platform/world/renderer.h"
#include "platform/world/skinned_mesh_renderer.h"

namespace canopy::render {
namespace {

// An axis-aligned box. A model without vertices keeps the default, a single point at the origin.
struct Bounds {
    Vec3 lo{0}, hi{0};
};

// Each model's box in its own space, measured once from its vertices.
const Bounds& boundsOf(Model m) {
    // A function-local static: the first call builds all the models to measure them, and later
    // calls only index the array.
    static const std::array<Bounds, kModelCount> all = [] {
        std::array<Bounds, kModelCount> b{};
        for (int i = 0; i < kModelCount; ++i) {
            const auto v = buildModel(static_cast<Model>(i));
            if (v.empty()) continue;
            // Starts from the first vertex rather than from zero, so a model that lies away from
            // its origin does not get a box stretched to include it.
            b[static_cast<size_t>(i)] = {v[0].position, v[0].position};
            for (const MeshVertex& p : v) {
                b[static_cast<size_t>(i)].lo = glm::min(b[static_cast<size_t>(i)].lo, p.position);
                b[static_cast<size_t>(i)].hi = glm::max(b[static_cast<size_t>(i)].hi, p.position);
            }
        }
        return b;
    }();
    return all[static_cast<size_t>(m)];
}

// The sRGB decoding curve, linear near black and a power above it: 0.5 becomes about 0.214. Input
// is clamped first, so brightness above 1 has to be multiplied in after conversion.
float channel(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Fills an item's bounding sphere from its model's box.
Item& finish(Item& item) {
    // Needs the item's final model and world matrix; changing either afterwards leaves the sphere
    // stale.
    const Bounds& b = boundsOf(item.model);
    const Vec3 mid = (b.lo + b.hi) * 0.5f;
    const Vec3 half = (b.hi - b.lo) * 0.5f;
    item.centre = Vec3(item.world * Vec4(mid, 1));
    // The longest axis scales the whole radius, so the sphere still covers an unevenly scaled
    // model, if loosely: a unit cube scaled by (2, 1, 1) gets 0.866 * 2 = 1.73. This holds for
    // matrices without shear.
    const float s = std::max({glm::length(Vec3(item.world[0])), glm::length(Vec3(item.world[1])),
                              glm::length(Vec3(item.world[2]))});
    item.radius = glm::length(half) * s;
    return item;
}

void applyMaterial(Item& item, const Material* m) {
    // Without a material the item keeps its defaults: roughness 0.7, no pattern.
    if (!m) return;
    item.roughness = m->roughness;
    item.pattern = patternNamed(m->pattern);
    item.patternScale = m->patternScale;
}

// The glow of the materials laid over the main one (the highlight of a looked-at pot).
Vec3 extraGlow(const Renderer& r) {
    // Glows add up when several materials are laid over, and a name that finds no material adds
    // nothing.
    Vec3 glow(0);
    for (const std::string& name : r.extraMaterials)
        if (const Material* m = Material::find(name)) glow += toLinear(m->emissionColor);
    return glow;
}

// A pulse of `depth` (0..1) once a second: 1 at its peak.
float pulse(float depth, float time) {
    if (depth <= 0) return 1;
    // The cosine starts at its peak: with a depth of 0.5 the result is 1 at 0 s, 0.5 at 0.5 s and
    // 1 again at 1 s.
    return 1 - depth * (0.5f - 0.5f * std::cos(time * 2 * kPi));
}

// Builds a person from primitive models, posed purely from the figure's speed, walk phase and the
// time, so no animation state is kept here. Walking and idle motion are blended by one factor, and
// the parts hang off shared frames (root, leg, arm, head) so that they move together.
void appendFigure(std::vector<Item>& out, const Figure& f, float time) {
    using glm::rotate;
    using glm::scale;
    using glm::translate;
    const glm::mat4 I(1);
    // Only the turn about y is used, so a figure stays upright even if its transform is tilted.
    const Vec3 euler = f.transform().eulerAngles();
    // The part sizes below are written for a person 1.75 tall; this scale adapts them all, so a
    // height of 0.875 halves everything.
    const glm::mat4 root = translate(I, f.transform().position()) *
                           rotate(I, glm::radians(euler.y), Vec3(0, 1, 0)) *
                           scale(I, Vec3(f.height / 1.75f));
    // 0 when standing, 1 from a speed of 1.2 upwards. It scales the stride up, while its
    // complement fades the idle motion out.
    const float walk = std::clamp(f.speed() / 1.2f, 0.0f, 1.0f);
    const float phase = f.walkPhase();
    const float swing = 0.55f * walk * std::sin(phase);
    // The x position shifts the phase, so people standing at different places along x do not
    // breathe in step.
    const float breathe = 0.5f + 0.5f * std::sin(time * 1.7f + f.transform().position().x * 3);
    // Highest when the legs pass each other (sine 0) and lowest at full stride (sine 1), which
    // gives two rises per walk cycle.
    const float bob = walk * 0.03f * std::abs(std::cos(phase));
    const float w = f.build;
    auto add = [&](Model model, const glm::mat4& m, Color c, bool casts = true) {
        Item it;
        it.model = model;
        it.world = root * m;
        const Vec3 lin = toLinear(c);
        it.color = Vec4(lin, 1);
        it.roughness = 0.85f;
        it.castsShadow = casts;
        out.push_back(it);
        finish(out.back());
    };
    // The face's eyes, mouth and nose lie on the head: their shadows would be lost in its own.
    constexpr bool kCastsNoShadow = false;
    // The torso, arms and head are all placed relative to the hip, so the bob lifts the whole
    // body.
    const float hip = 0.86f + bob;
    // Legs from the hips, swinging opposite each other; shoes at their feet.
    for (int side = -1; side <= 1; side += 2) {
        const float a = swing * static_cast<float>(side);
        // The swing is applied before the move to the hip, so the leg pivots there. This frame
        // holds no scale: each piece adds its own, and the shoe follows the swing without being
        // stretched like the limb.
        const glm::mat4 leg = translate(I, Vec3(0.1f * w * static_cast<float>(side), hip, 0)) *
                              rotate(I, a, Vec3(1, 0, 0));
        add(Model::Limb, leg * scale(I, Vec3(0.15f * w, 0.84f, 0.16f)), f.trousers);
        add(Model::Box,
            leg * translate(I, Vec3(0, -0.84f, 0.05f)) * scale(I, Vec3(0.12f, 0.07f, 0.26f)),
            Color{0.12f, 0.1f, 0.09f, 1});
    }
    // Torso, breathing a little while standing.
    const float chest = 1.0f + 0.015f * breathe * (1 - walk);
    add(Model::Torso,
        translate(I, Vec3(0, hip - 0.04f, 0)) * scale(I, Vec3(0.42f * w, 0.58f, 0.34f * chest)),
        f.shirt);
    // Arms from the shoulders, swinging against the legs; hands of skin.
    const float shoulder = hip + 0.5f;
    for (int side = -1; side <= 1; side += 2) {
        // The minus sign sets each arm against the leg on its own side; at full walk the arm
        // reaches 0.55 * 0.8 = 0.44 radians.
        const float a = -swing * 0.8f * static_cast<float>(side);
        const float out_ = 0.06f + 0.02f * breathe * (1 - walk);
        const glm::mat4 arm =
            translate(I, Vec3(0.23f * w * static_cast<float>(side), shoulder, 0)) *
            rotate(I, a, Vec3(1, 0, 0)) * rotate(I, out_ * static_cast<float>(side), Vec3(0, 0, 1));
        add(Model::Limb, arm * scale(I, Vec3(0.1f, 0.56f, 0.11f)), f.shirt);
        add(Model::Sphere,
            arm * translate(I, Vec3(0, -0.6f, 0)) * scale(I, Vec3(0.085f, 0.1f, 0.09f)), f.skin);
    }
    // Neck, head with hair, eyes and a mouth facing +z.
    add(Model::Cylinder,
        translate(I, Vec3(0, shoulder + 0.06f, 0)) * scale(I, Vec3(0.1f, 0.1f, 0.1f)), f.skin);
    // Unscaled frame shared by hair and face, so they follow the slow idle turn of the head, which
    // fades out with walking.
    const glm::mat4 head = translate(I, Vec3(0, shoulder + 0.2f, 0.01f)) *
                           rotate(I, 0.05f * std::sin(time * 0.7f) * (1 - walk), Vec3(0, 1, 0));
    add(Model::Head, head * scale(I, Vec3(0.22f, 0.26f, 0.24f)), f.skin);
    add(f.longHair ? Model::LongHair : Model::Hair, head * scale(I, Vec3(0.23f, 0.27f, 0.25f)),
        f.hair);
    const Color eye{0.08f, 0.07f, 0.07f, 1};
    for (int side = -1; side <= 1; side += 2)
        add(Model::Sphere,
            head * translate(I, Vec3(0.045f * static_cast<float>(side), 0.02f, 0.11f)) *
                scale(I, Vec3(0.03f, 0.035f, 0.02f)),
            eye, kCastsNoShadow);
    add(Model::Box,
        head * translate(I, Vec3(0, -0.06f, 0.108f)) * scale(I, Vec3(0.06f, 0.012f, 0.01f)),
        Color{0.55f, 0.28f, 0.25f, 1}, kCastsNoShadow);
    add(Model::Sphere,
        head * translate(I, Vec3(0, -0.01f, 0.12f)) * scale(I, Vec3(0.03f, 0.04f, 0.03f)),
        Color{f.skin.r * 0.95f, f.skin.g * 0.85f, f.skin.b * 0.8f, 1}, kCastsNoShadow);
}

// A test on the floor plan: height is ignored, the edges count as inside, and the y of
// roomHalfSize is the half size along z.
bool insideRoom(const PointLight& l, Vec3 eye) {
    return std::abs(eye.x - l.position.x) <= l.roomHalfSize.x &&
           std::abs(eye.z - l.position.z) <= l.roomHalfSize.y;
}

}  // namespace

Pattern patternNamed(const std::string& name) {
    // The index is cast straight to Pattern, so the order here must match the enum: "fabric" at 4
    // is Pattern::Fabric. Slot 0 stands for None and is not compared; names that match nothing
    // also give None.
    static const std::array<const char*, 6> names{"",      "wood",   "concrete",
                                                  "tiles", "fabric", "metal"};
    for (size_t i = 1; i < names.size(); ++i)
        if (name == names[i]) return static_cast<Pattern>(i);
    return Pattern::None;
}

// Alpha is dropped; callers that need it take it from the Color themselves.
Vec3 toLinear(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b)};
}

// Transforms the eight corners of the model's box, so for a tilted item the answer can lie
// somewhat below its real lowest vertex.
float lowestPoint(const Item& item) {
    const Bounds& b = boundsOf(item.model);
    float low = 1e30f;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the low or high side of one axis: i = 5 (binary 101) is high x, low
        // y, high z.
        const Vec3 corner{i & 1 ? b.hi.x : b.lo.x, i & 2 ? b.hi.y : b.lo.y,
                          i & 4 ? b.hi.z : b.lo.z};
        low = std::min(low, (item.world * Vec4(corner, 1)).y);
    }
    return low;
}

void appendPlant(std::vector<Item>& out, const glm::mat4& world, const PlantLook& look) {
    using glm::rotate;
    using glm::scale;
    using glm::translate;
    const glm::mat4 I(1);
    const float g = std::clamp(look.growth, 0.0f, 1.0f);
    // Leaves keep a plant's green with the strain's colour through it; the buds carry more of it.
    const Vec3 young{0.32f, 0.62f, 0.12f};
    const Vec3 grownLeaf = glm::mix(Vec3(0.16f, 0.42f, 0.1f), look.leafColor, 0.65f) * 1.15f;
    // The square root makes the change of colour run ahead of growth: at a growth of 0.25 the
    // leaves are already halfway to the grown colour.
    const Vec3 leafColor = glm::mix(young, grownLeaf, std::sqrt(g));
    auto add = [&](Model model, const glm::mat4& m, Vec3 c, float roughness) {
        Item it;
        it.model = model;
        it.world = world * m;
        it.color = Vec4(c, 1);
        // The glow is multiplied by the piece's own colour, so a glowing plant keeps its leaves
        // and buds apart instead of washing to one tint.
        it.emission = look.emission * c * 2.0f;
        it.roughness = roughness;
        out.push_back(it);
        finish(out.back());
    };
    // The stem rises from just inside the soil; a seedling is a tenth of the grown height.
    const float height = 0.12f + 0.88f * g;
    const float stemWidth = 0.025f + 0.035f * g;
    add(Model::Stem,
        translate(I, Vec3(0, -0.02f, 0)) * scale(I, Vec3(stemWidth, height, stemWidth)),
        leafColor * Vec3(0.7f, 0.8f, 0.55f), 0.8f);
    // Pairs of leaves, each pair turned a quarter from the one below, smaller towards the top.
    const int nodes = 1 + static_cast<int>(std::round(std::clamp(look.leaves, 0.0f, 1.0f) * 4));
    for (int n = 0; n < nodes; ++n) {
        // 0 at the lowest node and 1 at the highest. A lone node takes the middle, which also
        // avoids dividing zero by zero.
        const float t = nodes == 1 ? 0.5f : static_cast<float>(n) / static_cast<float>(nodes - 1);
        // Scales with the stem, keeping the nodes between its foot and tip: at height 1 they run
        // from 0.168 to 0.87.
        const float y = 0.06f + (height - 0.1f) * (0.12f + 0.78f * t);
        const float size = (0.24f + 0.4f * g) * (1.1f - 0.5f * t);
        const float shade = 0.82f + 0.22f * t;
        for (int k = 0; k < 2; ++k) {
            // k adds the half turn that sets the pair opposite each other; the last term offsets
            // some nodes so that leaves two nodes apart do not line up exactly.
            const float turn = static_cast<float>(n) * kPi * 0.5f + static_cast<float>(k) * kPi +
                               0.3f * static_cast<float>(n % 3);
            // Lower leaves spread flatter, upper ones reach up.
            const float lift = 0.25f + 0.35f * t;
            add(Model::Leaf,
                translate(I, Vec3(0, y, 0)) * rotate(I, turn, Vec3(0, 1, 0)) *
                    rotate(I, -lift, Vec3(1, 0, 0)) * scale(I, Vec3(size)),
                leafColor * shade, 0.6f);
        }
    }
    // Buds swell at the top and the upper nodes in the last part of growth.
    const float b = std::clamp((look.buds - 0.4f) / 0.6f, 0.0f, 1.0f);
    if (b > 0.02f) {
        const Vec3 budColor = glm::mix(look.leafColor, Vec3(0.62f, 0.6f, 0.3f), 0.35f) * 1.1f;
        add(Model::Bud,
            translate(I, Vec3(0, height - 0.04f, 0)) *
                scale(I, Vec3(0.09f + 0.08f * b, 0.1f + 0.2f * b, 0.09f + 0.08f * b)),
            budColor, 0.9f);
        // The top two nodes, but never the lowest: five nodes give 3 and 4, and a single node
        // gives none, leaving just the bud at the top.
        for (int n = std::max(1, nodes - 2); n < nodes; ++n) {
            const float t = static_cast<float>(n) / static_cast<float>(std::max(1, nodes - 1));
            // The same height formula as for the leaves; change both together or the buds drift
            // away from their nodes.
            const float y = 0.06f + (height - 0.1f) * (0.12f + 0.78f * t);
            for (int k = 0; k < 2; ++k) {
                const float turn = static_cast<float>(n) * kPi * 0.5f + static_cast<float>(k) * kPi;
                add(Model::Bud,
                    translate(I, Vec3(0, y, 0)) * rotate(I, turn, Vec3(0, 1, 0)) *
                        translate(I, Vec3(0, 0.01f, 0.07f + 0.05f * g)) *
                        scale(I, Vec3(0.05f + 0.04f * b, 0.07f + 0.08f * b, 0.05f + 0.04f * b)),
                    budColor, 0.9f);
            }
        }
    }
}

void buildRenderModel(Engine& engine, const Camera* camera, RenderModel& out) {
    // Clearing rather than replacing the vectors keeps their memory, so a model reused between
    // frames soon stops allocating.
    out.items.clear();
    out.lights.clear();
    out.labels.clear();
    out.shadowLight = -1;
    out.time = engine.clock().time();
    out.labelsHidden = frontend::panelCoversView(engine);
    // Resets to defaults, so without a camera the view is invalid and the eye sits at the origin,
    // which the shadow light choice below then measures from.
    out.view = {};
    if (camera) {
        out.view.valid = true;
        out.view.view = camera->viewMatrix();
        out.view.projection = camera->projectionMatrix();
        out.view.eye = camera->transform().position();
        out.view.background = toLinear(camera->backgroundColor);
    }

    for (Renderer* r : engine.findObjectsOfType<Renderer>()) {
        if (!r->enabled()) continue;
        const Material* material = r->sharedMaterial();
        // Only the renderer's own emission pulses; the glow of the extra materials is added
        // afterwards and stays steady.
        const Vec3 glow =
            toLinear(r->displayEmission()) * pulse(material ? material->glowPulse : 0, out.time) +
            extraGlow(*r);
        // A skinned mesh without blend shapes is not treated as a plant and takes the ordinary
        // path below.
        if (auto* plant = dynamic_cast<SkinnedMeshRenderer*>(r);
            plant && plant->blendShapeCount() > 0) {
            // Weights fall from 100 (sown) to 0 (grown): size, leaf count, buds.
            auto grown = [&](int i) {
                // The index stops at the last shape, so a mesh with a single shape drives size,
                // leaves and buds alike. A weight of 30 gives 0.7.
                return std::clamp(
                    1.0f - plant->GetBlendShapeWeight(std::min(i, plant->blendShapeCount() - 1)) /
                               100.0f,
                    0.0f, 1.0f);
            };
            PlantLook look;
            look.growth = grown(0);
            look.leaves = grown(1);
            // Buds never lag behind size, so a plant whose bud shape has not moved still swells
            // its buds as it grows.
            look.buds = std::max(grown(2), look.growth);
            const Color c = r->displayColor();
            look.leafColor = toLinear(c);
            look.emission = glow;
            appendPlant(out.items, r->transform().localToWorld(), look);
            // The plant's pieces are already in the list; falling through would draw the
            // renderer's own model as well.
            continue;
        }
        // An explicit model name takes precedence over the mesh. Count means there is nothing to
        // draw.
        Model model = r->model.empty() ? modelOf(r->mesh) : modelNamed(r->model);
        if (model == Model::Count) continue;
        Item item;
        item.world = r->transform().localToWorld();
        // Boxes whose longest side exceeds 2 switch models. This has to happen before the item
        // takes its model, so that the bounds match what is drawn.
        if (model == Model::Box &&
            std::max({glm::length(Vec3(item.world[0])), glm::length(Vec3(item.world[1])),
                      glm::length(Vec3(item.world[2]))}) > 2.0f)
            model = Model::PanelBox;
        if (model == Model::Stream) {
            // Water falls straight down from where it leaves, however the bottle is turned.
            const Vec3 from(item.world[3]);
            // The lengths of the axes are the scale; they are read before the matrix is rebuilt
            // without its rotation.
            const Vec3 size{glm::length(Vec3(item.world[0])), glm::length(Vec3(item.world[1])),
                            glm::length(Vec3(item.world[2]))};
            item.world = glm::scale(glm::translate(glm::mat4(1), from), size);
        }
        item.model = model;
        const Color c = r->displayColor();
        item.color = Vec4(toLinear(c), c.a);
        item.emission = glow;
        // Surfaces at half opacity or less cast no shadow, whatever the renderer asks for.
        item.castsShadow = r->castShadows && c.a > 0.5f;
        applyMaterial(item, material);
        out.items.push_back(item);
        finish(out.items.back());
    }
    for (Figure* f : engine.findObjectsOfType<Figure>())
        if (f->enabled()) appendFigure(out.items, *f, out.time);

    for (Light* l : engine.findObjectsOfType<Light>()) {
        if (!l->enabled()) continue;
        PointLight p;
        p.position = l->transform().position();
        // Intensity is applied after conversion, because toLinear clamps to 1 and would cut off
        // bright lights.
        p.color = toLinear(l->color) * l->intensity;
        p.range = l->range;
        p.main = l->main;
        p.shadowSize = l->shadowSize;
        p.roomHalfSize = l->roomHalfSize;
        out.lights.push_back(p);
    }
    const Vec3 eye = out.view.eye;
    float best = 1e30f;
    // The index refers to the filtered list in out.lights, where disabled lights are already left
    // out.
    for (size_t i = 0; i < out.lights.size(); ++i) {
        const PointLight& l = out.lights[i];
        if (!l.main) continue;
        // The large bonus makes a light whose room holds the eye beat those outside: one 3 away
        // inside scores -999997, one 1 away outside scores 1. Among lights on the same footing the
        // nearer wins, and on a tie the earlier stays.
        const float d = glm::length(l.position - eye) - (insideRoom(l, eye) ? 1e6f : 0.0f);
        if (d < best) {
            best = d;
            out.shadowLight = static_cast<int>(i);
        }
    }

    for (WorldLabel* w : engine.findObjectsOfType<WorldLabel>()) {
        if (!w->enabled() || w->text.empty()) continue;
        // Labels are gathered even when labelsHidden is set. The owner is a plain pointer, good
        // only while that object lives, so it should not be kept past the frame.
        out.labels.push_back({w->transform().position() + Vec3(0, w->height, 0), w->text,
                              w->maxDistance, &w->gameObject()});
    }
}

}  // namespace canopy::render
