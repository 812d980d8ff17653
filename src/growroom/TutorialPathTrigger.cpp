/*
 * Locks the listed shelves at the start of the tutorial and releases the front one when the player
 * enters the area. start() and onTriggerEnter() share usecollider, which decides whether a shelf
 * is locked by its collider or by deactivating its object. Entering also shows the instruction,
 * moves on to the next number and takes the area out of play.
 */
#include "growroom/TutorialPathTrigger.h"

#include "core/GameController.h"
#include "core/ReferenceManager.h"
#include "growroom/GrowRoomShared.h"
#include "growroom/ShelfPot.h"
#include "platform/engine.h"
#include "platform/ui/image.h"
#include "platform/world/animator.h"
#include "platform/world/box_collider.h"
#include "platform/world/first_person_controller.h"

namespace canopy {

namespace {
void setCollider(GameObject* o, bool on) {
    if (o)
        if (BoxCollider* c = o->getComponent<BoxCollider>()) c->setEnabled(on);
}
}  // namespace

void TutorialPathTrigger::start() {
    // Locking is left to the area with instruction 1, so areas for other steps do not touch the
    // shelves here.
    if (instructionNumber != 1 || tutorialComplete()) return;
    for (auto& ref : ShelfPositions)
        if (GameObject* o = ref.get()) usecollider ? setCollider(o, false) : o->setActive(false);
}

void TutorialPathTrigger::onTriggerEnter(BoxCollider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (ReferenceManager* rm = ReferenceManager::Instance())
        if (Image* stick = rm->joystick.get()) {
            if (Animator* hint = stick->gameObject().getComponent<Animator>())
                hint->setEnabled(false);
            stick->color = clr;
        }
    if (instructionNumber == 1) {
        if (GameController* gm = GameController::Instance())
            if (FirstPersonController* c = gm->fps.get()) c->setEnabled(false);
        playerCheckedin = true;
    }
    // The current number is shown before it is replaced by the next one; a negative number shows
    // nothing.
    if (instructionNumber >= 0) grow::setInstruction(instructionNumber);
    if (nextinstruction != instructionNumber) instructionNumber = nextinstruction;
    // The front entry alone is unlocked; an empty list gives null and the unlocking steps skip it.
    GameObject* first = ShelfPositions.empty() ? nullptr : ShelfPositions.front().get();
    if (!usecollider) {
        if (first) first->setActive(true);
        if (ShelfPot* pot = engine().findObjectOfType<ShelfPot>())
            if (BoxCollider* c = pot->collider()) c->setEnabled(true);
    } else {
        playerCheckedin = true;
        setCollider(first, true);
    }
    if (first) first->setActive(true);
    if (offfootparent) {
        if (GameObject* parent = gameObject().parent()) parent->setActive(false);
    } else {
        playerCheckedin = true;
        gameObject().setActive(false);
    }
}

}  // namespace canopy
