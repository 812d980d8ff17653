#pragma once
// The small HTTP component of cross-promotion: the document as text, and banners from the
// bundled pictures, the image cache or the network. Its timed tasks run on a hidden host object
// named "WebRequests", made on first use and made again after a scene change removed it.
//
// The cache holds only what this component wrote: each banner as a PNG named after the SHA-256 of
// its full address, in a folder of its own (cacheRoot()/"promo"), written atomically. Nothing a
// document says names a file, and nothing is read from the save folder.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/engine_local.h"
#include "platform/image_codec.h"
#include "platform/task.h"
#include "platform/texture.h"

namespace canopy {

// The host of WebRequests' tasks.
class WebRequestsHost : public Component {};

struct WebRequestsSettings {
    // Plain http addresses are fetched too (a test server); otherwise https only.
    bool allowPlainHttp = false;
    // A request not finished after this many one-second checks has failed.
    int polls = 6;
    std::size_t maxDocumentBytes = 256u << 10;
    ImageLimits imageLimits;  // 2 MB, 2048 x 2048 pixels
    // Empty: cacheRoot() / "promo".
    std::filesystem::path cacheFolder;
    // Empty: the content folder's sprites/Textures.
    std::filesystem::path bundledFolder;
};

class WebRequests {
  public:
    using OnError = std::function<void(const std::string& error)>;
    using OnText = std::function<void(const std::string& text)>;
    // Null texture: the request succeeded without a picture.
    using OnTexture = std::function<void(std::shared_ptr<const Texture> texture)>;

    // Cache file name of the image being fetched.
    static inline EngineLocal<std::string> image_name;

    static WebRequestsSettings& settings();
    // The host, made when missing (logs "WebRequestCreated").
    static WebRequestsHost& host();

    // GET of a text: onSuccess with the body, or onError with the request's error text.
    static TaskHandle Get(const std::string& url, OnError onError, OnText onSuccess);
    // A banner from the bundled pictures, else the cache, else the network (then cached).
    // `is_cache` has no effect: downloads are always cached.
    static TaskHandle GetTexture(const std::string& url, OnError onError, OnTexture onSuccess,
                                 bool is_cache);
    // A banner straight from the network, not cached.
    static TaskHandle DownloadTexture(const std::string& url, OnError onError, OnTexture onSuccess);
    // Stops every task of the host (and with them their requests).
    static void StopAllTasks();

    // Where the banner of this address is cached.
    static std::filesystem::path cachePath(const std::string& url);
    // The bundled picture name an address asks for: its last path segment up to the first ".".
    static std::string resourceName(const std::string& url);
    // True once a banner address was refused this run (its address, size, pixel size or bytes):
    // it is not fetched again, and the entry is left out of the rotation.
    static bool wasRefused(const std::string& url);
    // Forgets refusals and the bundled set (tests, a new content folder).
    static void reset();

    // The bundled picture of that name, or null; only names of the bundled set are taken.
    static std::shared_ptr<const Texture> bundledPicture(const std::string& name);
};

}  // namespace canopy
