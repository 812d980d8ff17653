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

class TutorialPathTrigger : public Component, public TriggerListener {
  public:
    std::vector<Ref<GameObject>> ShelfPositions;
    bool usecollider = false;
    int instructionNumber = -1;
    int nextinstruction = -1;
    bool playerCheckedin = false;
    Color clr{1, 1, 1, 1};
    bool offfootparent = false;

    void onTriggerEnter(BoxCollider& other) override;

    static void describe(Fields<TutorialPathTrigger>& f) {
        f.field("ShelfPositions", &TutorialPathTrigger::ShelfPositions)
            .field("usecollider", &TutorialPathTrigger::usecollider)
            .field("instructionNumber", &TutorialPathTrigger::instructionNumber)
            .field("nextinstruction", &TutorialPathTrigger::nextinstruction)
            .field("clr", &TutorialPathTrigger::clr)
            .field("offfootparent", &TutorialPathTrigger::offfootparent);
    }

  protected:
    void start() override;
};

}  // namespace canopy
