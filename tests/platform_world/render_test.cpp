/*
 * Attaches renderer and animator components to objects of a fresh engine and reads back what was
 * written to them. Colours go in through a material looked up by name and come out through the
 * renderers naming it; animator and blend shape values go in and out by name or index. No frame is
 * ticked, so each checked result has to be there straight after the call that sets it.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/world/animator.h"
#include "platform/world/material.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/skinned_mesh_renderer.h"

using namespace canopy;

TEST(WorldRendering, SharedMaterialColourReachesEveryRendererUsingIt) {
    Engine e;
    auto& a = e.createObject("SeedA").addComponent<MeshRenderer>();
    auto& b = e.createObject("SeedB").addComponent<MeshRenderer>();
    auto& other = e.createObject("Pot").addComponent<MeshRenderer>();
    a.material = b.material = "SeedMat";
    other.material = "PotMat";
    b.color = {1, 1, 1, 0.5f};

    // The names were assigned before this colour was set, so a renderer that copied the colour on
    // assignment would fail the checks below.
    Material::get("SeedMat").setColor("_Color", Color::red());
    EXPECT_EQ(a.displayColor(), Color::red());
    // The renderer's own {1, 1, 1, 0.5} multiplied by red channel by channel gives {1, 0, 0, 0.5};
    // a's untouched tint leaves red as it is.
    EXPECT_EQ(b.displayColor(), (Color{1, 0, 0, 0.5f})) << "tint over the shared colour";
    EXPECT_EQ(other.displayColor(), Color::white());
    EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial());

    // An outline laid over and taken off by name; the main material stays.
    a.addSharedMaterial("GlowShader");
    EXPECT_TRUE(a.hasSharedMaterial("GlowShader"));
    EXPECT_EQ(a.sharedMaterialNames(), (std::vector<std::string>{"SeedMat", "GlowShader"}));
    a.removeSharedMaterial("GlowShader");
    EXPECT_EQ(a.sharedMaterialNames(), (std::vector<std::string>{"SeedMat"}));
}

TEST(WorldRendering, AnimatorAndBlendShapesKeepWhatTheGameSet) {
    Engine e;
    GameObject& o = e.createObject("Customer");
    auto& anim = o.addComponent<Animator>();
    anim.SetTrigger("bow");
    anim.SetBool("IdleState", true);
    anim.SetFloat("IdleStates", 0.75f);
    EXPECT_TRUE(anim.isTriggerSet("bow"));
    EXPECT_TRUE(anim.GetBool("IdleState"));
    EXPECT_FALSE(anim.GetBool("Pick"));
    EXPECT_FLOAT_EQ(anim.GetFloat("IdleStates"), 0.75f);
    EXPECT_TRUE(anim.consumeTrigger("bow"));
    EXPECT_FALSE(anim.isTriggerSet("bow"));
    EXPECT_EQ(anim.triggerCount("bow"), 1);

    auto& plant = o.addComponent<SkinnedMeshRenderer>();
    for (int i = 0; i < 4; ++i) plant.SetBlendShapeWeight(i, 100);
    plant.SetBlendShapeWeight(0, 42.5f);
    // A negative index is ignored: the four shapes keep their weights and the count below stays 4.
    // Reading index 9, which was not set, gives 0.
    plant.SetBlendShapeWeight(-1, 7);
    EXPECT_FLOAT_EQ(plant.GetBlendShapeWeight(0), 42.5f);
    EXPECT_FLOAT_EQ(plant.GetBlendShapeWeight(3), 100);
    EXPECT_FLOAT_EQ(plant.GetBlendShapeWeight(9), 0);
    EXPECT_EQ(plant.blendShapeCount(), 4);
}
