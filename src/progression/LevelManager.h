#pragma once
// Levels and reputation: the stored level, its two quotas (grams harvested, customers served),
// the HUD level bars and the level-up sequence that ends in a reload of the gameplay scene.
#include <string>
#include <vector>

#include "core/StoredKeys.h"
#include "platform/game_event.h"
#include "platform/kv_store.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class LevelManager : public Singleton<LevelManager> {
  public:
    static inline const std::string getcurrentlevel{keys::currentLevel};
    std::string IsGameTutorialCompleted = "IsGameTutorialCompleted";
    // The player's stored position (written by the game controller at scene start).
    Vec3 lastlevelPosition{0, 0, 0};
    // The stored level, read when the scene wakes.
    int currentLevel = 0;
    // Strains the seed panel offers per level, and the count at the stored level.
    std::vector<int> unlockseadsOnThisLevel;
    int NumberOfSeedsUnlock = 1;
    // Per level: grams to harvest and customers to serve.
    std::vector<int> SeadToCompleteEachLevel;
    std::vector<int> CustomerCompleteEachLevel;
    int maxshelfunlock = 0;
    int totalWeedExtractInPastLevel = 0;
    int totalCustomerServedInPastLevel = 0;
    std::string totalProgressionPlants, totalCustomerProgression;
    bool plantLevelUp = false;
    bool CustomerLevelUp = false;
    GameEvent OnShelfAnimStart;
    // Gold paid at a level-up, and the price of the new shelf at levels 1 to 3.
    int levelUpGold = 10;
    int shelfPrice = 5;
    // How long the new-shelf animation plays before the scene reloads.
    float shelfAnimationSeconds = 3.0f;

    void SetinitialValues();
    void UpdateLevelBar();
    void LevelUpPlant();
    void LevelUpCustomer();
    void LevelUp();
    void loadNextScene();
    void LoadNextSceneTimed();
    void PlaySound();
    void ShowAnimation();
    // The level-up popup's button (forwards to the HUD's ShowShelfPanel).
    void ShowShelfPanel();

    // Quota entry min(level, length - 1) of `table` (0 for an empty table).
    static int quotaAt(const std::vector<int>& table, int level);
    // The quotas of every level below `level`, held at int's range.
    static int quotasBefore(const std::vector<int>& table, int level);
    // Whether this scene run has already levelled up; a second level-up waits for the reload.
    bool levelledUp() const { return levelledUp_; }

    static void describe(Fields<LevelManager>& f);

  protected:
    void awake() override;
    void start() override;

  private:
    bool levelledUp_ = false;
    bool loading_ = false;
};

}  // namespace canopy
