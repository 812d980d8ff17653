/*
 * Keeps one house-ad banner ready and shows it on request. Start restores the stored pick and
 * fetches the document, Processjson filters it into adData, and LoadHouseAd chooses an entry and
 * starts its banner download. A finished download goes through adReady, which fills ad and sets
 * isLoaded; ShowHouseAd uses that banner up and clears the flag. currentAd, isLoaded, isLoadingAd
 * and counter tie these steps together, and the download callbacks can change them after the
 * method that started the download has returned.
 */
#include "ads/HouseAdServerData.h"

#include "ads/ShowHouseAdAnimation.h"
#include "ads/WebRequests.h"
#include "core/StoredKeys.h"
#include "platform/apps.h"
#include "platform/engine.h"
#include "platform/hash.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/texture.h"
#include "platform/ui/image.h"

namespace canopy {

void HouseAdServerData::describe(Fields<HouseAdServerData>& f) {
    f.field("URL_Android", &HouseAdServerData::URL_Android)
        .field("URL_IOS", &HouseAdServerData::URL_IOS)
        .field("AdImage", &HouseAdServerData::AdImage)
        .field("panel", &HouseAdServerData::panel)
        .field("maxAdCounter", &HouseAdServerData::maxAdCounter)
        .field("OnAdLoaded", &HouseAdServerData::OnAdLoaded)
        .field("OnAdOpened", &HouseAdServerData::OnAdOpened)
        .field("OnAdClicked", &HouseAdServerData::OnAdClicked)
        .field("storeLinkTemplate", &HouseAdServerData::storeLinkTemplate)
        .field("allowPlainHttp", &HouseAdServerData::allowPlainHttp)
        .field("showWhenFirstLoaded", &HouseAdServerData::showWhenFirstLoaded)
        .op("ShowHouseAds", &HouseAdServerData::ShowHouseAds)
        .op("LoadHouseAd", &HouseAdServerData::LoadHouseAd)
        .op("ClickADBtn", &HouseAdServerData::ClickADBtn)
        .op("DisableAd", &HouseAdServerData::DisableAd)
        .op("StopImageDownload", &HouseAdServerData::StopImageDownload);
}

std::string HouseAdServerData::showCountKey(const std::string& id) {
    return keyWithName(keys::HouseAdShownPrefix, id);
}

void HouseAdServerData::awake() {
    if (HouseAdServerData* other = instance_->get(); other && other != this) {
        engine().destroy(gameObject());
        return;
    }
    instance_ = this;
}

void HouseAdServerData::start() {
    // A duplicate destroyed in awake may still get its start call; it must not fetch the document
    // a second time.
    if (isDestroying()) return;
    startTask(Start());
}

void HouseAdServerData::onDestroy() {
    // A duplicate being destroyed must not clear the registration of the instance that stays.
    if (instance_->get() == this) instance_->reset();
}

Task HouseAdServerData::Start() {
    log::info("start house ad server");
    currentAd = kvStore().getInt(keys::houseAdCounter);
    url = URL_Android;
    if (url.empty()) {
        log::info("house ads off: no cross-promotion address is set");
        co_return;
    }
    // Set before the request below, which is subject to it. The settings object is shared, so the
    // value applies to later banner downloads too.
    WebRequests::settings().allowPlainHttp = allowPlainHttp;
    // The answer can arrive after this component is destroyed, so the callback holds a Ref and
    // tests it instead of using this.
    Ref<HouseAdServerData> self(this);
    WebRequests::Get(
        url, [](const std::string& error) { log::error("ERROR: " + error); },
        [self](const std::string& text) {
            if (self) self->Processjson(text);
        });
}

void HouseAdServerData::Processjson(const std::string& data) {
    CrossPromotionDocument document = readCrossPromotion(data);
    if (!document.ok) {
        log::error("ERROR: cross-promotion document refused: " + document.error);
        return;
    }
    if (document.skipped > 0)
        log::warning(log::line("cross-promotion document: ", document.skipped,
                               " incomplete entries skipped"));
    if (document.capped)
        log::warning(log::line("cross-promotion document: only the first ", document.entries.size(),
                               " entries are read"));
    for (auto& entry : document.entries) {
        // The id becomes a stored key's suffix, a file-system lookup and a link: one form only.
        if (!apps::isPackageId(entry.id)) {
            log::warning("cross-promotion entry skipped: \"" + entry.id +
                         "\" is not a package identifier");
            continue;
        }
        adData.push_back(std::move(entry));
    }
    LoadHouseAd();
}

bool HouseAdServerData::CheckAppInstall(const std::string& bundleId) const {
    return apps::isInstalled(bundleId);
}

bool HouseAdServerData::canPromote(int index) const {
    const AdDateFromServer& entry = adData[static_cast<std::size_t>(index)];
    return !CheckAppInstall(entry.id) && !WebRequests::wasRefused(entry.image_url);
}

int HouseAdServerData::CheckAnyAvailableAds() const {
    for (int i = 0; i < static_cast<int>(adData.size()); ++i)
        if (adData[static_cast<std::size_t>(i)].value == "1") return i;
    return -1;
}

void HouseAdServerData::storeCounter() const {
    kvStore().setInt(keys::houseAdCounter, currentAd);
}

void HouseAdServerData::LoadHouseAd() {
    counter = 0;
    const int size = static_cast<int>(adData.size());
    // Takes at most two rounds. If the stored pick is out of range or inactive, the first round
    // moves it to the first active entry, and the second then passes the test. With 3 entries, a
    // stored 7 and only entry 1 active, currentAd becomes 1, and entries 1, 2 and 0 are tried in
    // that order.
    for (;;) {
        if (inside(currentAd) && adData[static_cast<std::size_t>(currentAd)].value == "1") {
            log::info("loadingHouseAdStart");
            isLoadingAd = true;
            // Entries reached by advancing are not tested for "value" again.
            for (int tried = 0; tried < size; ++tried) {
                if (canPromote(currentAd)) {
                    DownloadImages(currentAd);
                    return;
                }
                currentAd = (currentAd + 1) % size;
            }
            // Nothing to download, so no pick is waiting for a banner.
            IsAdAvailableForThisUser = false;
            isLoadingAd = false;
            // After size steps currentAd is back where it began, so this moves the stored start
            // one entry on for the next load.
            currentAd = (currentAd + 1) % size;
            storeCounter();
            return;
        }
        log::info("load start again");
        currentAd = CheckAnyAvailableAds();
        if (currentAd == -1) {
            currentAd = 0;
            storeCounter();
            return;
        }
        storeCounter();
    }
}

void HouseAdServerData::DownloadImages(int countId) {
    startTask(RequestDownloadImageService(countId));
}

void HouseAdServerData::adReady(const AdDateFromServer& entry,
                                std::shared_ptr<const Texture> texture) {
    ad.id = entry.id;
    ad.name = entry.name;
    ad.value = entry.value;
    ad.desc = entry.desc;
    // Hashing the address gives the sprite a fixed-length name that is the same for the same
    // address and carries no characters from outside.
    ad.image = Sprite::whole("promo/" + sha256Hex(entry.image_url), std::move(texture));
    isLoaded = true;
    isLoadingAd = false;
    if (GameObject* holder = AdImage.get())
        if (auto* image = holder->getComponent<Image>()) image->sprite = ad.image.name;
}

Task HouseAdServerData::RequestDownloadImageService(int countId) {
    textures::releaseUnused();
    log::info("---------------- LoadingHouseAd ----------------");
    if (!inside(countId)) co_return;
    // A copy, because the callbacks run later and adData may have changed by then.
    const AdDateFromServer entry = adData[static_cast<std::size_t>(countId)];
    Ref<HouseAdServerData> self(this);
    try {
        imageDownload = WebRequests::GetTexture(
            entry.image_url,
            [self, entry, countId](const std::string& error) {
                if (!self) return;
                // OnAdLoaded fires on failure as well, so a listener has to read isLoaded to know
                // whether a banner is there.
                self->OnAdLoaded.invoke();
                log::error("---------------- ERROR ---------------- " + error);
                if (WebRequests::wasRefused(entry.image_url)) {
                    // A refused banner would only be refused again: its entry leaves the
                    // rotation and the pick moves on.
                    self->isLoadingAd = false;
                    self->LoadHouseAd();
                    return;
                }
                // Other failures get a second attempt by the direct download, which ends in the
                // same adReady when it succeeds.
                self->Start_Downloading(countId);
            },
            [self, entry, countId](std::shared_ptr<const Texture> texture) {
                if (!self) return;
                if (!texture) {
                    log::warning("TextureNull");
                    self->Start_Downloading(countId);
                    self->OnAdLoaded.invoke();
                    return;
                }
                self->adReady(entry, std::move(texture));
                self->OnAdLoaded.invoke();
                if (self->showWhenFirstLoaded && !self->shownOnce_) {
                    // Set before the show, and after adReady has set isLoaded, without which
                    // ShowHouseAd would only wait or start a load.
                    self->shownOnce_ = true;
                    self->ShowHouseAd();
                }
            },
            true);
    } catch (const std::exception& e) {
        log::error(std::string("ExceptionHouseAd") + e.what());
    }
}

void HouseAdServerData::Start_Downloading(int countId) {
    if (!inside(countId)) return;
    const AdDateFromServer entry = adData[static_cast<std::size_t>(countId)];
    Ref<HouseAdServerData> self(this);
    WebRequests::DownloadTexture(
        entry.image_url,
        [](const std::string& error) { log::warning("house ad direct download failed: " + error); },
        [self, entry](std::shared_ptr<const Texture> texture) {
            if (self && texture) self->adReady(entry, std::move(texture));
        });
}

// Returns true when the ad is shown or a retry is scheduled, false when there are no entries or a
// load was only started.
bool HouseAdServerData::ShowHouseAd() {
    log::info(
        log::line("in show House Ad", adData.size(), "& isloaded = ", isLoaded ? "True" : "False"));
    // Without a document there is nothing to pick: the stored rotation stays as it is.
    if (adData.empty()) return false;
    if (!inside(currentAd) || !isLoaded) {
        // While a banner is loading, two retries are scheduled, with counter going from 0 to 1 to
        // 2; the third call sees 2 > 1 and starts the load over, which resets counter to 0. A load
        // that never reports back thus does not block shows for good.
        if (!isLoadingAd || counter > 1) {
            LoadHouseAd();
            return false;
        }
        log::info("Not loaded House Ad");
        ++counter;
        invoke("ShowHouseAd", 2.0f, [this] { ShowHouseAd(); });
        return true;
    }
    log::info("in show House Ad2");
    if (GameObject* holder = AdImage.get())
        if (auto* image = holder->getComponent<Image>()) image->sprite = ad.image.name;
    if (apps::isPackageId(ad.id)) {
        const std::string key = showCountKey(ad.id);
        kvStore().setInt(key, kvStore().getInt(key) + 1);
    }
    if (GameObject* p = panel.get()) {
        p->setActive(true);
        if (GameObject* banner = p->child(0)) banner->setActive(true);
    }
    if (auto* animation = gameObject().getComponent<ShowHouseAdAnimation>())
        animation->OnOpenBtnClick();
    OnAdOpened.invoke();
    if (!inside(currentAd)) currentAd = 0;
    storeCounter();
    // The banner is used up: the next ShowHouseAd needs a fresh load.
    isLoaded = false;
    return true;
}

void HouseAdServerData::ClickADBtn() {
    apps::openStorePage(ad.id, storeLinkTemplate);
    OnAdClicked.invoke();
    // With 0 no new load starts here; the next ShowHouseAd begins one if none is running.
    DisableAd(0);
}

void HouseAdServerData::DisableAd(int val) {
    GameObject* p = panel.get();
    // An inactive panel ends the call early, so a second close does not start another load.
    if (!p || !p->activeSelf()) return;
    if (GameObject* banner = p->child(0)) banner->setActive(false);
    p->setActive(false);
    textures::releaseUnused();
    if (val != 0) LoadHouseAd();
}

void HouseAdServerData::StopImageDownload() {
    // Both stops below reach further than the banner's own task, so they run only while a banner
    // download is active.
    if (!imageDownload.running()) return;
    // The download runs on the HTTP component's host; stopping its tasks ends it and its request.
    WebRequests::StopAllTasks();
    imageDownload.reset();
    stopAllTasks();
}

}  // namespace canopy
