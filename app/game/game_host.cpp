#include "game/game_host.h"

#include <unistd.h>

#include <cstdlib>

#include "core/FileHandler.h"
#include "game/ads_answers.h"
#include "game/content_folder.h"
#include "game/game_composition.h"
#include "growroom/GrowRoomStore.h"
#include "platform/ads/house_ad_provider.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/analytics.h"
#include "platform/background_writer.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/kv_store.h"
#include "platform/links.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/notifications.h"
#include "platform/persist.h"
#include "platform/platform_components.h"
#include "platform/random.h"
#include "platform/review.h"
#include "platform/save_status.h"
#include "platform/scene_file.h"
#include "ui/FrontEndHooks.h"

namespace canopy {
namespace {

std::filesystem::path defaultContentDir() {
    return findContentFolder();
}

}  // namespace

GameHost::GameHost(GameHostOptions options)
    : options_(std::move(options)), engine_(std::make_unique<Engine>()) {}

GameHost::~GameHost() {
    shutdown();
    // The services (store, analytics, ...) are the engine's and go with it, after its
    // components, which may still write to the store or send events while they are torn down.
    engine_.reset();
    runRequestedPersist();
    scenes_.reset();
    mainThread().clear();
}

void GameHost::setOpenedFromNotification(std::string data) {
    openedFromNotification_ = std::move(data);
}

bool GameHost::refuseStart(StartProblem problem, std::string text) {
    startProblem_ = problem;
    startProblemText_ = std::move(text);
    return false;
}

std::string GameHost::checkContent() {
    contentDir_ = options_.contentDir ? *options_.contentDir : defaultContentDir();
    const std::filesystem::path build = contentDir_ / "scenes/build.json";
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir_, ec))
        return log::line("no content folder at ", contentDir_.string());
    int scenes = 0;
    if (auto text = files::read(build))
        if (auto list = parseJson(*text); list && list->is_array())
            for (const auto& name : *list) scenes += name.is_string() ? 1 : 0;
    if (scenes == 0) return log::line("no scenes listed in ", build.string());
    contentSceneCount_ = scenes;
    if (options_.scene < 0 || options_.scene >= scenes)
        return log::line("no scene with build index ", options_.scene);
    return {};
}

bool GameHost::start() {
    if (started_) return true;
    // Before the data folder is touched: a run that cannot show a scene writes nothing.
    if (std::string why = checkContent(); !why.empty()) {
        log::error(why);
        return refuseStart(StartProblem::ContentMissing,
                           contentSceneCount_ > 0
                               ? "the game has no scene " + std::to_string(options_.scene)
                               : "the game's files in " + contentDir_.string() + " are missing");
    }
    folder_.emplace(options_.dataDir ? *options_.dataDir : DataFolder::defaultRoot());
    const std::string folderText = folder_->root().string();

    // Before anything reads or writes the folder: a second game on it would overwrite this
    // one's progress when it quits.
    folderLock_ = DataFolderLock{};  // a start tried again must not meet its own lock
    folderLock_ = DataFolderLock::take(folder_->root());
    if (folderLock_.outcome() == DataFolderLock::Outcome::InUse) {
        log::error(log::line("the data folder ", folderText, " is in use: ", folderLock_.reason()));
        return refuseStart(
            StartProblem::DataFolderInUse,
            "another copy of the game is already running on the data folder " + folderText);
    }
    if (!folderLock_.held()) {
        log::error(log::line("the data folder ", folderText,
                             " cannot be written: ", folderLock_.reason()));
        return refuseStart(StartProblem::DataFolderUnwritable,
                           "the data folder " + folderText + " cannot be written");
    }

    const std::filesystem::path storeFile = folder_->root() / kStoreFileName;
    auto store = KeyValueStore::open(storeFile);
    if (!store) {
        log::error(log::line("cannot open the game's store in ", folderText));
        std::error_code ec;
        if (std::filesystem::exists(storeFile, ec) && ::access(storeFile.c_str(), W_OK) != 0)
            return refuseStart(StartProblem::DataFolderUnwritable,
                               "the saved game " + storeFile.string() + " cannot be written");
        return refuseStart(StartProblem::StoreUnopenable,
                           "the saved game in " + folderText + " cannot be opened");
    }
    if (store->recoveredFromUnreadable())
        log::warning(log::line("the store was unreadable and was kept as ",
                               store->unreadableCopy().string()));
    saveStatus().reset();
    setKvStore(std::move(store));
    FileHandler::SetDataFolder(folder_->root());
    // A file whose replacement a kill cut off is written again from the store's commit.
    FileHandler::RestoreCommittedFiles();
    // Before any scene can write a key or wipe a first run.
    GrowRoomStore::keepRoomOfLostStore(kvStore());
    input().reset();
    gameRandom().seed(options_.seed);

    // Event and notification times come from the engine's clock, so headless runs repeat.
    Engine* engine = engine_.get();
    auto analyticsSettings = FileAnalyticsSettings::inDataFolder(*folder_);
    analyticsSettings.now = [engine] { return engine->clock().wallClock(); };
    setAnalytics(std::make_unique<FileAnalytics>(std::move(analyticsSettings)));

    auto notificationSettings = DesktopNotificationsSettings::inDataFolder(*folder_);
    notificationSettings.nowUtc = [engine] {
        return static_cast<std::int64_t>(engine->clock().wallClock());
    };
    if (deviceListener_) {
        notificationSettings.onScheduled = [this, engine](const ScheduledNotification& s) {
            const auto in =
                s.notification.fireTimeUtc - static_cast<std::int64_t>(engine->clock().wallClock());
            deviceListener_("notification " + std::to_string(s.id) + " scheduled on " +
                            s.channelId + " in " + std::to_string(in) +
                            " s: " + s.notification.title);
        };
        auto reviewFlow = std::make_unique<DesktopReview>();
        reviewFlow->observe([this] { deviceListener_("review flow requested"); },
                            [this] { deviceListener_("review flow launched"); });
        setReview(std::move(reviewFlow));
        links::setLinkHandler([this](const std::string& url) {
            deviceListener_("link opened " + url);
            return true;
        });
    }
    auto notes = std::make_unique<DesktopNotifications>(std::move(notificationSettings));
    if (openedFromNotification_) notes->setOpenedFromNotification(*openedFromNotification_);
    setNotifications(std::move(notes));
    if (options_.adProvider == "house")
        ads::setAdProvider(std::make_unique<ads::HouseAdProvider>());
    else
        ads::setAdProvider(std::make_unique<ads::SimulatedAdNetwork>(options_.seed));
    started_ = true;

    ComponentRegistry& registry = componentRegistry();
    registerPlatformComponents(registry);
    registerGameComponents(registry);
    installGameHooks(*engine_);

    scenes_ = std::make_unique<SceneFiles>(*engine_, registry, contentDir_);
    setSceneFiles(scenes_.get());
    if (scenes_->sceneCount() == 0) {
        log::error(log::line("no scenes listed in ", (contentDir_ / "scenes/build.json").string()));
        return refuseStart(StartProblem::ContentMissing,
                           "the game's files in " + contentDir_.string() + " are missing");
    }
    if (options_.scene < 0 || options_.scene >= scenes_->sceneCount()) {
        log::error(log::line("no scene with build index ", options_.scene));
        return refuseStart(StartProblem::ContentMissing,
                           "the game has no scene " + std::to_string(options_.scene));
    }

    engine_->addFrameHook([this] {
        if (options_.headless) settleBackgroundWork();
        mainThread().drain();
    });
    engine_->setSceneBuilder([this](Engine&, int index) {
        bool built = scenes_->buildScene(index);
        if (sceneListener_) sceneListener_(index, built);
    });
    ui::installFrontEndHooks(*engine_);
    installAdvertisingAnswers(*engine_);
    engine_->loadSceneNow(options_.scene);
    return true;
}

void GameHost::settleBackgroundWork() {
    // A save's files are written on a worker; their result lands on the frame after the save.
    if (backgroundWriter().pending() > 0) backgroundWriter().wait();
    // Waited for without a time limit: a give-up would let a loaded machine move a call-back to
    // a later frame, and the run would no longer repeat. A windowed client never waits here.
    if (FileAnalytics* recorder = analyticsRecorder()) recorder->waitForReadinessChecks();
    httpWaitForRequests();
}

FileAnalytics* GameHost::analyticsRecorder() const {
    return started_ ? dynamic_cast<FileAnalytics*>(&analytics()) : nullptr;
}

void GameHost::frame(float delta) {
    if (shutDown_) return;
    engine_->tick(delta);
    // Presses and releases count for one frame, look motion too.
    input().endFrame();
    // The frame's writes made lasting at once, together (the browser's copy; nothing natively).
    runRequestedPersist();
}

void GameHost::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (!started_) return;
    engine_->quit();
    runRequestedPersist();
}

}  // namespace canopy
