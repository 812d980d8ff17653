#pragma once
// The counting number of a currency fly-in: while enabled it counts from 0 to endValue over
// lerpDuration seconds of game time in at least three digits ("007", "-040"), then shows the
// plain value ("-40"). Callers set endValue first, then enable the object.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/task.h"

namespace canopy {

class Text;
class Image;

class AssetsAnimProperties : public Component {
  public:
    Ref<GameObject> IconObject;
    Ref<Text> AmmountText;
    Ref<Image> icon;
    std::vector<std::string> alltypeOfSprite;
    float lerpDuration = 1.2f;
    float endValue = 0;
    Vec2 initialposition{0, 0};

    void LerpIntToText(int value) { endValue = static_cast<float>(value); }
    // A text that is not a number leaves endValue as it was (one log line).
    void SetStringtoText(std::string txt);
    void SetSpritetoImage(int i);

    // The text while counting: value rounded, at least three digits, sign in front.
    static std::string CountingText(float value);
    // The text once the count is over.
    static std::string FinalText(float value);

    static void describe(Fields<AssetsAnimProperties>& f);

  protected:
    void onEnable() override;

  private:
    Task count();
    void show(const std::string& s);
    TaskHandle counting_;
};

}  // namespace canopy
