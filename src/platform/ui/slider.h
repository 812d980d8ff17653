#pragma once
// A value between minValue and maxValue (whole numbers when asked), always read within range.
// A change raises onValueChanged and the value callback. Pressing or dragging on it sets the
// value from the pointer along its direction. Its fill and handle rectangles, when set, follow
// the value through their anchors.
#include <functional>

#include "platform/game_event.h"
#include "platform/reflect.h"
#include "platform/ui/selectable.h"

namespace canopy {

class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    GameEvent onValueChanged;
    std::function<void(float)> valueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return constrain(value_); }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);
    void setFromScreenPoint(Vec2 screenPoint);

    int pointerKinds() const override { return Down | Up | Drag; }
    void pointerDown(const PointerData& d) override;
    void pointerDrag(const PointerData& d) override;

    void SetValue(float v) { setValue(v); }

    static void describe(Fields<Slider>& f) {
        f.field("minValue", &Slider::minValue)
            .field("maxValue", &Slider::maxValue)
            .field("wholeNumbers", &Slider::wholeNumbers)
            .field("value", &Slider::value_)
            .field("direction", &Slider::direction)
            .field("interactable", &Slider::interactable)
            .field("onValueChanged", &Slider::onValueChanged)
            .field("fillRect", &Slider::fillRect)
            .field("handleRect", &Slider::handleRect)
            .op("SetValue", &Slider::SetValue)
            .op("SetInteractable", &Slider::SetInteractable);
    }

  protected:
    void awake() override {
        Selectable::awake();
        updateVisuals();
    }

  private:
    float constrain(float v) const;
    void updateVisuals();
    float value_ = 0;
};

}  // namespace canopy
