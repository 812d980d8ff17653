#pragma once
// A pointer arrow that bobs along its local Z and keeps facing the player.
#include <climits>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class DownArrowEffect : public Component {
  public:
    float positionMultiplier = 1;
    bool autoPlayEffect = false;
    float zPosition = 0;
    float _defaultYPos = 0;  // the local Z at start
    int tweenId = INT_MAX;   // none
    Ref<GameObject> _Player;

    // Starts the bobbing when the arrow does not start it by itself.
    void PlayEffect();
    void PauseEffect();
    void ResumeEffect();

    static void describe(Fields<DownArrowEffect>& f) {
        f.field("positionMultiplyer", &DownArrowEffect::positionMultiplier)
            .field("autoPlayEffect", &DownArrowEffect::autoPlayEffect)
            .field("zPosition", &DownArrowEffect::zPosition)
            .field("_defaultYPos", &DownArrowEffect::_defaultYPos)
            .field("_Player", &DownArrowEffect::_Player)
            .op("PlayEffect", &DownArrowEffect::PlayEffect)
            .op("PauseEffect", &DownArrowEffect::PauseEffect)
            .op("ResumeEffect", &DownArrowEffect::ResumeEffect);
    }

  protected:
    void start() override;
    void update() override;

  private:
    void bob();
};

}  // namespace canopy
