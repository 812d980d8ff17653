#pragma once
// A person drawn as a low-poly figure standing on its object (legs, arms, torso, head with hair
// and a face), in its own clothing, hair and skin colours. It walks while the navigation agent
// on its object moves and stands breathing while it waits.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/reflect.h"

namespace canopy {

class Figure : public Component {
  public:
    Color shirt{0.6f, 0.6f, 0.6f, 1};
    Color trousers{0.22f, 0.24f, 0.3f, 1};
    Color skin{0.93f, 0.76f, 0.62f, 1};
    Color hair{0.25f, 0.17f, 0.1f, 1};
    bool longHair = false;
    float height = 1.75f;
    float build = 1;  // width relative to an average frame

    // Walk-cycle phase in radians, moved on by the distance walked.
    float walkPhase() const { return phase_; }
    // Speed over ground in m/s at the last update.
    float speed() const { return speed_; }

    static void describe(Fields<Figure>& f) {
        f.field("shirt", &Figure::shirt)
            .field("trousers", &Figure::trousers)
            .field("skin", &Figure::skin)
            .field("hair", &Figure::hair)
            .field("longHair", &Figure::longHair)
            .field("height", &Figure::height)
            .field("build", &Figure::build);
    }

  protected:
    void update() override;

  private:
    Vec3 last_{0};
    bool placed_ = false;
    float phase_ = 0;
    float speed_ = 0;
};

}  // namespace canopy
