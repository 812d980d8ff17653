/*
 * Finds the parts of a card by their fixed place in the child tree rather than by stored
 * references, so reordering the children in the scene breaks the lookups. Each lookup gives null
 * when a child or component is absent, and callers must check for that.
 */
#include "growroom/ItemCard.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/animator.h"

namespace canopy {

Button* ItemCard::button() const {
    GameObject* c = gameObject().child(0);
    return c ? c->getComponent<Button>() : nullptr;
}

Image* ItemCard::picture() const {
    GameObject* c = gameObject().child(0);
    return c ? c->getComponent<Image>() : nullptr;
}

// Walks child 0 three levels down; once a level is missing, the null is carried through to the
// end.
Text* ItemCard::countLabel() const {
    GameObject* c = gameObject().child(0);
    c = c ? c->child(0) : nullptr;
    c = c ? c->child(0) : nullptr;
    return c ? c->getComponent<Text>() : nullptr;
}

void ItemCard::setGlowAnimated(bool on) const {
    if (GameObject* g = glow.get())
        if (Animator* a = g->getComponent<Animator>()) a->setEnabled(on);
}

void ItemCard::describe(Fields<ItemCard>& f) {
    f.field("glow", &ItemCard::glow)
        .field("RVButton", &ItemCard::RVButton)
        .field("counter", &ItemCard::counter)
        .field("ItemID", &ItemCard::ItemID);
}

}  // namespace canopy
