/*
 * A collider entering the trigger toggles the walking sound of the Customer above it; without one,
 * nothing happens.
 */
#include "shop/DoorTriggerHandle.h"

#include "platform/game_object.h"
#include "platform/world/box_collider.h"
#include "shop/Customer.h"

namespace canopy {

void DoorTriggerHandle::onTriggerEnter(BoxCollider& other) {
    if (Customer* c = other.gameObject().getComponentInParent<Customer>()) c->ToggleWalkAudio();
}

}  // namespace canopy
