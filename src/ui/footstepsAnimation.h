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

class footstepsAnimation : public Component {
  public:
    std::array<std::string, 2> footsprit;  // active, faded
    Color colr = Color::white();

    static void describe(Fields<footstepsAnimation>& f) {
        f.field("footsprit", &footstepsAnimation::footsprit)
            .field("colr", &footstepsAnimation::colr);
    }

  protected:
    void start() override;

  private:
    Task walk();
};

}  // namespace canopy
