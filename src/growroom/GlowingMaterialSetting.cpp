/*
 * Lays an outline material over a piece's own renderer and takes it off again. Enabling the piece
 * collects the renderer and copies the material name from the main camera's OutlineAnimation;
 * adding and removing both rely on those two and do nothing while either is missing.
 */
#include "growroom/GlowingMaterialSetting.h"

#include "platform/world/camera.h"
#include "platform/world/renderer.h"

namespace canopy {

namespace {
constexpr const char* kGlowShader = "GlowShader";

OutlineAnimation* cameraOutline() {
    Camera* cam = Camera::main();
    return cam ? cam->gameObject().getComponent<OutlineAnimation>() : nullptr;
}
}  // namespace

void GlowingMaterialSetting::awake() {
    outline_ = cameraOutline();
}

void GlowingMaterialSetting::onEnable() {
    all_Renders.clear();
    if (Renderer* r = gameObject().getComponent<Renderer>()) all_Renders.emplace_back(r);
    // The main camera may not have been there at awake, so an empty reference is looked up again
    // on each enable.
    if (!outline_) outline_ = cameraOutline();
    if (OutlineAnimation* o = outline_.get()) _Glow = o->GlowMaterial;
    if (GlowOnEnable) Add_Glowing();
}

void GlowingMaterialSetting::Add_Glowing() {
    if (_Glow.empty() || all_Renders.empty()) return;
    for (auto& ref : all_Renders) {
        Renderer* r = ref.get();
        if (!r) continue;
        // A renderer that already carries the outline under either name ends the call, so enabling
        // a piece twice does not stack a second copy.
        if (r->hasSharedMaterial(kGlowShader) || r->hasSharedMaterial(_Glow)) return;
        r->addSharedMaterial(_Glow);
    }
}

void GlowingMaterialSetting::Remove_Glowing() {
    if (_Glow.empty() || all_Renders.empty()) return;
    for (auto& ref : all_Renders)
        if (Renderer* r = ref.get()) r->removeSharedMaterial(_Glow);
}

bool GlowingMaterialSetting::glowing() const {
    for (auto& ref : all_Renders)
        if (Renderer* r = ref.get(); r && r->hasSharedMaterial(_Glow)) return true;
    return false;
}

void setGlowOnChildren(GameObject* parent, bool on) {
    if (!parent) return;
    for (auto& child : parent->children())
        if (auto* g = child->getComponent<GlowingMaterialSetting>())
            on ? g->Add_Glowing() : g->Remove_Glowing();
}

}  // namespace canopy
