#pragma once
// The splash scene: fills its bar over about 7 s of game time while the menu loads behind it,
// starting the advertising service at 30 % and the analytics service at 60 %.
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/task.h"

namespace canopy {

class Image;
struct SceneLoad;

class SplashLoading : public Component {
  public:
    static constexpr float kFillSeconds = 7.0f;

    Ref<Image> LoadingImg;
    std::string nextSceneName = "menu";
    std::shared_ptr<SceneLoad> sceneLoadingOperation;
    bool initGMA = false;
    bool initFB = false;

    static void describe(Fields<SplashLoading>& f);

  protected:
    void start() override;

  private:
    Task loading();
    float fill() const;
    void setFill(float f);
    float fill_ = 0;  // kept here too, so a missing bar image still times the splash
};

}  // namespace canopy
