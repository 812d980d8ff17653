/*
 * Keeps the player's level and its two quotas in the key-value store, fills the HUD bars from them
 * and runs the level-up. LevelUpPlant and LevelUpCustomer each raise a flag once their counter
 * meets its quota, and whichever comes second calls LevelUp, which stores the next level and opens
 * the popup. loadNextScene then charges for a shelf and plays its animation, or goes straight to
 * LoadNextSceneTimed, which saves the player's pose and the room and loads the gameplay scene.
 * SetinitialValues must run before UpdateLevelBar, whose texts add the past-level totals it
 * computes.
 */
#include "progression/LevelManager.h"

#include <algorithm>
#include <cstdint>

#include "core/FileHandler.h"
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "core/LevelProgress.h"
#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "growroom/RoomQueries.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/UIManagerProgression.h"
#include "services/GameEvents.h"
#include "ui/FlyIn.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {
// Highest index used for the bar quotas and the detail panel, and also the last level at which
// loadNextScene sells a shelf: level 3 still buys one, level 4 reloads at once.
constexpr int kLastBarEntry = 3;
constexpr int kGameplayScene = 2;

void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
// A null object or one without a Button is skipped, so callers can pass the result of get()
// unchecked.
void setInteractable(GameObject* o, bool on) {
    if (o)
        if (Button* b = o->getComponent<Button>()) b->interactable = on;
}
}  // namespace

int LevelManager::quotaAt(const std::vector<int>& table, int level) {
    // This check must come first: for an empty table `last` would be -1, and std::clamp needs a
    // low bound no greater than the high one. A negative level reads entry 0, and one past the end
    // repeats the last entry: {5, 8, 12} at level 7 gives 12.
    if (table.empty()) return 0;
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

// An empty table leaves the seed count at its default instead of setting it to quotaAt's 0.
void LevelManager::awake() {
    currentLevel = storedLevel();
    if (!unlockseadsOnThisLevel.empty())
        NumberOfSeedsUnlock = quotaAt(unlockseadsOnThisLevel, currentLevel);
}

void LevelManager::start() {
    currentLevel = storedLevel();
    // A level completed just before the game was closed levels up right after the load.
    invoke("LevelUpPlant", 1.0f, [this] { LevelUpPlant(); });
    // The checks run a tenth of a second apart, so on a load with both quotas already met it is
    // this one that finds the other flag up and starts the level-up.
    invoke("LevelUpCustomer", 1.1f, [this] { LevelUpCustomer(); });
    if (!unlockseadsOnThisLevel.empty())
        NumberOfSeedsUnlock = quotaAt(unlockseadsOnThisLevel, currentLevel);
    GameController* gm = GameController::Instance();
    if (!gm || gm->shelfs.empty()) return;
    // Every shelf is hidden before the unlocked ones are shown, so the result does not depend on
    // how the scene left them.
    for (const auto& s : gm->shelfs) show(shelfObject(s), false);
    // The return above rules out an empty list, so the upper index is at least 0. With four
    // shelves, level 2 shows entries 0 to 2 and level 9 shows all four.
    maxshelfunlock = std::min(currentLevel, static_cast<int>(gm->shelfs.size()) - 1);
    for (int i = 0; i <= maxshelfunlock; ++i)
        show(shelfObject(gm->shelfs[static_cast<std::size_t>(i)]), true);
}

// LevelUp takes each met quota off the stored counters, so these no longer hold the earlier
// levels' amounts. The past totals are rebuilt from the tables instead: gram quotas {5, 8, 12} at
// level 2 give 13.
void LevelManager::SetinitialValues() {
    const int level = storedLevel();
    totalWeedExtractInPastLevel = quotasBefore(SeadToCompleteEachLevel, level);
    totalCustomerServedInPastLevel = quotasBefore(CustomerCompleteEachLevel, level);
}

int LevelManager::quotasBefore(const std::vector<int>& table, int level) {
    // The levels past the table each ask the last entry's quota: counted at once, not by a loop
    // over a stored level that may be as large as an int.
    if (table.empty() || level <= 0) return 0;
    // Quotas {5, 8, 12} at level 5: three entries are listed and sum to 25, and the two levels
    // past the table add 2 * 12, giving 49.
    const auto listed = std::min<std::size_t>(static_cast<std::size_t>(level), table.size());
    // 64 bits hold the product of an int level and an int quota, so only the final clamp has to
    // deal with int's range.
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < listed; ++i) sum += table[i];
    sum += static_cast<std::int64_t>(level - static_cast<std::int64_t>(listed)) * table.back();
    return clampToInt(sum);
}

// The texts count over the whole game while the bars show the present level only: with 13 past
// grams, 4 harvested now and a quota of 12, the text reads 17/25 and the bar is a third full.
void LevelManager::UpdateLevelBar() {
    const int level = storedLevel();
    const int k = std::min(level, kLastBarEntry);
    const int grams = kvStore().getInt(keys::totalWeedExtract, 0);
    const int served = kvStore().getInt(keys::totalCustomerServed, 0);
    const int gramQuota = quotaAt(SeadToCompleteEachLevel, k);
    const int customerQuota = quotaAt(CustomerCompleteEachLevel, k);
    totalProgressionPlants = std::to_string(addSaturating(grams, totalWeedExtractInPastLevel)) +
                             "/" +
                             std::to_string(addSaturating(gramQuota, totalWeedExtractInPastLevel));
    totalCustomerProgression =
        std::to_string(addSaturating(served, totalCustomerServedInPastLevel)) + "/" +
        std::to_string(addSaturating(customerQuota, totalCustomerServedInPastLevel));
    if (UIManager* ui = UIManager::Instance()) {
        // Levels are stored from 0 and shown from 1; the saturating add keeps the largest int from
        // overflowing.
        if (Text* no = ui->LevelNo.get()) no->text = std::to_string(addSaturating(level, 1));
        // A zero quota reads as met rather than dividing by zero.
        auto fill = [](int have, int quota) {
            // The casts come before the division, as 4 / 12 in ints would be 0. A count beyond its
            // quota gives more than 1 here.
            return quota > 0 ? static_cast<float>(have) / static_cast<float>(quota) : 1.0f;
        };
        if (Image* bar = ui->PlantLevelProgression.get())
            bar->setFillAmount(fill(grams, gramQuota));
        if (Image* bar = ui->CustomerLevelProgression.get())
            bar->setFillAmount(fill(served, customerQuota));
        ui->LevelDetail.ActiveLevelDetailPanel(k, false);
    }
    // Logged on every refresh, with or without a HUD, so a harvest sends it too.
    events::log(fmt::formatTemplate(events::Total_Customer_Served_Count, served));
}

void LevelManager::LevelUpPlant() {
    GameController* gm = GameController::Instance();
    // Compares the live counter, not the stored one, with the quota at the stored level. Only a
    // smaller count returns, so 12 of 12 is enough.
    if (!gm ||
        LevelProgress::of(*gm).totalWeedExtract < quotaAt(SeadToCompleteEachLevel, storedLevel()))
        return;
    plantLevelUp = true;
    if (CustomerLevelUp) LevelUp();
}

void LevelManager::LevelUpCustomer() {
    GameController* gm = GameController::Instance();
    if (!gm || LevelProgress::of(*gm).totalCustomerServedInThisLevel <
                   quotaAt(CustomerCompleteEachLevel, storedLevel()))
        return;
    // Raised before the other flag is tested, so the order in which the two quotas are met does
    // not matter.
    CustomerLevelUp = true;
    if (plantLevelUp) LevelUp();
}

void LevelManager::LevelUp() {
    // One level-up per scene run: the sequence always ends in a reload, and a harvest or sale
    // while the popup is up must not raise the level a second time.
    if (levelledUp_) return;
    GameController* gm = GameController::Instance();
    if (!gm) return;
    // Set only after the controller check, so a call without a game controller does not use up
    // this scene run's one level-up.
    levelledUp_ = true;
    // The quotas taken off and the new level: one commit, so a kill never takes one without the
    // other.
    FileHandler::Commit commit;
    // Both quotas belong to the level being left, so they are read before the new level is stored.
    const int level = storedLevel();
    const int gramQuota = quotaAt(SeadToCompleteEachLevel, level);
    const int customerQuota = quotaAt(CustomerCompleteEachLevel, level);
    // Each counter is tested again because LevelUp can be called directly: one short of its quota
    // keeps its count instead of going negative.
    if (LevelProgress::of(*gm).totalWeedExtract >= gramQuota) {
        // Only the quota is taken off, so a surplus carries over: 15 stored grams against a quota
        // of 12 leave 3 for the next level.
        kvStore().setInt(keys::totalWeedExtract,
                         addSaturating(kvStore().getInt(keys::totalWeedExtract, 0), -gramQuota));
        // The live counter is read back from the store, so both hold the same remainder.
        LevelProgress::of(*gm).totalWeedExtract = kvStore().getInt(keys::totalWeedExtract, 0);
    }
    if (LevelProgress::of(*gm).totalCustomerServedInThisLevel >= customerQuota) {
        kvStore().setInt(
            keys::totalCustomerServed,
            addSaturating(kvStore().getInt(keys::totalCustomerServed, 0), -customerQuota));
        LevelProgress::of(*gm).totalCustomerServedInThisLevel =
            kvStore().getInt(keys::totalCustomerServed, 0);
    }
    const int next = addSaturating(level, 1);
    kvStore().setInt(getcurrentlevel, next);
    log::info(log::line("level up: level ", next));
    // Ended before the popup work, so a missing UI manager, which returns below, does not keep the
    // new level from being stored.
    commit.end();

    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    levelupPopup& pop = ui->levelupPopup;
    show(pop.levelUpPop.get(), false);
    // The list is indexed by the new level: with four entries, levels 1 to 3 present a strain and
    // level 4 takes the other branch.
    if (next < static_cast<int>(gm->BMItems1.size())) {
        const LoadedItems& strain = gm->BMItems1[static_cast<std::size_t>(next)];
        if (Image* name = pop.PlantName.get()) {
            name->SetSprite(strain.NameInImage);
            name->setNativeSize();
        }
        if (Image* picture = pop.UnlockPlant.get()) {
            picture->SetSprite(strain.itemUnlockSprite);
            picture->setNativeSize();
        }
    } else {
        // No strain belongs to this level, so the plant parts and stars are hidden, the plain
        // level-up text is shown and the button gets the Next picture.
        if (Text* t = pop.SeedUnlockText.get()) t->gameObject().setActive(false);
        if (Image* i = pop.PlantName.get()) i->gameObject().setActive(false);
        if (Image* i = pop.UnlockPlant.get()) i->gameObject().setActive(false);
        show(pop.stars.get(), false);
        show(pop.LevelUpText.get(), true);
        if (GameObject* b = pop.LevelUpButton.get())
            if (Image* picture = b->getComponent<Image>()) picture->SetSprite(pop.Next);
    }
    // The popup sits on the level-up panel, which is hidden while playing.
    show(ui->LevelUpPanel.get(), true);
    setInteractable(pop.LevelUpButton.get(), true);
    show(pop.levelUpPop.get(), true);
}

void LevelManager::ShowShelfPanel() {
    if (UIManager* ui = UIManager::Instance()) progression::ShowShelfPanel(*ui);
}

void LevelManager::loadNextScene() {
    // Nothing here lowers this flag again, since both paths below end in LoadNextSceneTimed.
    if (loading_) return;
    loading_ = true;
    UIManager* ui = UIManager::Instance();
    GameController* gm = GameController::Instance();
    if (ui) {
        setInteractable(ui->levelupPopup.LevelUpButton.get(), false);
        // One shelf per press: the button takes no second tap while the purchase plays.
        setInteractable(ui->ShelfButton.get(), false);
    }
    const int level = storedLevel();
    const int strains = gm ? static_cast<int>(gm->BMItems1.size()) : 0;
    // LevelUp has already stored the new level, so this tests the level being entered: 1 to 3 buy
    // a shelf if the strain list reaches that far, and others reload without a charge.
    if (level >= strains || level > kLastBarEntry || !gm) {
        LoadNextSceneTimed();
        return;
    }
    if (ui)
        if (GameObject* minus = ui->GoldMinusAnimParent.get()) {
            if (GameObject* button = ui->ShelfButton.get())
                minus->transform().setPosition(button->transform().position());
            canopy::ui::startFlyIn(*minus, -shelfPrice, false);
        }
    invoke("PlaySound", 0.25f, [this] { PlaySound(); });
    // The gold goes at once, while the sound follows after 0.25 seconds and the shelf animation
    // after 4. With the default 3-second animation the reload comes about 7 seconds after the
    // press.
    gm->UpdateGold(-shelfPrice);
    invoke("ShowAnimation", 4.0f, [this] { ShowAnimation(); });
}

void LevelManager::PlaySound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(s->CoinAdding.get());
}

void LevelManager::ShowAnimation() {
    OnShelfAnimStart.invoke();
    if (UIManager* ui = UIManager::Instance()) show(ui->NewShelfPanel.get(), false);
    if (GameController* gm = GameController::Instance()) {
        show(gm->ShelfAnimParent.get(), true);
        // Animations are listed from 0 but the first shelf comes at level 1, so level 3 plays
        // entry 2. A missing entry costs only the animation and logs the level; the reload below
        // is still scheduled.
        const int entry = storedLevel() - 1;
        if (entry >= 0 && entry < static_cast<int>(gm->ShelfAnims.size()))
            show(gm->ShelfAnims[static_cast<std::size_t>(entry)].get(), true);
        else
            log::warning(log::line("no new-shelf animation for level ", entry + 1));
    }
    invoke("LoadNextSceneTimed", shelfAnimationSeconds, [this] { LoadNextSceneTimed(); });
}

void LevelManager::LoadNextSceneTimed() {
    // Everything that must outlast the reload is written before loadScene. Without a look-ray
    // body, the pose stored earlier stays as it was.
    if (GameObject* ray = lookRayBody()) {
        Transform& body = ray->transform();
        const Vec3 pos = body.position();
        const Vec3 rot = body.eulerAngles();
        kvStore().setFloat(keys::PlayerXPos, pos.x);
        kvStore().setFloat(keys::PlayeryPos, pos.y);
        kvStore().setFloat(keys::PlayerzPos, pos.z);
        kvStore().setFloat(keys::PlayerRotX, rot.x);
        kvStore().setFloat(keys::PlayerRoty, rot.y);
        kvStore().setFloat(keys::PlayerRotZ, rot.z);
        // The camera is the body's first child and its angles are relative to the body, so they go
        // under keys of their own; despite their names, these keys hold angles.
        if (Transform* camera = body.child(0)) {
            const Vec3 local = camera->localEulerAngles();
            kvStore().setFloat(keys::RotXPos, local.x);
            kvStore().setFloat(keys::RotyPos, local.y);
            kvStore().setFloat(keys::RotzPos, local.z);
        }
    }
    saveGrowRoom();
    // Stays empty without a HUD, and the event is logged all the same.
    std::string label;
    if (UIManager* ui = UIManager::Instance())
        if (Text* no = ui->LevelNo.get()) label = no->text;
    events::log(fmt::formatTemplate(events::Level_Started, label));
    engine().loadScene(kGameplayScene);
}

// The quoted names are separate from the members, so renaming a member does not change them.
// currentLevel, NumberOfSeedsUnlock and the past totals are left out; the code above computes them
// at run time.
void LevelManager::describe(Fields<LevelManager>& f) {
    f.field("IsGameTutorialCompleted", &LevelManager::IsGameTutorialCompleted)
        .field("lastlevelPosition", &LevelManager::lastlevelPosition)
        .field("unlockseadsOnThisLevel", &LevelManager::unlockseadsOnThisLevel)
        .field("SeadToCompleteEachLevel", &LevelManager::SeadToCompleteEachLevel)
        .field("CustomerCompleteEachLevel", &LevelManager::CustomerCompleteEachLevel)
        .field("OnShelfAnimStart", &LevelManager::OnShelfAnimStart)
        .field("levelUpGold", &LevelManager::levelUpGold)
        .field("shelfPrice", &LevelManager::shelfPrice)
        .field("shelfAnimationSeconds", &LevelManager::shelfAnimationSeconds)
        .op("UpdateLevelBar", &LevelManager::UpdateLevelBar)
        .op("LevelUpPlant", &LevelManager::LevelUpPlant)
        .op("LevelUpCustomer", &LevelManager::LevelUpCustomer)
        .op("loadNextScene", &LevelManager::loadNextScene)
        .op("LoadNextSceneTimed", &LevelManager::LoadNextSceneTimed)
        .op("PlaySound", &LevelManager::PlaySound)
        .op("ShowAnimation", &LevelManager::ShowAnimation)
        .op("ShowShelfPanel", &LevelManager::ShowShelfPanel);
}

}  // namespace canopy
