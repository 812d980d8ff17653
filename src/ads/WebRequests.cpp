/*
 * Fetches text and pictures over HTTP as tasks on one host object, reporting through callbacks. A
 * texture request tries the pictures bundled with the game, then the disk cache, then the network,
 * and stops at the first source it finds; plain downloads go straight to the network. All network
 * paths share fetch(), which polls for the reply and abandons the request when its task ends.
 * Pictures are decoded off the main thread within the configured limits, and an address whose
 * picture is refused is remembered and not fetched again until reset().
 */
#include "ads/WebRequests.h"

#include <any>
#include <optional>
#include <set>

#include "ads/HouseAdServerData.h"
#include "platform/background_writer.h"
#include "platform/bundled_pictures.h"
#include "platform/cache_folder.h"
#include "platform/engine.h"
#include "platform/engine_local.h"
#include "platform/files.h"
#include "platform/hash.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/scene_file.h"

namespace canopy {

namespace {

// The texts a texture request leaves in HouseAdServerData::adLoadStatus, telling which source
// answered or failed last.
constexpr const char* kFromGame = "Sucess:: Image Loaded from Game";
constexpr const char* kFromMobile = "Sucess:: Image Loaded from Mobile";
constexpr const char* kFromServer = "Sucess:: Image Loaded from Server and saved to mobile";
constexpr const char* kNotFromGame = "Error:: Image Not Loaded from Game";
constexpr const char* kNotFromServer = "Error:: Image Not Loaded from Server";

Ref<WebRequestsHost>& hostRef() {
    static EngineLocal<Ref<WebRequestsHost>> ref;
    return ref;
}

// Addresses that download() turns away without any traffic. An entry stays until reset(), so a
// refusal outlasts the request that caused it.
std::set<std::string>& refused() {
    static EngineLocal<std::set<std::string>> s;
    return s;
}

std::shared_ptr<BundledPictures>& bundledSet() {
    static EngineLocal<std::shared_ptr<BundledPictures>> set;
    return set;
}

// Lets go of the request when the task ends, however it ends (a stopped task included).
struct RequestGuard {
    std::shared_ptr<HttpRequest> request;
    ~RequestGuard() {
        // Runs after a normal finish as well as after a stop; the pointer is null only if the task
        // ended before a request was made.
        if (request) request->abandon();
    }
};

// The reply of one GET, or nothing when it did not finish within the polls.
Task fetch(std::string url, std::size_t maxBytes, std::shared_ptr<std::optional<HttpResult>> out,
           std::function<std::any(const HttpResult&)> prepare = {}) {
    const WebRequestsSettings& s = WebRequests::settings();
    auto reply = std::make_shared<std::optional<HttpResult>>();
    RequestGuard guard;
    HttpGetOptions options;
    // The poll count doubles as the timeout in seconds: 10 polls give a 10-second timeout and at
    // most ten one-second waits. Zero or less still passes 1, but then the loop below does not
    // wait at all.
    options.timeoutSeconds = s.polls > 0 ? s.polls : 1;
    options.maxBodyBytes = maxBytes;
    options.httpsOnly = !s.allowPlainHttp;
    options.prepare = std::move(prepare);
    // The callback owns a share of the reply, so an answer that comes after the task was stopped
    // writes into live memory and is simply never read.
    guard.request =
        httpGetAsync(url, options, [reply](const HttpResult& result) { *reply = result; });
    // Checked at once and then once per real-time second, at most `polls` times.
    for (int i = 0; i < s.polls && !reply->has_value(); ++i) {
        const double until = Engine::current().clock().realTime() + 1.0;
        // The wait also ends when the reply arrives, so a fast answer does not cost the full
        // second.
        WaitUntil second{[reply, until] {
            return reply->has_value() || Engine::current().clock().realTime() >= until;
        }};
        co_await second;
    }
    *out = *reply;
}

void refuse(const std::string& url, const std::string& why) {
    refused().insert(url);
    log::warning(log::line("house ad image refused (", why, "): ", url));
}

// The network part of a banner: download, check and decode; cached when `save`.
Task download(std::string url, WebRequests::OnError onError, WebRequests::OnTexture onSuccess,
              bool save) {
    const WebRequestsSettings& s = WebRequests::settings();
    if (WebRequests::wasRefused(url)) {
        HouseAdServerData::adLoadStatus = kNotFromServer;
        if (onError) onError("Image refused");
        co_return;
    }
    // Decoding, and encoding for the cache, cost milliseconds: they run on the HTTP worker.
    const ImageLimits limits = s.imageLimits;
    // Path and limits are worked out here and copied into the lambda, so the worker reads neither
    // the settings nor this task's locals.
    const std::filesystem::path cached = WebRequests::cachePath(url);
    auto prepare = [limits, save, cached](const HttpResult& result) -> std::any {
        DecodedImage image = decodeImage(result.body, limits);
        // Re-encoded, so the cache holds exactly the pixels that were checked. A failed write
        // logs its line; the banner still shows.
        if (image.texture && save) {
            const std::string png = encodePng(*image.texture);
            // An empty encoding is not written, and the atomic write keeps a half-written picture
            // from appearing under the cache name.
            if (!png.empty()) files::writeAtomic(cached, png);
        }
        return image;
    };
    auto reply = std::make_shared<std::optional<HttpResult>>();
    bool finished = co_await fetch(url, limits.maxBytes, reply, prepare);
    // A fetch that was cut short ends silently, with no callback. A timeout is different: that
    // fetch finishes, but with an empty reply, and is reported below.
    if (!finished) co_return;
    if (!reply->has_value()) {
        HouseAdServerData::adLoadStatus = kNotFromServer;
        if (onError) onError("Error to Download Image");
        co_return;
    }
    const HttpResult& result = **reply;
    if (!result.ok) {
        // An address the client will not fetch, or a body over the cap, fails the same way again.
        if (result.refused) refuse(url, result.error);
        HouseAdServerData::adLoadStatus = kNotFromServer;
        if (onError) onError(result.error);
        co_return;
    }
    // The pointer form of any_cast gives null for an empty or foreign value instead of throwing,
    // so a missing preparation takes the same path as a failed decode.
    const auto* image = std::any_cast<DecodedImage>(&result.prepared);
    if (!image || !image->texture) {
        refuse(url, image ? image->error : "not decoded");
        HouseAdServerData::adLoadStatus = kNotFromServer;
        if (onError) onError("Error to Download Image");
        co_return;
    }
    // A download that is not saved leaves the status as it was on success; its failures do set it.
    if (save) HouseAdServerData::adLoadStatus = kFromServer;
    if (onSuccess) onSuccess(image->texture);
}

Task textureTask(std::string url, WebRequests::OnError onError, WebRequests::OnTexture onSuccess) {
    const WebRequestsSettings& s = WebRequests::settings();
    const std::filesystem::path cached = WebRequests::cachePath(url);
    WebRequests::image_name = cached.filename().string();

    // The bundled picture is found by bare name, so a picture shipped with the game wins over the
    // cached or online one of that name, whatever the rest of the address says.
    const std::string resource = WebRequests::resourceName(url);
    if (auto texture = WebRequests::bundledPicture(resource)) {
        HouseAdServerData::adLoadStatus = kFromGame;
        log::info("From Resources");
        if (onSuccess) onSuccess(std::move(texture));
        co_return;
    }
    if (files::exists(cached)) {
        // A banner at the cap takes tens of milliseconds to decode, more than a frame: the
        // background worker reads and decodes it, and the result is taken on the main thread.
        auto decoded = std::make_shared<DecodedImage>();
        // Result and flag are shared with the worker's job, so stopping this task while the job
        // runs leaves both valid. The flag is what the wait below watches.
        auto ready = std::make_shared<bool>(false);
        backgroundWriter().submit(
            [decoded, cached, limits = s.imageLimits] {
                auto bytes = files::read(cached);
                // An unreadable file leaves the picture without a texture, and so it ends in the
                // same removal as one that fails to decode.
                if (bytes) *decoded = decodeImage(*bytes, limits);
                return decoded->texture != nullptr;
            },
            [ready](bool) { *ready = true; });
        WaitUntil taken{[ready] { return *ready; }};
        co_await taken;
        DecodedImage& image = *decoded;
        if (image.texture) {
            HouseAdServerData::adLoadStatus = kFromMobile;
            if (onSuccess) onSuccess(std::move(image.texture));
        } else {
            // A broken file would fail every start; without it the next fetch caches afresh.
            log::warning(
                log::line("cached house ad image not readable, removed: ", cached.string()));
            files::remove(cached);
            HouseAdServerData::adLoadStatus = kNotFromGame;
            if (onError) onError("Error to load Image");
        }
        co_return;
    }
    co_await download(url, std::move(onError), std::move(onSuccess), true);
}

// A text request has no cache and remembers no refusals: each call goes to the network, and an
// oversized or failed reply reaches onError with the client's own message.
Task getTask(std::string url, WebRequests::OnError onError, WebRequests::OnText onSuccess) {
    auto reply = std::make_shared<std::optional<HttpResult>>();
    bool finished = co_await fetch(url, WebRequests::settings().maxDocumentBytes, reply);
    if (!finished) co_return;
    if (!reply->has_value()) {
        if (onError) onError("Request timeout");
        co_return;
    }
    const HttpResult& result = **reply;
    if (!result.ok) {
        if (onError) onError(result.error);
        co_return;
    }
    log::info("#Success  HouseAd");
    if (onSuccess) onSuccess(result.body);
}

}  // namespace

WebRequestsSettings& WebRequests::settings() {
    static EngineLocal<WebRequestsSettings> s;
    return s;
}

WebRequestsHost& WebRequests::host() {
    Ref<WebRequestsHost>& ref = hostRef();
    WebRequestsHost* h = ref.get();
    // The host is made on first use, and again when the old one is gone, is being destroyed or
    // belongs to another engine than the current one.
    if (!h || h->isDestroying() || &h->engine() != &Engine::current()) {
        GameObject& object = Engine::current().createObject("WebRequests");
        h = &object.addComponent<WebRequestsHost>();
        ref = h;
        log::info("WebRequestCreated");
    }
    return *h;
}

// The task belongs to the shared host and not to the caller, so it goes on if the caller's object
// disappears. Stop it through the returned handle, or write callbacks that can cope.
TaskHandle WebRequests::Get(const std::string& url, OnError onError, OnText onSuccess) {
    return host().startTask(getTask(url, std::move(onError), std::move(onSuccess)));
}

// The last argument has no effect: the cache is consulted, and a downloaded picture saved, either
// way.
TaskHandle WebRequests::GetTexture(const std::string& url, OnError onError, OnTexture onSuccess,
                                   bool /*is_cache*/) {
    return host().startTask(textureTask(url, std::move(onError), std::move(onSuccess)));
}

// Skips the bundled and cached pictures and saves nothing, but an address refused earlier is still
// turned away.
TaskHandle WebRequests::DownloadTexture(const std::string& url, OnError onError,
                                        OnTexture onSuccess) {
    return host().startTask(download(url, std::move(onError), std::move(onSuccess), false));
}

void WebRequests::StopAllTasks() {
    // Looks at the stored reference instead of calling host(), which would create a host just to
    // stop nothing.
    if (WebRequestsHost* h = hostRef().get()) h->stopAllTasks();
}

std::filesystem::path WebRequests::cachePath(const std::string& url) {
    std::filesystem::path folder = settings().cacheFolder;
    if (folder.empty()) folder = cacheRoot() / "promo";
    // Hashing the whole address gives a name of fixed length without characters a file system
    // might reject. Two addresses that differ only in their query get separate files.
    return folder / (sha256Hex(url) + ".png");
}

// Takes what follows the last slash, up to the first dot: "promo/summer.v2.png" gives "summer".
// Without a slash the whole string is used, and without a dot nothing is cut off.
std::string WebRequests::resourceName(const std::string& url) {
    std::string file =
        url.substr(url.find_last_of('/') == std::string::npos ? 0 : url.find_last_of('/') + 1);
    return file.substr(0, file.find('.'));
}

bool WebRequests::wasRefused(const std::string& url) {
    return refused().count(url) > 0;
}

// Refused addresses may be fetched again afterwards, and the bundled set is rebuilt from the
// settings at its next use.
void WebRequests::reset() {
    refused().clear();
    bundledSet().reset();
}

std::shared_ptr<const Texture> WebRequests::bundledPicture(const std::string& name) {
    // Built once on first use, so a change of bundledFolder shows only after reset(). An empty
    // setting falls back to the scene content's own texture folder.
    if (!bundledSet()) {
        std::filesystem::path folder = settings().bundledFolder;
        if (folder.empty() && sceneFiles())
            folder = sceneFiles()->contentRoot() / "sprites/Textures";
        bundledSet() = std::make_shared<BundledPictures>(folder);
    }
    return bundledSet()->load(name, settings().imageLimits);
}

}  // namespace canopy
