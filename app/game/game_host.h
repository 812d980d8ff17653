#pragma once
// The game's boot, shared by the front ends: data folder, stored state, services, component
// registry, scene files and the frame loop. A front end creates one GameHost, calls start(),
// then frame() with its delta (the headless driver with kHeadlessDelta) and shutdown() at the end.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/folder_lock.h"

namespace canopy {

class SceneFiles;
class FileAnalytics;
class DesktopNotifications;

struct GameHostOptions {
    // Empty: DataFolder::defaultRoot() ($CANOPY_DATA_DIR, else the XDG data folder).
    std::optional<std::filesystem::path> dataDir;
    // Empty: $CANOPY_CONTENT_DIR, else the content folder of the source tree.
    std::optional<std::filesystem::path> contentDir;
    std::uint64_t seed = 1;
    // Build index of the first scene.
    int scene = 0;
    // Headless runs wait for the services' background checks before each frame, so a run
    // repeats exactly; a windowed client takes them whenever they arrive.
    bool headless = true;
    // The ad network: "simulated" (seeded from `seed`, the driver's and the tests') or "house"
    // (the desktop's offline house ads). The scene's VeltrixAdManager may name another.
    std::string adProvider = "simulated";
};

// Why start() refused to run the game.
enum class StartProblem {
    None,
    DataFolderInUse,       // another game runs on the same data folder
    DataFolderUnwritable,  // the data folder or the store file cannot be written
    StoreUnopenable,       // the store cannot be opened for another reason
    ContentMissing,        // no scenes, or none with the first scene's build index
};

class GameHost {
  public:
    // One frame of a headless run: 60 frames per second of game time.
    static constexpr float kHeadlessDelta = 1.0f / 60.0f;
    // The key-value store's file in the data folder.
    static constexpr const char* kStoreFileName = "prefs.db";

    explicit GameHost(GameHostOptions options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Takes the data folder (one game at a time on it), opens the store, installs the services,
    // registers the component types and loads the first scene. False (with one error line) when
    // the folder is another game's or cannot be written, the store cannot be opened or there are
    // no scenes: running on would lose the player's progress or show nothing. A folder held by
    // another game is left exactly as it was.
    bool start();
    // Why start() returned false (None before and after a good start), and the same in one
    // sentence for the player or the driver's output.
    StartProblem startProblem() const { return startProblem_; }
    const std::string& startProblemText() const { return startProblemText_; }
    // Whether the content folder holds scenes and the first scene is one of them, without
    // opening or writing anything in the data folder: "" when so, else why not. start() asks
    // first; a front end may ask before, to refuse bad options before the game starts.
    std::string checkContent();
    // The scenes the content lists, once checkContent (or start) has read them; else 0.
    int contentSceneCount() const { return contentSceneCount_; }
    // One frame of `delta` real seconds.
    void frame(float delta);
    // Application quit: every component gets onApplicationQuit once. Also run by the destructor.
    void shutdown();

    // The data text of the notification this run was opened from (before start()).
    void setOpenedFromNotification(std::string data);
    // Told after every scene build (also a reload of the same scene): index and success.
    void setSceneListener(std::function<void(int index, bool built)> listener) {
        sceneListener_ = std::move(listener);
    }
    // Told, as one line each, of the requests the game makes of the device's services: a review
    // flow asked for and launched, a link opened, a notification scheduled. Set before start();
    // with a listener, links count as opened (nothing is opened) instead of refused.
    void setDeviceListener(std::function<void(const std::string& request)> listener) {
        deviceListener_ = std::move(listener);
    }

    Engine& engine() { return *engine_; }
    SceneFiles& scenes() { return *scenes_; }
    const DataFolder& dataFolder() const { return *folder_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    // The analytics service in place when it records this run's events (the one installed at
    // start does), else null. Looked up each time: the game may replace the service.
    FileAnalytics* analyticsRecorder() const;
    bool started() const { return started_; }

  private:
    void settleBackgroundWork();
    bool refuseStart(StartProblem problem, std::string text);

    // Held from start() to the host's end, after everything that writes to the folder.
    DataFolderLock folderLock_;
    GameHostOptions options_;
    std::filesystem::path contentDir_;
    int contentSceneCount_ = 0;
    std::optional<DataFolder> folder_;
    std::optional<std::string> openedFromNotification_;
    std::function<void(int, bool)> sceneListener_;
    std::function<void(const std::string&)> deviceListener_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SceneFiles> scenes_;
    bool started_ = false;
    bool shutDown_ = false;
    StartProblem startProblem_ = StartProblem::None;
    std::string startProblemText_;
};

}  // namespace canopy
