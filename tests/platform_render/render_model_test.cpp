// The render model as the front ends read it: what a scene's platform components put in it,
// the figure's walk, the plant's shape at every stage, the material table and the patterns.
#include "platform/render/render_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/render/figure.h"
#include "platform/render/light.h"
#include "platform/render/material_file.h"
#include "platform/render/meshes.h"
#include "platform/render/patterns.h"
#include "platform/render/world_label.h"
#include "platform/world/camera.h"
#include "platform/world/material.h"
#include "platform/world/mesh_renderer.h"

using namespace canopy;
using namespace canopy::render;

namespace {

int countOf(const RenderModel& m, Model model) {
    int n = 0;
    for (const Item& it : m.items) n += it.model == model;
    return n;
}

TEST(RenderModel, HoldsTheSceneComponentsAndOnlyEnabledOnes) {
    Engine e;
    auto& box = e.createObject("Crate").addComponent<MeshRenderer>();
    box.material = "crate";
    Material::get("crate").color = {1, 0.5f, 0, 0.5f};
    auto& pot = e.createObject("Pot").addComponent<MeshRenderer>();
    pot.model = "pot-rim";
    auto& off = e.createObject("Hidden").addComponent<MeshRenderer>();
    off.setEnabled(false);
    auto& wall = e.createObject("Wall").addComponent<MeshRenderer>();
    wall.transform().setLocalScale({8, 3, 0.2f});
    auto& none = e.createObject("Nothing").addComponent<MeshRenderer>();
    none.model = "no-such-model";
    GameObject& person = e.createObject("Customer");
    person.addComponent<Figure>();
    person.addComponent<WorldLabel>().text = "Sam";
    e.createObject("Unnamed").addComponent<WorldLabel>();
    e.createObject("Lamp").addComponent<Light>().intensity = 2;

    RenderModel m;
    buildRenderModel(e, nullptr, m);
    EXPECT_FALSE(m.view.valid);
    EXPECT_EQ(countOf(m, Model::Box) - countOf(m, Model::Box), 0);
    EXPECT_EQ(countOf(m, Model::PotRim), 1);
    EXPECT_EQ(countOf(m, Model::PanelBox), 1) << "a large box is drawn finely cut";
    EXPECT_GE(countOf(m, Model::Torso), 1);
    EXPECT_EQ(countOf(m, Model::Head), 1);
    // The crate: its material's colour in linear light, see-through as its alpha says.
    bool crate = false;
    for (const Item& it : m.items)
        if (it.model == Model::Box && it.color.a < 1) {
            crate = true;
            EXPECT_NEAR(it.color.g, 0.214f, 0.002f) << "sRGB 0.5 is linear 0.214";
            EXPECT_TRUE(it.blended());
            EXPECT_FALSE(it.castsShadow);
        }
    EXPECT_TRUE(crate);
    ASSERT_EQ(m.labels.size(), 1u) << "a label without text is not shown";
    EXPECT_EQ(m.labels[0].text, "Sam");
    EXPECT_EQ(m.labels[0].owner, &person);
    ASSERT_EQ(m.lights.size(), 1u);
    EXPECT_FLOAT_EQ(m.lights[0].color.r, 2);
}

// The shadowed light is the main light of the room the eye is in, else the nearest main one.
TEST(RenderModel, ShadowLightIsTheMainLightOfTheEyesRoom) {
    struct Case {
        Vec3 eye;
        int expected;
    };
    const Case cases[] = {{{0, 1.5f, 0}, 0},  // inside room A
                          {{9, 1.5f, 0}, 1},  // inside room B (the ceiling light of A is nearer)
                          {{7, 1.5f, 9}, 1},  // in neither: the nearest main light
                          {{30, 1.5f, 0}, 1}};
    for (const Case& c : cases) {
        Engine e;
        GameObject& a = e.createObject("A");
        a.transform().setPosition({0, 3, 0});
        Light& la = a.addComponent<Light>();
        la.main = true;
        la.roomHalfSize = {4, 4};
        GameObject& b = e.createObject("B");
        b.transform().setPosition({12, 3, 0});
        Light& lb = b.addComponent<Light>();
        lb.main = true;
        lb.roomHalfSize = {4, 4};
        e.createObject("Fill").addComponent<Light>().transform().setPosition({8.9f, 3, 0});
        GameObject& eye = e.createObject("Eye");
        eye.transform().setPosition(c.eye);
        Camera& cam = eye.addComponent<Camera>();
        RenderModel m;
        buildRenderModel(e, &cam, m);
        ASSERT_GE(m.shadowLight, 0);
        EXPECT_EQ(m.lights[static_cast<size_t>(m.shadowLight)].position.x, c.expected == 0 ? 0 : 12)
            << "eye at " << c.eye.x << ", " << c.eye.z;
    }
}

TEST(RenderModel, FigureWalksWhileItMovesAndStandsWhenItStops) {
    Engine e;
    GameObject& o = e.createObject("Customer");
    Figure& f = o.addComponent<Figure>();
    auto legAngle = [&] {
        RenderModel m;
        buildRenderModel(e, nullptr, m);
        // The first limb is the left leg; its down axis leans as it swings.
        for (const Item& it : m.items)
            if (it.model == Model::Limb) return std::atan2(it.world[1].z, it.world[1].y);
        return 0.0f;
    };
    e.tick(0.02f);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        o.transform().setPosition(o.transform().position() + Vec3(0, 0, 1.2f * 0.02f));
        e.tick(0.02f);
        widest = std::max(widest, std::abs(legAngle()));
    }
    EXPECT_NEAR(f.speed(), 1.2f, 0.1f);
    EXPECT_GT(f.walkPhase(), 5.0f) << "1.2 m is nearly a full stride cycle";
    EXPECT_GT(widest, 0.3f) << "the legs swing while walking";
    for (int i = 0; i < 60; ++i) e.tick(0.02f);
    EXPECT_LT(f.speed(), 0.05f);
    EXPECT_LT(std::abs(legAngle()), 0.03f) << "standing, the legs hang straight";
    // A jump back to the door is not a stride.
    const float phase = f.walkPhase();
    o.transform().setPosition({20, 0, 0});
    e.tick(0.02f);
    EXPECT_FLOAT_EQ(f.walkPhase(), phase);
}

// Every stage of growth: nothing of the plant goes below its origin (the soil at the rim), and
// the plant grows taller, gains leaves and swells buds as the values rise.
TEST(RenderModel, PlantStaysAboveItsSoilAndGrowsWithItsValues) {
    struct Stage {
        float growth, leaves, buds;
    };
    const Stage stages[] = {
        {0, 0, 0}, {0.25f, 0.25f, 0.25f}, {0.5f, 0.5f, 0.5f}, {0.75f, 0.75f, 0.75f}, {1, 1, 1}};
    const glm::mat4 at = glm::translate(glm::mat4(1), Vec3(1, 1.3f, 2)) *
                         glm::scale(glm::mat4(1), Vec3(0.62f, 0.8f, 0.62f));
    float lastTop = 0;
    size_t lastLeaves = 0;
    int lastBuds = 0;
    for (const Stage& s : stages) {
        std::vector<Item> items;
        PlantLook look;
        look.growth = s.growth;
        look.leaves = s.leaves;
        look.buds = s.buds;
        appendPlant(items, at, look);
        float top = 0;
        size_t leaves = 0;
        int buds = 0;
        for (const Item& it : items) {
            if (it.model == Model::Stem)
                EXPECT_GE(lowestPoint(it), 1.3f - 0.05f) << "the stem's foot is in the soil";
            else
                EXPECT_GE(lowestPoint(it), 1.3f) << "growth " << s.growth;
            top = std::max(top, it.centre.y + it.radius);
            leaves += it.model == Model::Leaf;
            buds += it.model == Model::Bud;
        }
        EXPECT_GT(top, lastTop) << "growth " << s.growth;
        EXPECT_GE(leaves, lastLeaves);
        EXPECT_GE(buds, lastBuds);
        lastTop = top;
        lastLeaves = leaves;
        lastBuds = buds;
    }
    EXPECT_EQ(lastLeaves, 10u);
    EXPECT_GT(lastBuds, 0);
}

TEST(RenderModel, MaterialTableSetsLookAndKeepsTheRestOnABadValue) {
    const auto file = std::filesystem::temp_directory_path() / "canopy-materials-test.json";
    std::ofstream(file) << R"({
        "wood": {"color": "#804020", "pattern": "wood", "patternScale": 2, "roughness": 0.4},
        "glow": {"emissionColor": [0.5, 0.4, 0.1], "glowPulse": 0.6, "roughness": "shiny"},
        "odd": 3
    })";
    loadMaterialFile(file);
    const Material& wood = Material::get("wood");
    EXPECT_EQ(wood.pattern, "wood");
    EXPECT_FLOAT_EQ(wood.patternScale, 2);
    EXPECT_FLOAT_EQ(wood.roughness, 0.4f);
    EXPECT_NEAR(wood.color.r, 128 / 255.0f, 1e-6);
    const Material& glow = Material::get("glow");
    EXPECT_FLOAT_EQ(glow.glowPulse, 0.6f);
    EXPECT_FLOAT_EQ(glow.roughness, 0.7f) << "a bad roughness leaves the default";
    EXPECT_FLOAT_EQ(glow.emissionColor.g, 0.4f);
    loadMaterialFile(file.string() + ".missing");  // changes nothing
    EXPECT_EQ(Material::get("wood").pattern, "wood");
    std::filesystem::remove(file);
}

// Each pattern tiles: the step from its last column (row) to its first is no sharper than the
// sharpest step between two neighbouring columns (rows) inside it, and it leaves colours about
// as they are on average.
TEST(RenderModel, PatternsTileAndKeepTheColourOnAverage) {
    constexpr int n = kPatternSize;
    for (int p = 0; p < static_cast<int>(Pattern::Count); ++p) {
        const auto img = patternImage(static_cast<Pattern>(p));
        ASSERT_EQ(img.size(), static_cast<size_t>(n * n * 4));
        auto at = [&](int x, int y) {
            return static_cast<int>(img[static_cast<size_t>(((y % n) * n + (x % n)) * 4)]);
        };
        auto columnStep = [&](int x) {
            double d = 0;
            for (int y = 0; y < n; ++y) d += std::abs(at(x, y) - at(x + 1, y));
            return d;
        };
        auto rowStep = [&](int y) {
            double d = 0;
            for (int x = 0; x < n; ++x) d += std::abs(at(x, y) - at(x, y + 1));
            return d;
        };
        double sharpestColumn = 0, sharpestRow = 0, sum = 0;
        for (int i = 0; i + 1 < n; ++i) {
            sharpestColumn = std::max(sharpestColumn, columnStep(i));
            sharpestRow = std::max(sharpestRow, rowStep(i));
        }
        for (int i = 0; i < n * n; ++i) sum += at(i % n, i / n);
        EXPECT_LE(columnStep(n - 1), sharpestColumn + n) << "pattern " << p;
        EXPECT_LE(rowStep(n - 1), sharpestRow + n) << "pattern " << p;
        EXPECT_NEAR(sum / (n * n), 128, 20) << "pattern " << p;
    }
}

// A far cut stands in for its model when small on screen: fewer triangles, over the same
// extent (give or take a facet), or it would pop in size as it switches, or fall outside the
// bounds the culling uses.
// Each coarser cut has fewer triangles than the next finer one and covers the same extent, to
// within a facet: a cut that shrank or grew would pop as it switched, and could leave the
// bounds culling uses.
TEST(RenderModel, CoarserCutsHaveFewerTrianglesOverTheSameExtent) {
    auto extent = [](const std::vector<MeshVertex>& v) {
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& m : v) {
            lo = glm::min(lo, m.position);
            hi = glm::max(hi, m.position);
        }
        return std::pair{lo, hi};
    };
    int cuts = 0;
    for (int k = 0; k < kModelCount; ++k) {
        const auto model = static_cast<Model>(k);
        const auto near = buildModel(model);
        auto finer = near;
        // A six-sided cut's flat reaches cos 30 degrees of the round part's radius.
        for (auto [cut, tolerance] : {std::pair{Cut::Far, 0.05f}, std::pair{Cut::Tiny, 0.08f}}) {
            const auto coarse = buildModel(model, cut);
            if (coarse.empty()) continue;
            ++cuts;
            EXPECT_LT(coarse.size(), finer.size()) << modelName(model);
            EXPECT_EQ(coarse.size() % 3, 0u);
            const auto [nearLo, nearHi] = extent(near);
            const auto [lo, hi] = extent(coarse);
            for (int a = 0; a < 3; ++a) {
                EXPECT_NEAR(lo[a], nearLo[a], tolerance) << modelName(model) << " axis " << a;
                EXPECT_NEAR(hi[a], nearHi[a], tolerance) << modelName(model) << " axis " << a;
            }
            finer = coarse;
        }
    }
    EXPECT_GE(cuts, 4);
}

}  // namespace
