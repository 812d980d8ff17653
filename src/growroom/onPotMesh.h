#pragma once
// A trigger area on the tutorial's path: it keeps shelves locked until the player walks in, then
// shows the next instruction and unlocks them.
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/world/trigger_listener.h"

namespace canopy {

class onPotMesh : public Component, public TriggerListener {
  public:
    std::vector<Ref<GameObject>> ShelfPositions;
    bool usecollider = false;
    int instructionNumber = -1;
    int nextinstruction = -1;
    bool playerCheckedin = false;
    Color clr{1, 1, 1, 1};
    bool offfootparent = false;

    void onTriggerEnter(BoxCollider& other) override;

    static void describe(Fields<onPotMesh>& f) {
        f.field("ShelfPositions", &onPotMesh::ShelfPositions)
            .field("usecollider", &onPotMesh::usecollider)
            .field("instructionNumber", &onPotMesh::instructionNumber)
            .field("nextinstruction", &onPotMesh::nextinstruction)
            .field("clr", &onPotMesh::clr)
            .field("offfootparent", &onPotMesh::offfootparent);
    }

  protected:
    void start() override;
};

}  // namespace canopy
