#pragma once
// House ads for the maker's other games: fetches the cross-promotion document, picks the next
// active entry in rotation whose app is not installed, has its banner loaded and shows it in the
// house-ad panel, whose tap opens the app's store page. One per scene: a second one destroys its
// whole object when it wakes.
//
// Outside text is kept in its place: an entry's id must be a package identifier (others are
// skipped with one log line), its show count is stored under "HouseAdShown_" + id, and the store
// link is made from the configured template with the id URL-encoded.
#include <string>
#include <vector>

#include "ads/Ad.h"
#include "ads/AdDateFromServer.h"
#include "ads/CrossPromotionDocument.h"
#include "platform/component.h"
#include "platform/engine_local.h"
#include "platform/game_event.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/task.h"

namespace canopy {

class HouseAdServerData : public Component {
  public:
    static HouseAdServerData* Instance() { return instance_->get(); }

    std::vector<AdDateFromServer> adData;
    Ad ad;
    // Configuration: the document's addresses; empty means no house ads (nothing is fetched).
    std::string URL_Android;
    std::string URL_IOS;
    std::string url;
    int currentAd = 0;
    bool isLoaded = false;
    bool isLoadingAd = false;
    Ref<GameObject> AdImage;
    Ref<GameObject> panel;
    TaskHandle imageDownload;
    static inline EngineLocal<std::string> adLoadStatus;
    bool IsAdAvailableForThisUser = true;
    // Shows are counted per app, but the rotation does not limit them.
    int maxAdCounter = 0;
    int counter = 0;
    GameEvent OnAdLoaded;
    GameEvent OnAdOpened;
    GameEvent OnAdClicked;

    // Configuration: the store page's link, "{id}" standing for the app's id; empty opens
    // "appstream://<id>". Only https and store links are opened.
    std::string storeLinkTemplate;
    // Configuration: fetch plain http addresses too (a local test server); otherwise https only.
    bool allowPlainHttp = false;
    // Configuration: show the first ad whose banner loads in this scene, once.
    bool showWhenFirstLoaded = false;

    Task Start();
    void Processjson(const std::string& data);
    void LoadHouseAd();
    int CheckAnyAvailableAds() const;
    bool CheckAppInstall(const std::string& bundleId) const;
    void DownloadImages(int countId);
    Task RequestDownloadImageService(int countId);
    void Start_Downloading(int countId);
    void ShowHouseAds() { ShowHouseAd(); }
    bool ShowHouseAd();
    void ClickADBtn();
    void DisableAd(int val);
    void StopImageDownload();

    // The stored key of an app's show count.
    static std::string showCountKey(const std::string& id);

    static void describe(Fields<HouseAdServerData>& f);

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    bool inside(int index) const { return index >= 0 && index < static_cast<int>(adData.size()); }
    // Not installed, and its banner was not refused.
    bool canPromote(int index) const;
    void storeCounter() const;
    void adReady(const AdDateFromServer& entry, std::shared_ptr<const Texture> texture);

    static inline EngineLocal<Ref<HouseAdServerData>> instance_;
    bool shownOnce_ = false;
};

}  // namespace canopy
