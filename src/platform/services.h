#pragma once
// The services a game reaches as if they belonged to the device: the key-value store, the data
// folder, the seeded random generator, analytics, notifications, the review flow, the ad network,
// the scene files, the save status, input and the device's description. There is one set per
// engine, owned by the engine, so a second engine built in the same process (the next test, a
// second host) starts with nothing of the first.
//
// Code reaches them through the free accessors of each service (kvStore(), gameRandom(),
// analytics(), ...), which answer for Services::current(). State of the game that is not a
// service but must not outlive its engine is an EngineLocal (platform/engine_local.h).
#include <array>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace canopy {

class AnalyticsService;
class AudioBackend;
class InputState;
class KeyValueStore;
class NotificationService;
class Random;
class RateDialog;
class ReviewService;
class SaveStatus;
class SceneFiles;
struct DeviceInfo;
namespace ads {
class AdProvider;
}  // namespace ads

class Services : public std::enable_shared_from_this<Services> {
  public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The services code on this thread works for: while a job of an engine runs on a worker
    // thread, that engine's (ServicesScope); else the current engine's (Engine::current()); with
    // no engine alive, the ones the next engine built on this thread takes over, so a front end
    // or a test may install services before or after it builds its engine.
    static Services& current();
    // The same as a handle a worker can keep (it reads empty once those services are gone), made
    // without making a set: empty on a thread with no scope, no engine and nothing waiting.
    static std::weak_ptr<Services> currentHandle();
    // The set waiting for the next engine on this thread, handed over (a fresh one if none).
    static std::shared_ptr<Services> takeWaiting();
    // Drops the set waiting for the next engine (a test program, before each test).
    static void dropWaiting();

    // Each made on first use when nobody installed one (see the service's own accessor). The
    // members are destroyed in the reverse order of this list.
    std::unique_ptr<Random> random;
    std::optional<std::filesystem::path> dataFolder;
    std::unique_ptr<SaveStatus> saveStatus;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<DeviceInfo> device;
    std::unique_ptr<InputState> input;
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<RateDialog> rateDialog;
    std::unique_ptr<ReviewService> review;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<ads::AdProvider> adProvider;
    SceneFiles* sceneFiles = nullptr;  // owned by the host

    // The value of EngineLocal number `slot`, made from `initial` on first use. Read without a
    // lock once made (the managers' look-ups read it every frame); made under one, since a worker
    // in a ServicesScope may make a value while the main thread reads another. The value itself
    // is as safe to share as the static it replaces.
    template <class T>
    T& local(std::size_t slot, const T& initial) {
        if (void* p = values_[slot].load(std::memory_order_acquire)) return *static_cast<T*>(p);
        std::lock_guard lock(localsMutex_);
        void* p = values_[slot].load(std::memory_order_relaxed);
        if (!p) {
            auto made = std::make_shared<T>(initial);
            p = made.get();
            owned_.push_back(std::move(made));
            values_[slot].store(p, std::memory_order_release);
        }
        return *static_cast<T*>(p);
    }
    // A number for a new EngineLocal (any thread, at static initialisation); at most kMaxLocals.
    static std::size_t newLocalSlot();
    static constexpr std::size_t kMaxLocals = 512;

  private:
    std::array<std::atomic<void*>, kMaxLocals> values_{};
    std::mutex localsMutex_;
    std::vector<std::shared_ptr<void>> owned_;  // in the order made
};

// While alive, code on this thread works for `services` (a worker running a job handed over by
// an engine). Nests.
class ServicesScope {
  public:
    explicit ServicesScope(std::shared_ptr<Services> services);
    ~ServicesScope();
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

  private:
    std::shared_ptr<Services> services_;
    Services* previous_;
};

}  // namespace canopy
