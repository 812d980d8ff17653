// The splash and the menu: how the game reaches the gameplay scene.
#include <string>

#include "ads/VeltrixAdManager.h"
#include "core/FileHandler.h"
#include "core/ProgressWipe.h"
#include "core/StoredKeys.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/scene_file.h"
#include "platform/ui/image.h"
#include "services/RemoteConfigManager.h"
#include "ui/LinkOpener.h"
#include "ui/MainMenu.h"
#include "ui/ReviewCall.h"
#include "ui/SplashLoading.h"

namespace canopy {

// --- SplashLoading ------------------------------------------------------------------------------

float SplashLoading::fill() const {
    return fill_;
}

// The clamped value is kept even when there is no image, so loading() can still reach 1 without a
// bar.
void SplashLoading::setFill(float f) {
    fill_ = f < 0 ? 0 : (f > 1 ? 1 : f);
    if (Image* bar = LoadingImg.get()) bar->setFillAmount(fill_);
}

// The fill starts from what the scene's image shows: a bar saved at 0.25 leaves only three
// quarters of kFillSeconds to wait.
void SplashLoading::start() {
    setFill(LoadingImg ? LoadingImg->fillAmount() : 0);
    startTask(loading());
}

namespace {
int sceneIndexOf(const std::string& name) {
    if (SceneFiles* files = sceneFiles())
        for (int i = 0; i < files->sceneCount(); ++i)
            if (files->sceneName(i) == name) return i;
    return 1;  // the menu follows the splash in the build order
}
}  // namespace

// The bar follows the clock, not the real load progress. The scene loads behind it and is held
// back until the bar is full, while the two services are started on the way, at 0.3 and 0.6.
Task SplashLoading::loading() {
    sceneLoadingOperation = engine().loadSceneAsync(sceneIndexOf(nextSceneName));
    sceneLoadingOperation->allowSceneActivation = false;
    while (fill() < 1) {
        setFill(fill() + engine().clock().deltaTime() / kFillSeconds);
        if (fill() >= 0.3f && !initGMA) {
            // Set before the lookup, so the step is tried once even if there is no manager. The
            // flag is also a scene field: a scene that sets it skips the step.
            initGMA = true;
            if (VeltrixAdManager* ads = VeltrixAdManager::Instance()) ads->InitializeMobileAds();
        }
        if (fill() >= 0.6f && !initFB) {
            initFB = true;
            if (RemoteConfigManager* analytics = RemoteConfigManager::Instance())
                analytics->InitFB();
        }
        // Gives the frame back to the engine; without it the loop would fill the bar within a
        // single frame.
        co_await NextFrame{};
    }
    sceneLoadingOperation->allowSceneActivation = true;
}

void SplashLoading::describe(Fields<SplashLoading>& f) {
    f.field("LoadingImg", &SplashLoading::LoadingImg)
        .field("nextSceneName", &SplashLoading::nextSceneName)
        .field("initGMA", &SplashLoading::initGMA)
        .field("initFB", &SplashLoading::initFB);
}

// --- MainMenu -----------------------------------------------------------------------------------

void MainMenu::ResetUnfinishedTutorial() {
    KeyValueStore& store = kvStore();
    // Only a stored 1 counts as complete. A missing key reads as 0, so a first start goes through
    // the wipe as well.
    if (store.getInt(keys::tuotorialComplete, 0) == 1) return;
    // Every shelf file, not a fixed four: the level table may unlock more shelves.
    FileHandler::DeleteFilesStartingWith(storedFiles::PotNumberPrefix);
    wipeProgressKeepingSettings();
}

void MainMenu::OpenSettings() {
    openSettingsScreen();
}

void MainMenu::QuitGame() {
    requestQuit();
}

void MainMenu::start() {
    // Undoes a time scale left behind by another scene, such as one that was paused.
    engine().clock().setTimeScale(1);
}

void MainMenu::setBar(float f) {
    if (Image* bar = loadingBar.get()) bar->setFillAmount(f);
}

void MainMenu::LoadNextLevel() {
    // A second press while the load task runs is ignored, so the scene is not loaded twice.
    if (loading_.running()) return;
    // The memory check only writes a log line; loading goes on either way.
    if (device().memoryMb <= kLowMemoryMb)
        log::info(
            log::line("low memory device (", device().memoryMb, " MB): loading the game anyway"));
    // The bar shows from the press on: the load itself starts a second later.
    if (Image* bar = loadingBar.get())
        if (GameObject* frame = bar->gameObject().parent()) frame->setActive(true);
    setBar(0.1f);
    loading_ = startTask(loadProgress());
}

// The bar goes from 0.1 to 0.5 after one second and shows the real progress two seconds later. If
// progress is already 0.9 by then, activation is allowed after one more second, about four seconds
// after the press.
Task MainMenu::loadProgress() {
    co_await WaitForSeconds{1.0f};
    std::shared_ptr<SceneLoad> load = engine().loadSceneAsync(kGameplayScene);
    load->allowSceneActivation = false;
    setBar(0.5f);
    co_await WaitForSeconds{2.0f};
    for (;;) {
        if (load->isDone) co_return;
        setBar(load->progress);
        co_await WaitForSeconds{1.0f};
        // Checked after the wait, so the last progress drawn is visible for a second before the
        // scene may switch. The loop then runs on until isDone.
        if (load->progress >= 0.9f) load->allowSceneActivation = true;
        co_await NextFrame{};
    }
}

void MainMenu::review() {
    ui::askForReview();
}
void MainMenu::showReview() {
    ui::askForReview();
}
void MainMenu::ShowPrivacyPolicy() {
    ui::openLink(privacyPolicyUrl);
}
// Opens the configured developer page, not an address of its own.
void MainMenu::OpenAppStore() {
    ui::openLink(developerPageUrl);
}

void MainMenu::describe(Fields<MainMenu>& f) {
    f.field("loadingBar", &MainMenu::loadingBar)
        .field("path", &MainMenu::path)
        .field("privacyPolicyUrl", &MainMenu::privacyPolicyUrl)
        .field("developerPageUrl", &MainMenu::developerPageUrl)
        .op("LoadNextLevel", &MainMenu::LoadNextLevel)
        .op("review", &MainMenu::review)
        .op("showReview", &MainMenu::showReview)
        .op("ShowPrivacyPolicy", &MainMenu::ShowPrivacyPolicy)
        .op("OpenAppStore", &MainMenu::OpenAppStore)
        .op("OpenSettings", &MainMenu::OpenSettings)
        .op("QuitGame", &MainMenu::QuitGame);
}

}  // namespace canopy
