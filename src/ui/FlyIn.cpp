// The flying-currency groups: counting number, icons, group and sound.
#include <cstdlib>
#include <string>

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/audio_source.h"
#include "ui/AssetsAnimProperties.h"
#include "ui/CashAndGold.h"
#include "ui/EnableAnimation.h"
#include "ui/GoldAnimation.h"
#include "ui/MoveSimpleUIElement.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace canopy {

// --- AssetsAnimProperties -----------------------------------------------------------------------

std::string AssetsAnimProperties::CountingText(float value) {
    // Rounded half away from zero; a value that rounds to zero has no sign ("000", not "-000").
    return fmt::pad3(std::atoi(fmt::f0(value).c_str()));
}

std::string AssetsAnimProperties::FinalText(float value) {
    return fmt::realText(value);
}

// The whole text must be read as a number: "12" ends at the terminator and is taken, while "12x"
// stops at the x and an empty text reads nothing, so both are refused.
void AssetsAnimProperties::SetStringtoText(std::string txt) {
    const char* begin = txt.c_str();
    char* end = nullptr;
    const float v = std::strtof(begin, &end);
    if (end == begin || *end != '\0') {
        log::warning(log::line("count-up text is not a number: \"", txt, "\""));
        return;
    }
    endValue = v;
}

// An index outside the list, or a missing image, keeps the sprite already shown.
void AssetsAnimProperties::SetSpritetoImage(int i) {
    Image* img = icon.get();
    if (!img || i < 0 || i >= static_cast<int>(alltypeOfSprite.size())) return;
    img->sprite = alltypeOfSprite[static_cast<std::size_t>(i)];
}

void AssetsAnimProperties::show(const std::string& s) {
    if (Text* t = AmmountText.get()) t->text = s;
}

// Each enabling counts afresh from 0. The earlier task is stopped first, or two counts could write
// to the same text in turn.
void AssetsAnimProperties::onEnable() {
    stopTask(counting_);
    counting_ = startTask(count());
}

// Works from elapsed time rather than frames, so the count takes equally long at any frame rate.
// With endValue 50 and lerpDuration 1.2 it shows "025" after 0.6 s. endValue is read again on each
// pass, so a change during the count takes effect at once.
Task AssetsAnimProperties::count() {
    const double begin = engine().clock().time();
    for (;;) {
        const float elapsed = static_cast<float>(engine().clock().time() - begin);
        // Leaving here before the division also covers a lerpDuration of 0, which goes straight to
        // the final text.
        if (elapsed >= lerpDuration) break;
        show(CountingText(endValue * elapsed / lerpDuration));
        co_await NextFrame{};
    }
    // The last counted frame falls short of the end, so the exact value is written once more,
    // without padding.
    show(FinalText(endValue));
}

void AssetsAnimProperties::describe(Fields<AssetsAnimProperties>& f) {
    f.field("IconObject", &AssetsAnimProperties::IconObject)
        .field("AmmountText", &AssetsAnimProperties::AmmountText)
        .field("icon", &AssetsAnimProperties::icon)
        .field("alltypeOfSprite", &AssetsAnimProperties::alltypeOfSprite)
        .field("lerpDuration", &AssetsAnimProperties::lerpDuration)
        .field("endValue", &AssetsAnimProperties::endValue)
        .field("initialposition", &AssetsAnimProperties::initialposition)
        .op("LerpIntToText", &AssetsAnimProperties::LerpIntToText)
        .op("SetStringtoText", &AssetsAnimProperties::SetStringtoText)
        .op("SetSpritetoImage", &AssetsAnimProperties::SetSpritetoImage);
}

// --- GoldAnimation ------------------------------------------------------------------------------

void GoldAnimation::onEnable() {
    // The delayed call carries a name so that onDisable can cancel it.
    if (SoundOf == AnimationSound::Gold)
        invoke("play", 0.6f, [this] { play(); });
    else
        play();
}

// Only cash tells a gain from a payment; for gold and energy addOrsub has no effect.
void GoldAnimation::play() {
    SoundManager* sm = SoundManager::Instance();
    if (!sm) return;
    switch (SoundOf) {
        case AnimationSound::Gold:
            sm->PlaySound(sm->CoinAdding.get());
            break;
        case AnimationSound::cash:
            sm->PlaySound(addOrsub ? sm->CashAddingSound.get() : sm->CashSubtractingSound.get());
            break;
        case AnimationSound::energy:
            sm->PlaySound(sm->EnergyAdd.get());
            break;
    }
}

void GoldAnimation::onDisable() {
    // Without this, a gold group hidden within its 0.6 s delay could still sound after it is gone.
    cancelInvoke("play");
    SoundManager* sm = SoundManager::Instance();
    if (!sm) return;
    AudioSource* s = nullptr;
    switch (SoundOf) {
        case AnimationSound::Gold:
            s = sm->CoinAdding.get();
            break;
        case AnimationSound::cash:
            s = sm->CashAddingSound.get();
            break;
        case AnimationSound::energy:
            s = sm->EnergyAdd.get();
            break;
    }
    if (s) s->stop();
}

// --- CashAndGold --------------------------------------------------------------------------------

GameObject* CashAndGold::currentStartPoint() const {
    // The index is set from outside and may not fit the list; callers treat null as having no
    // start point.
    if (currentSprite < 0 || currentSprite >= static_cast<int>(objects.size())) return nullptr;
    return objects[static_cast<std::size_t>(currentSprite)].get();
}

void CashAndGold::onEnable() {
    // Points takes the group's position before the group may jump to a start point below, so this
    // order must stay.
    if (GameObject* p = Points.get()) p->transform().setPosition(transform().position());
    // These counters are shared by the icons of all groups, so showing any group resets them for
    // the others too.
    MoveSimpleUIElement::LerpEndBy = 0;
    MoveSimpleUIElement::LerpEndBy2 = 0;
    // Index 0 means the group starts where it stands, even if the list has a first entry.
    if (currentSprite > 0)
        if (GameObject* from = currentStartPoint())
            transform().setPosition(from->transform().position());
}

// Clears what was set for this run, so whoever shows the group again must set currentSprite and
// target anew. The start point is hidden before the index is reset; the other way round, entry 0
// would be hidden instead.
void CashAndGold::onDisable() {
    target = nullptr;
    if (GameObject* from = currentStartPoint()) from->setActive(false);
    currentSprite = 0;
}

// --- MoveSimpleUIElement ------------------------------------------------------------------------

CashAndGold* MoveSimpleUIElement::group() const {
    // The search starts at the parent, so an icon may sit several levels below its group. Null
    // means it has none.
    GameObject* parent = gameObject().parent();
    return parent ? parent->getComponentInParent<CashAndGold>() : nullptr;
}

void MoveSimpleUIElement::showImage(bool on) {
    if (Image* img = gameObject().getComponent<Image>()) img->setEnabled(on);
}

// Prepares one flight: picks the target, puts the icon at the group's position and starts the
// launch task. With ignoreStartPos the icon stays where it is and skips the drift.
void MoveSimpleUIElement::onEnable() {
    CashAndGold* g = group();
    flyTo_ = endPos;
    if (isWeedAnimation && g) {
        // This start point stays lit until the group's onDisable hides it.
        if (GameObject* from = g->currentStartPoint()) from->setActive(true);
        // The group's target overrides endPos for this flight only; flyTo_ is set again at each
        // enabling.
        if (g->target) flyTo_ = g->target;
    }
    // Keeps fixedUpdate idle until the launch task has finished.
    start = false;
    if (!ignoreStartPos && g) transform().setPosition(g->transform().position());
    startTask(launch(!ignoreStartPos));
}

// Waits out the delay, drifts to startPos for 0.8 s, rests 1 s, then releases the icon. With a
// delay of 0.2 the flight begins after about 2 s; without the drift, after about 1 s. A missing
// startPos drops the drift but not the delay.
Task MoveSimpleUIElement::launch(bool driftFirst) {
    if (driftFirst) {
        co_await WaitForSeconds{delay};
        if (GameObject* to = startPos.get()) {
            tween::TweenHandle drift = tween::move(gameObject(), to->transform().position(), 0.8f);
            WaitUntil landed{[drift] { return !drift.running(); }};
            co_await landed;
        }
    }
    co_await WaitForSeconds{1.0f};
    showImage(true);
    start = true;
}

// Moves the icon in a straight line at the square of speed, in units per second. With speed 10 and
// a fixed step of 0.02 s it covers 2 units a step.
void MoveSimpleUIElement::fixedUpdate() {
    if (!start) return;
    GameObject* to = flyTo_.get();
    if (!to) return;
    const Vec3 here = transform().position();
    const Vec3 there = to->transform().position();
    const Vec3 gap = there - here;
    const float distance = glm::length(gap);
    if (distance > 0.1f) {
        const float step = speed * speed * engine().clock().fixedDeltaTime();
        // A step that would overshoot lands exactly on the target: with a step of 2 and a gap of
        // 1.5 the icon is placed there, and the next fixed step handles the arrival.
        transform().setPosition(step >= distance ? there : here + gap / distance * step);
        return;
    }
    // Cleared first so that an arrival is handled once, even when the icon lives on.
    start = false;
    if (!dontDestroy) engine().destroy(gameObject());
    // Such an icon leaves the group visible and the arrival counters untouched.
    if (dontHide) return;
    ++(isSecondAnim ? LerpEndBy2 : LerpEndBy);
    // Hiding the group also runs its onDisable, which resets its target and start point. An icon
    // without a group hides its parent instead.
    if (CashAndGold* g = group())
        g->gameObject().setActive(false);
    else if (GameObject* parent = gameObject().parent())
        parent->setActive(false);
}

void MoveSimpleUIElement::describe(Fields<MoveSimpleUIElement>& f) {
    f.field("isSecondAnim", &MoveSimpleUIElement::isSecondAnim)
        .field("startPos", &MoveSimpleUIElement::startPos)
        .field("endPos", &MoveSimpleUIElement::endPos)
        .field("totalAnimatedObjects", &MoveSimpleUIElement::totalAnimatedObjects)
        .field("delay", &MoveSimpleUIElement::delay)
        .field("speed", &MoveSimpleUIElement::speed)
        .field("ignoreStartPos", &MoveSimpleUIElement::ignoreStartPos)
        .field("dontDestroy", &MoveSimpleUIElement::dontDestroy)
        .field("dontHide", &MoveSimpleUIElement::dontHide)
        .field("isCash", &MoveSimpleUIElement::isCash)
        .field("isEnergy", &MoveSimpleUIElement::isEnergy)
        .field("start", &MoveSimpleUIElement::start)
        .field("isWeedAnimation", &MoveSimpleUIElement::isWeedAnimation);
}

// --- EnableAnimation ----------------------------------------------------------------------------

void EnableAnimation::onEnable() {
    UIManager* ui = UIManager::Instance();
    if (!ui || ui->WeedsPlusAnim.empty()) return;
    GameObject* groupObject = ui->WeedsPlusAnim.front().get();
    if (!groupObject) return;
    if (CashAndGold* g = groupObject->getComponent<CashAndGold>()) {
        // Both values must be in place before the group is shown: its onEnable reads currentSprite
        // to choose where to start, and its icons read target to choose where to fly.
        g->currentSprite = animationNumber;
        g->target = mytarget;
    }
    groupObject->setActive(true);
}

}  // namespace canopy
