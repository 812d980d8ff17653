/*
 * Runs two kinds of door through one toggle. The shop door slides between two fixed local
 * positions and writes its state to the key-value store, from which start() opens it again; other
 * doors turn about the y axis and store nothing. In both cases doorstate changes when the tween
 * starts, not when it ends, so a toggle during the motion already counts as the opposite one.
 */
#include "player/Door.h"

#include "core/FloorFlags.h"
#include "core/GameController.h"
#include "core/ReferenceManager.h"
#include "core/StoredKeys.h"
#include "growroom/GrowRoomShared.h"
#include "platform/kv_store.h"
#include "platform/tween.h"
#include "platform/ui/image.h"
#include "platform/world/box_collider.h"
#include "platform/world/renderer.h"

namespace canopy {

namespace {
// The two positions differ only in z, 2.44 against 1.178745, so the door slides about 1.26 units
// along that axis.
const Vec3 kMainDoorOpen{9.341129f, -0.7364179f, 2.44f};
const Vec3 kMainDoorClosed{9.341129f, -0.7364179f, 1.178745f};
}  // namespace

void Door::start() {
    // A stored 1 goes through the full toggle, so the flag and the sign follow the door. The Close
    // check matters because a toggle on a door that is already open would shut it and store 0.
    if (ismainDoor && kvStore().getInt(keys::ShopDoor, 0) == 1 && doorstate == DoorState::Close)
        ToggleDoorState();
}

void Door::showSign(size_t entry) {
    GameObject* sign = spr.get();
    // An entry past the end of the list, such as 1 when only one name is given, leaves the sign
    // unchanged.
    if (!sign || entry >= ShopeStatus.size()) return;
    if (Renderer* r = sign->getComponent<Renderer>()) r->material = ShopeStatus[entry];
    if (Image* i = sign->getComponent<Image>()) i->sprite = ShopeStatus[entry];
}

void Door::ToggleDoorState() {
    GameController* gm = GameController::Instance();
    if (ismainDoor) {
        if (doorstate == DoorState::Close) {
            grow::playSound("DoorOpen");
            tween::moveLocal(gameObject(), kMainDoorOpen, 1.0f);
            if (gm) FloorFlags::of(*gm).IsShopDoorOpen = true;
            kvStore().setInt(keys::ShopDoor, 1);
            showSign(1);
            doorstate = DoorState::Open;
            if (inTutorial()) {
                // The trail that led here gives way to the one on to the counter.
                if (ReferenceManager* rm = ReferenceManager::Instance()) {
                    if (GameObject* before = rm->fOOTstepShelfToDoor.get())
                        before->setActive(false);
                    if (GameObject* steps = rm->footstepsDoorToCounter.get())
                        steps->setActive(true);
                }
                grow::setInstruction(8);
            }
            if (BoxCollider* c = gameObject().getComponent<BoxCollider>()) c->setEnabled(false);
        } else {
            grow::playSound("DoorClose");
            tween::moveLocal(gameObject(), kMainDoorClosed, 1.0f);
            if (gm) FloorFlags::of(*gm).IsShopDoorOpen = false;
            kvStore().setInt(keys::ShopDoor, 0);
            showSign(0);
            doorstate = DoorState::Close;
        }
        return;
    }
    // The door stays on layer 12 while it swings; EnableColliders moves it to 13 once the tween
    // completes.
    gameObject().setLayer(12);
    if (doorstate == DoorState::Close) {
        tween::rotateLocal(gameObject(), {0, 190, 0}, 1.0f).setOnComplete([this] {
            EnableColliders();
        });
        doorstate = DoorState::Open;
    } else {
        grow::playSound("DoorClose");
        tween::rotateLocal(gameObject(), {0, 90, 0}, 1.0f).setOnComplete([this] {
            EnableColliders();
        });
        doorstate = DoorState::Close;
    }
}

void Door::EnableColliders() {
    gameObject().setLayer(13);
    if (BoxCollider* c = gameObject().getComponent<BoxCollider>()) c->setEnabled(true);
}

}  // namespace canopy
