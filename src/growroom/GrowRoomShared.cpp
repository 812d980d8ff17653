/*
 * Gives the grow room short calls onto the game's singletons: controller, references, UI, sounds
 * and the floor flags. Each call looks its target up afresh and quietly does nothing when it is
 * absent, so callers need no checks while a scene is loading or closing. The pot helpers also
 * check their indexes before use, and only a missing card template is logged.
 */
#include "growroom/GrowRoomShared.h"

#include "core/FloorFlags.h"
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "core/ReferenceManager.h"
#include "growroom/ShelfEvent.h"
#include "growroom/ShelfPot.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/world/audio_source.h"
#include "platform/world/joystick.h"
#include "platform/world/material.h"
#include "platform/world/particle_system.h"
#include "platform/world/renderer.h"
#include "services/RemoteConfigManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace canopy::grow {

void setCastRay(bool on) {
    setLookRayOn(on);
}

void setHidePickUp(bool hide) {
    if (FloorFlags* flags = FloorFlags::current()) flags->HidepickUpButton = hide;
}

void showPickUpButton(bool show) {
    if (UIManager* ui = UIManager::Instance())
        if (GameObject* b = ui->GamePlayCanvaseItems.PickUpButton.get()) b->setActive(show);
}

void showJoystick(bool show) {
    if (GameController* gm = GameController::Instance())
        if (Joystick* j = gm->joystick.get()) j->gameObject().setActive(show);
}

void showHudBack(bool show) {
    if (ReferenceManager* rm = ReferenceManager::Instance())
        if (GameObject* b = rm->HUDBack.get()) b->setActive(show);
}

void setShopButtonInteractable(bool on) {
    if (ReferenceManager* rm = ReferenceManager::Instance())
        if (Button* b = rm->ShopBtn.get()) b->interactable = on;
}

void setInstructionText(const std::string& text) {
    showInstructionText(text);
}

void setInstruction(int index) {
    showInstruction(index);
}

void logEvent(const std::string& name) {
    RemoteConfigManager::LogFBEvent(name);
}

namespace {
// An unlisted name gives null, so playSound and stopSound ignore it silently; a new effect needs
// its own line here before either can reach it.
AudioSource* soundOf(const std::string& which) {
    SoundManager* s = SoundManager::Instance();
    if (!s) return nullptr;
    if (which == "WaterSound") return s->WaterSound.get();
    if (which == "AddingSeeds") return s->AddingSeeds.get();
    if (which == "BoosterSound") return s->BoosterSound.get();
    if (which == "DoorOpen") return s->DoorOpen.get();
    if (which == "DoorClose") return s->DoorClose.get();
    return nullptr;
}
}  // namespace

void playSound(const std::string& which) {
    if (AudioSource* a = soundOf(which))
        if (SoundManager* s = SoundManager::Instance()) s->PlaySound(a);
}

void stopSound(const std::string& which) {
    if (AudioSource* a = soundOf(which)) a->stop();
}

void hudButtonSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayHUDSound();
}

// Potnumber indexes the camera points of the place the pot stands on. A pot with no place, or a
// number outside that list, leaves the player where they are.
void flyToPot(ShelfPot& pot) {
    GameController* gm = GameController::Instance();
    ShelfEvent* place = pot.shelf.get();
    if (!gm || !place) return;
    const int n = pot.Potnumber;
    if (n < 0 || n >= static_cast<int>(place->PotcameraTransform.size())) return;
    if (GameObject* point = place->PotcameraTransform[static_cast<size_t>(n)].get())
        gm->SetCameraposition(*point);
}

ShelfPot* potOf(GameObject* object) {
    return object ? object->getComponent<ShelfPot>() : nullptr;
}

// Everything is checked before the first write, so a pot with no renderer, an unknown nutrient or
// an item without particles on its first child keeps its present colour.
void colourGranules(ShelfPot& pot, int nutrientId) {
    GameObject* granules = pot.Nutrientobj.get();
    Renderer* r = granules ? granules->getComponent<Renderer>() : nullptr;
    if (!r || r->material.empty() || nutrientId < 0 ||
        nutrientId >= static_cast<int>(pot.Nutrient.size()))
        return;
    GameObject* item = pot.Nutrient[static_cast<size_t>(nutrientId)].get();
    GameObject* c0 = item ? item->child(0) : nullptr;
    ParticleSystem* ps = c0 ? c0->getComponent<ParticleSystem>() : nullptr;
    if (!ps) return;
    // "pot/Granules" becomes "pot/Granules#2" for nutrient 2: shared by the pots fed with it.
    const std::string base = r->material.substr(0, r->material.find('#'));
    // The base name is cut at the first # before the new number is added, so refeeding
    // "pot/Granules#2" with nutrient 3 gives "pot/Granules#3" and not "pot/Granules#2#3". A name
    // without # is kept whole.
    r->material = base + "#" + std::to_string(nutrientId);
    Material& own = Material::get(r->material);
    // The nutrient's material takes its emission from the base one when that is loaded; only the
    // main colour comes from the particles.
    if (const Material* shared = Material::find(base)) own.emissionColor = shared->emissionColor;
    own.color = ps->startColor;
}

void openMarketTab(int tab) {
    if (GameController* gm = GameController::Instance()) gm->ActiveStoreWithPanel(tab);
}

// The caller must handle null, which comes back both when there are no scene files and when the
// template cannot be made.
GameObject* makeCard(const std::string& templateName, GameObject& parent) {
    SceneFiles* files = sceneFiles();
    GameObject* card = files ? files->instantiate(templateName, &parent) : nullptr;
    if (!card) {
        log::error(log::line("grow room: no card template \"", templateName, "\""));
        return nullptr;
    }
    card->transform().setAsLastSibling();
    // The local placement is reset after parenting, so whatever offset or scale the template was
    // saved with does not shift the card inside its parent.
    card->transform().setLocalPosition({0, 0, 0});
    card->transform().setLocalRotation(Quat(1, 0, 0, 0));
    card->transform().setLocalScale({1, 1, 1});
    return card;
}

}  // namespace canopy::grow
