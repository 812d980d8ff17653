// The shop floor's side of the seams progression/Seams.h declares.
#include "progression/Seams.h"

#include "platform/game_object.h"
#include "shop/Customer.h"

namespace canopy {

// The first child in orderServing or orderWait decides: a served customer ahead of a waiting one
// gives false, one behind it does not matter. Customers in other states and children without a
// Customer are passed over.
bool customerWaitingIn(GameObject* parent) {
    if (!parent) return false;
    for (std::size_t i = 0; i < parent->transform().childCount(); ++i) {
        Transform* child = parent->transform().child(i);
        Customer* c = child ? child->gameObject().getComponent<Customer>() : nullptr;
        if (!c) continue;
        if (c->customerCurrentState == customerState::orderServing) return false;
        if (c->customerCurrentState == customerState::orderWait) return true;
    }
    return false;
}

}  // namespace canopy
