#pragma once
// An on/off switch. A tap flips it while usable; a change raises onValueChanged and the value
// callback. Its graphic (a check mark) is enabled exactly while it is on.
#include <functional>

#include "platform/game_event.h"
#include "platform/reflect.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace canopy {

class Toggle : public Selectable {
  public:
    GameEvent onValueChanged;
    std::function<void(bool)> valueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        showGraphic();
        onValueChanged.invoke();
        if (valueChanged) valueChanged(on);
    }
    void setIsOnWithoutNotify(bool on) {
        isOn_ = on;
        showGraphic();
    }

    int pointerKinds() const override { return Down | Up | Click; }
    void pointerClick(const PointerData&) override {
        if (isInteractable()) setIsOn(!isOn_);
    }

    void SetIsOn(bool on) { setIsOn(on); }

    static void describe(Fields<Toggle>& f) {
        f.field("isOn", &Toggle::isOn_)
            .field("interactable", &Toggle::interactable)
            .field("onValueChanged", &Toggle::onValueChanged)
            .field("graphic", &Toggle::graphic)
            .op("SetIsOn", &Toggle::SetIsOn)
            .op("SetInteractable", &Toggle::SetInteractable);
    }

  protected:
    void awake() override {
        Selectable::awake();
        showGraphic();
    }

  private:
    void showGraphic() {
        if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
    }
    bool isOn_ = false;
};

}  // namespace canopy
