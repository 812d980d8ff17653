#pragma once
// A pot place on a shelf. Empty, its own collider is on and its planting-area marker (child 1)
// shows; holding a pot, both are off, so the look ray meets either the place or its pot.
#include <string>
#include <vector>

#include "core/ShelfPositions.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "ui/Interactable.h"

namespace canopy {

class BoxCollider;
class ShelfPot;

class ShelfEvent : public ShelfPlace, public Interactable {
  public:
    int myID = 0;
    std::vector<Ref<GameObject>> PotsPosition;
    std::vector<Ref<GameObject>> PotcameraTransform;
    Ref<GameObject> PotObject;
    Ref<GameObject> Potobj;
    int current = 0;
    Ref<BoxCollider> shelf;
    std::string Pot;

    // Template name of a pot type (0 "Basic", 1 "Pro", 2 "Steal", 3 "Platinum"); empty otherwise.
    static std::string potTemplateName(int pottype);

    void InstantiatePot(GameObject* _shelf);
    void ShowPot(int pottype, bool minusFromStock, bool Animation,
                 GameObject* ObjectCreated = nullptr);
    void CreateAPot(int pottype, const std::string& Potname, bool addGlow);
    void onray();
    // Frees the place after its pot's last harvest: collider on, marker shown.
    void ShowPlantingArea();
    // The pot standing here now, or null.
    ShelfPot* pot() const;
    BoxCollider* ownCollider() const;
    // The look-ray on a free place: the button places a pot here.
    LookAnswer lookedAt() override;

    static void describe(Fields<ShelfEvent>& f);
};

}  // namespace canopy
