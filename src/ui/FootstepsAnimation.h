#pragma once
// A footprint trail: its children light up one after another, every 0.3 s, round and round
// (HUD images take the active sprite and the colour; prints on the floor the colour).
#include <array>
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/task.h"

namespace canopy {

class FootstepsAnimation : public Component {
  public:
    std::array<std::string, 2> footSprites;  // active, faded
    Color colr = Color::white();

    static void describe(Fields<FootstepsAnimation>& f) {
        f.field("footsprit", &FootstepsAnimation::footSprites)
            .field("colr", &FootstepsAnimation::colr);
    }

  protected:
    void start() override;

  private:
    Task walk();
};

}  // namespace canopy
