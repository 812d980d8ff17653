#pragma once
// The main menu: resets an unfinished tutorial when it is created, and loads the gameplay scene
// from its play button. Its links (privacy policy, developer page) are configured addresses.
#include <string>
#include <vector>

#include "core/GrowRoomRecords.h"
#include "core/StoredKeys.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/task.h"

namespace canopy {

class Image;

class MainMenu : public Component {
  public:
    static constexpr int kGameplayScene = 2;
    static constexpr int kLowMemoryMb = 2048;

    Ref<Image> loadingBar;
    std::string path{storedFiles::PotNumberPrefix};
    std::vector<readData> shelfData;  // not read
    std::string privacyPolicyUrl;
    std::string developerPageUrl;

    // Deletes the shelf files and clears the store while the tutorial is not complete.
    static void ResetUnfinishedTutorial();

    void LoadNextLevel();
    void review();
    void showReview();
    void ShowPrivacyPolicy();
    void OpenAppStore();
    // The front end's settings screen; the game's end, saved as any quit is.
    void OpenSettings();
    void QuitGame();

    static void describe(Fields<MainMenu>& f);

  protected:
    void awake() override { ResetUnfinishedTutorial(); }
    void start() override;

  private:
    Task loadProgress();
    void setBar(float f);
    TaskHandle loading_;
};

}  // namespace canopy
