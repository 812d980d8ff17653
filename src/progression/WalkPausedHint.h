#pragma once
// Says why the walk stick is gone: while the tutorial holds the player on a step (the stick
// hidden, no panel over the view) a short note stands where the stick was. The text is a scene
// setting.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class WalkPausedHint : public Component {
  public:
    Ref<GameObject> Joystick;  // the walk stick
    Ref<GameObject> Panel;     // the note, shown in its place

    // The note is due now.
    bool due() const;

    static void describe(Fields<WalkPausedHint>& f);

  protected:
    void lateUpdate() override;
};

}  // namespace canopy
