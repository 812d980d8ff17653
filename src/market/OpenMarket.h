#pragma once
// On the market panel: while it shows, its own shop button is up and the HUD's pause and level
// buttons are down; the other way round when it closes.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class OpenMarket : public Component {
  public:
    Ref<GameObject> shopButtonOnMarket, PauseBtn, LevelBtn;

    static void describe(Fields<OpenMarket>& f) {
        f.field("shopButtonOnMarket", &OpenMarket::shopButtonOnMarket)
            .field("PauseBtn", &OpenMarket::PauseBtn)
            .field("LevelBtn", &OpenMarket::LevelBtn);
    }

  protected:
    void onEnable() override { set(true); }
    void onDisable() override { set(false); }

  private:
    void set(bool open) {
        if (GameObject* o = shopButtonOnMarket.get()) o->setActive(open);
        if (GameObject* o = PauseBtn.get()) o->setActive(!open);
        if (GameObject* o = LevelBtn.get()) o->setActive(!open);
    }
};

}  // namespace canopy
