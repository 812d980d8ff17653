// The HUD's small helpers: tints, click sounds, screen fitting, the trail and the probe.
#include <vector>

#include "core/GameController.h"
#include "core/ReferenceManager.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/box_collider.h"
#include "platform/world/renderer.h"
#include "ui/ButtonAction.h"
#include "ui/FootstepsAnimation.h"
#include "ui/GridPaddingChecker.h"
#include "ui/OffExpanding.h"
#include "ui/PickUpButtonHider.h"
#include "ui/PotMergeProbe.h"
#include "ui/ScreenResolutionHandler.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UiSoundCall.h"

namespace canopy {

// The tint stays until pointerUp replaces it. That call sets the fixed kReleased colour and not
// the one the image had before the press, so a button authored in another colour ends up in
// kReleased after its first tap.
void ButtonAction::pointerDown(const PointerData&) {
    if (Image* img = gameObject().getComponent<Image>()) img->color = kPressed;
}

void ButtonAction::pointerUp(const PointerData&) {
    if (Image* img = gameObject().getComponent<Image>()) img->color = kReleased;
}

// Undoes the hiding when this object goes off: the flag is cleared, then the store button, the RP
// bar and its text are shown. Each manager and reference is checked on its own, so one that is
// absent does not keep the others hidden.
void PickUpButtonHider::onDisable() {
    if (GameController* gm = GameController::Instance()) gm->HidepickUpButton = false;
    if (ReferenceManager* refs = ReferenceManager::Instance())
        if (Button* store = refs->Store.get()) store->gameObject().setActive(true);
    if (UIManager* ui = UIManager::Instance()) {
        if (GameObject* bar = ui->RPBar.get()) bar->setActive(true);
        if (Text* rp = ui->RPtext.get()) rp->gameObject().setActive(true);
    }
}

void UiSoundCall::pointerUp(const PointerData&) {
    if (SoundManager* sm = SoundManager::Instance()) sm->UiButtonSound();
}

// Picks the scaler match from width over height, with -1 meaning "keep the authored value".
// 2400x1080 gives 2.22 and so 1.0, 1920x1080 gives 1.78 and so 0.8, and 1024x768 gives 1.33 and so
// -1. Both limits are strict: a ratio of exactly 2 gets 0.8.
float ScreenResolutionHandler::MatchFor(int width, int height) {
    if (height <= 0) return -1;
    const float r = static_cast<float>(width) / static_cast<float>(height);
    if (r > 2.0f) return 1.0f;
    if (r > 1.7f) return 0.8f;
    return -1;
}

void ScreenResolutionHandler::Adapt() {
    // The size is stored before the scalers are set, because update compares against it and would
    // otherwise adapt again on every frame.
    width_ = device().screenWidth;
    height_ = device().screenHeight;
    const float match = MatchFor(width_, height_);
    for (CanvasScaler* scaler : engine().findObjectsOfType<CanvasScaler>(true)) {
        // The authored match is saved once, before the first overwrite; a negative value marks it
        // as not yet saved. Without that test a second pass would save 0.8 or 1.0 as authored, and
        // turning back to a squarer screen could not restore the real one.
        if (scaler->authoredMatch < 0) scaler->authoredMatch = scaler->matchWidthOrHeight;
        scaler->matchWidthOrHeight = match < 0 ? scaler->authoredMatch : match;
    }
}

void ScreenResolutionHandler::update() {
    if (device().screenWidth != width_ || device().screenHeight != height_) Adapt();
}

void GridPaddingChecker::start() {
    const DeviceInfo& d = device();
    // Unlike MatchFor, a ratio of exactly 2 counts as wide here. The height test comes first to
    // keep a zero out of the division.
    if (d.screenHeight <= 0 || static_cast<float>(d.screenWidth) / d.screenHeight < 2.0f) return;
    // This builds on the current padding, so a second run would double it again: 10 becomes 20,
    // then 40.
    if (GridLayoutGroup* grid = gameObject().getComponent<GridLayoutGroup>())
        grid->padding.top *= 2;
}

// Waits frame by frame until the row is at least 500 wide, then fixes it at 475 once;
// isDisableFitters ends the work for good.
void OffExpanding::update() {
    if (isDisableFitters) return;
    RectTransform& rect = rectTransformOf(gameObject());
    if (rect.size().x < 500) return;
    // The fitters go off before the width is set, since one still enabled could resize its content
    // again.
    for (auto& fitter : contents)
        if (ContentSizeFitter* c = fitter.get()) c->setEnabled(false);
    if (HorizontalLayoutGroup* h = HLG.get()) h->childControlWidth = true;
    rect.setWidth(475);
    isDisableFitters = true;
}

void FootstepsAnimation::start() {
    if (isActiveAndEnabled()) startTask(walk());
}

// Lights one child at a time, in child order, and resets the one before it. With four children,
// step 0 lights child 0 and resets child 3, which closes the loop.
Task FootstepsAnimation::walk() {
    std::size_t current = 0;
    for (;;) {
        // The count is read again at each step because children can come or go during the wait. If
        // five shrink to three while current is 4, the modulo brings it to 1; with none left the
        // task ends.
        const std::size_t n = transform().childCount();
        if (n == 0) co_return;
        current %= n;
        const std::size_t previous = current == 0 ? n - 1 : current - 1;
        GameObject& lit = transform().child(current)->gameObject();
        if (Image* img = lit.getComponent<Image>()) {
            img->sprite = footSprites[0];
            img->color = colr;
        }
        // A print on the floor lights up in the trail's colour and fades back to its own.
        if (Renderer* r = lit.getComponent<Renderer>()) r->color = colr;
        // With a single child, previous and current are the same, and resetting it would undo the
        // lighting just done.
        if (previous != current) {
            GameObject& faded = transform().child(previous)->gameObject();
            if (Image* img = faded.getComponent<Image>()) {
                img->sprite = footSprites[1];
                img->color = Color::white();
            }
            if (Renderer* r = faded.getComponent<Renderer>()) r->color = Color::white();
        }
        ++current;
        // The wait also hands control back to the engine; without it this endless loop would never
        // let a frame finish.
        co_await WaitForSeconds{0.3f};
    }
}

void PotMergeProbe::onTriggerEnter(BoxCollider& other) {
    OnCollisionEnter(other.gameObject());
}

// The order of contacts decides the outcome: check1 stays set after a "Pot" contact, so a later
// "part1" only logs, while a "part1" that comes first is moved to (0, 5, 0).
void PotMergeProbe::OnCollisionEnter(GameObject& other) {
    if (other.compareTag("Pot")) {
        check1 = true;
        log::info("Warr gaye 1");
    }
    if (!other.compareTag("part1")) {
        log::info("A ki cheez hai");
        return;
    }
    check2 = true;
    log::info("Warr gaye 2");
    if (check1)
        log::info("Destroy and merge ");
    else
        other.transform().setPosition({0, 5, 0});
}

}  // namespace canopy
