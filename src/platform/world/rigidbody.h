#pragma once
// Marks an object as a moving body. Only kinematic bodies exist: code and agents move them, the
// physics never does. Kept so scene files and game code that look for one find it.
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class Rigidbody : public Component {
  public:
    bool isKinematic = true;  // always treated as true
    bool useGravity = false;  // ignored: there is no simulation

    void MovePosition(Vec3 p) { transform().setPosition(p); }
    void MoveRotation(Quat q) { transform().setRotation(q); }

    static void describe(Fields<Rigidbody>& f) {
        f.field("isKinematic", &Rigidbody::isKinematic).field("useGravity", &Rigidbody::useGravity);
    }
};

}  // namespace canopy
