#pragma once
// A marker that faces the player: customers' bars turn with the camera, other markers turn
// about the vertical axis only.
#include <cstdint>
#include <optional>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class Camera;

class BillboardBar : public Component {
  public:
    Ref<Camera> m_Camera;
    bool useOnCustomer = false;

    static void describe(Fields<BillboardBar>& f) {
        f.field("m_Camera", &BillboardBar::m_Camera)
            .field("useOnCustomer", &BillboardBar::useOnCustomer);
    }

  protected:
    void onEnable() override { takeCamera(); }
    void update() override;

  private:
    void takeCamera();
    // What the last turn read.
    struct Turned {
        const Camera* camera;
        std::uint64_t eye, self;
        float delta;
        bool onCustomer;
        bool operator==(const Turned&) const = default;
    };
    std::optional<Turned> turned_;
};

}  // namespace canopy
