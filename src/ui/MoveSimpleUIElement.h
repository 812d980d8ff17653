#pragma once
// One flying icon of a fly-in group (the parent carrying CashAndGold). It jumps to the group,
// drifts to its start point, waits a second and then flies to the HUD target; the first icon of
// the group to arrive hides the whole group.
#include "platform/component.h"
#include "platform/engine_local.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/task.h"

namespace canopy {

class CashAndGold;

class MoveSimpleUIElement : public Component {
  public:
    // Arrivals counted for first and second groups; a group clears both when it appears.
    static inline EngineLocal<int> LerpEndBy{0};
    static inline EngineLocal<int> LerpEndBy2{0};

    bool isSecondAnim = false;
    Ref<GameObject> startPos, endPos;
    int totalAnimatedObjects = 11;
    float delay = 0;
    float speed = 1;
    bool ignoreStartPos = false;
    bool dontDestroy = false;
    bool dontHide = false;
    bool isCash = false;
    bool isEnergy = false;
    bool start = false;  // flying
    bool isWeedAnimation = false;

    static void describe(Fields<MoveSimpleUIElement>& f);

  protected:
    void onEnable() override;
    void fixedUpdate() override;

  private:
    Task launch(bool driftFirst);
    CashAndGold* group() const;
    void showImage(bool on);
    Ref<GameObject> flyTo_;
};

}  // namespace canopy
