/*
 * Runs the gameplay scene's start, its balances, its crowd sound and its scene-level buttons. A
 * balance change reads the stored value, adds without overflowing, stores the result and starts a
 * count animation on the HUD text; each animated balance has its own task handle, so a new change
 * replaces the count still running. The start sequence draws stored values, applies the tutorial's
 * settings while that is incomplete, places the player and launches the customer schedule last.
 * Leaving through the buttons saves the grow room before another scene loads.
 */
#include "core/GameController.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/AnalyticsEvents.h"
#include "core/FileHandler.h"
#include "core/GameHooks.h"
#include "core/GrowTallies.h"
#include "core/LevelProgress.h"
#include "core/StaticVariables.h"
#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/pauses.h"
#include "platform/ui/text.h"
#include "platform/world/audio_source.h"

namespace canopy {

namespace {
// The start sequence writes this height first; the shop start pose below replaces it, with its own
// y, once the tutorial is complete.
constexpr float kPlayerHeight = 0.575f;
const Vec3 kShopStartPosition{2.64f, 0.5894f, -0.499f};
const Vec3 kShopStartRotation{0, 90, 0};
}  // namespace

// Read from the store on each call, with 0 for a missing key, so there is no member to keep in
// step.
int GameController::customerCount() const {
    return kvStore().getInt(keys::CustomerCount, 0);
}
void GameController::setCustomerCount(int value) {
    kvStore().setInt(keys::CustomerCount, value);
}

// --- Balances -----------------------------------------------------------------------------------

void GameController::UpdateCurrency(int number) {
    // Balances stay within their range: a sale on a full balance keeps it full.
    const int before = kvStore().getInt(totalCash, 0);
    kvStore().setInt(totalCash, addSaturating(before, number));
    // Read back instead of computed, so the animation counts the change that was really stored:
    // adding 50 to a balance 20 short of its limit counts up by 20.
    const int after = kvStore().getInt(totalCash, 0);
    TextAnimation(hudBalanceText(HudBalance::Cash), after, before, Coin);
}

void GameController::UpdateGold(int number) {
    const int before = kvStore().getInt(totalGold, 0);
    kvStore().setInt(totalGold, addSaturating(before, number));
    const int after = kvStore().getInt(totalGold, 0);
    TextAnimation(hudBalanceText(HudBalance::Gold), after, before, Gold);
}

// Keeps energy between 0 and 30. With 25 stored, adding 30 gives 55, which is stored as 30 and
// animated as a change of 5. With 3 stored, taking 5 gives -2, which is stored as 0 and also opens
// the out-of-energy panel; landing exactly on 0 does the same.
void GameController::UpdateEnergy(int number) {
    const int before = kvStore().getInt(Energy, 0);
    int after = addSaturating(before, number);
    bool empty = false;
    if (after >= 30) {
        after = 30;
    } else if (after <= 0) {
        after = 0;
        empty = true;
    }
    kvStore().setInt(Energy, after);
    if (empty) hudShowOutOfEnergy();
    TextAnimation(hudBalanceText(HudBalance::Energy), after, before, energyRoutine);
}

// A change that would take RP below zero is refused whole, not clamped: with RP 5, a change of -8
// leaves 5 in both the member and the store. The test adds in 64 bits so that it cannot overflow.
void GameController::SetRP(int rp) {
    if (static_cast<std::int64_t>(RP) + rp >= 0) {
        RP = addSaturating(RP, rp);
        kvStore().setInt(keys::PlayerRP, RP);
    }
    hudRPChanged(rp);
}

void GameController::TextAnimation(Text* text, int afterUpdateValue, int beforeupdate,
                                   TaskHandle& handle) {
    // The old count must stop first, or two tasks would write different numbers to the same text.
    stopTask(handle);
    const int change = clampToInt(static_cast<std::int64_t>(afterUpdateValue) - beforeupdate);
    handle =
        startTask(TextUpdateAnimation(Ref<Text>(text), beforeupdate, change, afterUpdateValue));
}

// Here `to` is the change, not the target. It is added in tenths, cut to whole numbers: from 0
// with a change of 120 the step is 12, the text climbs to 108, and the last line writes the exact
// 120. A change smaller than 10 has step 0, so the number stands still until that last write. The
// text is fetched again after each wait because it may have gone meanwhile.
Task GameController::TextUpdateAnimation(Ref<Text> text, int from, int to, int afterUpdateValue) {
    co_await StaticVariables::waitZeroFiveSec;
    if (to != 0) {
        const int step = static_cast<int>(static_cast<float>(to) * 0.1f);
        float timer = 0.1f;
        do {
            from = addSaturating(from, step);
            if (Text* t = text.get()) t->text = (from < 9 ? "0" : "") + std::to_string(from);
            timer += 0.1f;
            co_await StaticVariables::waitZeroOneSec;
        } while (timer < 1.0f);
    }
    if (Text* t = text.get()) t->text = FormatCount(afterUpdateValue);
}

// Tests the largest unit first, so 2500000 stops at "2.5M" before the thousands are tried; 999
// reaches the end and stays plain.
std::string GameController::FormatCount(int value) {
    const float v = static_cast<float>(value);
    if (v / 1e9f >= 1.0f) return fmt::f1(v / 1e9f) + "B";
    if (v / 1e6f >= 1.0f) return fmt::f1(v / 1e6f) + "M";
    if (v / 1e3f >= 1.0f) return fmt::f1(v / 1e3f) + "K";
    return std::to_string(value);
}

// --- Scene start --------------------------------------------------------------------------------

void GameController::awake() {
    GrowTallies::of(*this).TotalSeedPlaced = kvStore().getInt(keys::TotalSeedPlaced, 0);
}

void GameController::start() {
    // The stored balances and stock show from the first frame; the count animations below
    // write them again half a second later, and a reload never flashes the texts' placeholders.
    {
        const auto draw = [](Text* t, int value) {
            if (t) t->text = FormatCount(value);
        };
        draw(hudBalanceText(HudBalance::Cash), kvStore().getInt("TotalCoins", 0));
        draw(hudBalanceText(HudBalance::Gold), kvStore().getInt("TotalGold", 0));
        draw(hudBalanceText(HudBalance::Energy), kvStore().getInt("TotalEnergy", 0));
    }
    for (auto& strain : BMItems1)
        if (Text* t = strain.itemDisplayField.get()) t->text = FormatCount(strain.GetMyPrefData());
    // 1-2: harvest statistics, one record per strain whatever the file held.
    std::vector<PlantExtractInfo>& TotalPlantCut = GrowTallies::of(*this).TotalPlantCut;
    TotalPlantCut = FileHandler::ReadListFromJSON<PlantExtractInfo>(PlantExtractFile);
    if (TotalPlantCut.size() != BMItems1.size()) {
        if (!TotalPlantCut.empty())
            log::warning(log::line("harvest statistics hold ", TotalPlantCut.size(),
                                   " records for ", BMItems1.size(), " strains; resized"));
        // Records are matched to strains by index, so the list must be as long as the strain list:
        // surplus records are dropped and missing ones start as defaults. An empty list is filled
        // without a warning.
        TotalPlantCut.resize(BMItems1.size());
    }
    for (std::size_t i = 0; i < TotalPlantCut.size(); ++i)
        TotalPlantCut[i].UpdateAvrg(static_cast<int>(i));
    // 3
    for (auto& strain : BMItems1) strain.UpdateMyPrefData(0, true);
    // 4: first run
    if (!tutorialComplete()) {
        // Entry 0 is created if the scene file gave none, then overwritten either way; later
        // entries keep their values. The two other lists below are treated alike.
        if (CustomerGenrationDelay.empty()) CustomerGenrationDelay.push_back({0, 0});
        CustomerGenrationDelay[0] = {0, 0};
        hudSetLevelDetailButtonEnabled(false);
        if (maxAllowedCustomersInSingleTimeLevelwise.empty())
            maxAllowedCustomersInSingleTimeLevelwise.push_back(1);
        maxAllowedCustomersInSingleTimeLevelwise[0] = 1;
        if (!BMItems1.empty()) {
            BMItems1[0].UpdateMyPrefData(0, false);
            BMItems1[0].UpdateMyPrefData(0, true);
        }
        setShopDoorEnabled(false);
        UpdateCurrency(120);
        if (totalRequiredBotle.empty()) totalRequiredBotle.push_back(2);
        totalRequiredBotle[0] = 2;
        // Written straight to the store, without an animation; the zero-change gold update near
        // the end brings the HUD text in line.
        kvStore().setInt(totalGold, 0);
        setStoreButtonsInteractable(false);
    }
    // 5
    setAudioPaused(false);
    // As energy is capped at 30, adding 30 fills it from any stored value between 0 and 30.
    UpdateEnergy(30);
    // 6-7
    restorePlayerPose();
    cancelInvoke("OnPlayer");
    invoke("OnPlayer", 0.1f, [this] { OnPlayer(); });
    // 8
    const int storedRP = kvStore().getInt(keys::PlayerRP, 0);
    // Writing the value back makes the key exist even when the read fell back to 0. From here the
    // member and the store hold the same number, and later changes go through SetRP, which updates
    // both.
    kvStore().setInt(keys::PlayerRP, storedRP);
    RP = storedRP;
    hudRenderRP();
    // 9-10
    if (GameObject* p = player.get()) {
        const Vec3 world = p->transform().position();
        p->transform().setLocalPosition({world.x, kPlayerHeight, world.z});
        // Once the tutorial is complete, the fixed shop pose replaces the player object's position
        // and angles; before that, only its height is forced.
        if (tutorialComplete()) {
            p->transform().setPosition(kShopStartPosition);
            p->transform().setEulerAngles(kShopStartRotation);
        }
    }
    // 11
    LevelProgress& progress = LevelProgress::of(*this);
    progress.totalWeedExtract = kvStore().getInt(keys::totalWeedExtract, 0);
    progress.totalCustomerServedInThisLevel = kvStore().getInt(keys::totalCustomerServed, 0);
    // 12
    engine().clock().setTimeScale(1);
    // A change of zero still starts a task that rewrites the text after its wait. For cash it also
    // replaces the count begun by the tutorial's 120, so the balance appears without counting up.
    UpdateGold(0);
    UpdateCurrency(0);
    // 13
    startTask(customerSchedule(*this));
}

// Each stored coordinate falls back to the body's current one, so a missing key leaves that axis
// as the scene placed it. Nothing happens without a look-ray body, and the camera part is skipped
// when the body has no first child.
void GameController::restorePlayerPose() {
    GameObject* ray = lookRayBody();
    if (!ray) return;
    Transform& body = ray->transform();
    const Vec3 pos = body.position();
    const Vec3 stored{kvStore().getFloat(keys::PlayerXPos, pos.x),
                      kvStore().getFloat(keys::PlayeryPos, pos.y),
                      kvStore().getFloat(keys::PlayerzPos, pos.z)};
    setLastLevelPosition(stored);
    body.setPosition(stored);
    const Vec3 angles = body.eulerAngles();
    body.setEulerAngles({kvStore().getFloat(keys::PlayerRotX, angles.x),
                         kvStore().getFloat(keys::PlayerRoty, angles.y),
                         kvStore().getFloat(keys::PlayerRotZ, angles.z)});
    if (Transform* camera = body.child(0)) {
        const Vec3 local = camera->localEulerAngles();
        rotation = {kvStore().getFloat(keys::RotXPos, local.x),
                    kvStore().getFloat(keys::RotyPos, local.y),
                    kvStore().getFloat(keys::RotzPos, local.z)};
        camera->setLocalEulerAngles(rotation);
    }
}

// The crowd sound runs while at least two customers are active. The playing checks make play and
// stop fire only on a change, not on each frame.
void GameController::update() {
    AudioSource* crowd = crowdSound();
    if (!crowd) return;
    if (activeCustomersInGame.size() >= 2) {
        if (!crowd->isPlaying()) crowd->play();
    } else if (crowd->isPlaying()) {
        crowd->stop();
    }
}

void GameController::onDestroy() {
    releasePause(PauseReason::Menu);
}

// --- Scene flow and buttons ---------------------------------------------------------------------

void GameController::Home() {
    // The name must match the one SetPauseState schedules under, or the waiting ad would not be
    // dropped.
    cancelInvoke("ShowAdAfterPause");
    saveGrowRoom();
    engine().loadScene(1);
}

void GameController::LoadSceneAgain() {
    logEvent(std::string(events::Tutorial_Completed));
    UpdateCurrency(100);
    // Saved while the scene's objects still exist, and after the 100 cash has been added to the
    // store.
    saveGrowRoom();
    engine().clock().setTimeScale(1);
    showReviewDialogue();
    engine().loadScene(2);
}

// The flag is cleared as it is read, so repeated pauses bring one ad on resuming, and a resume
// with no pause before it brings none.
void GameController::SetPauseState(bool state) {
    if (state) {
        holdPause(PauseReason::Menu, {});
        // The player asked for the pause panel: an ad in front of it would hide its buttons.
        if (tutorialComplete()) adAfterPause_ = true;
    } else {
        // Only the panel's own pause comes off: an ad or the offline panel keeps the game still.
        releasePause(PauseReason::Menu);
        // Shown once the frame's buttons are done: leaving for the menu drops it.
        if (std::exchange(adAfterPause_, false))
            invoke("ShowAdAfterPause", 0, [this] { ShowAd(); });
    }
}

// With 5 gold and 12 energy this leaves 3 gold and 30 energy; with 1 gold nothing is charged.
void GameController::GiveEnergyFromCoin() {
    if (kvStore().getInt(totalGold, 0) < 2) {
        hudShowOutOfGold();
        return;
    }
    UpdateGold(-2);
    UpdateEnergy(30);
}

void GameController::ShowAd() {
    showInterstitial();
}

void GameController::onClickLevelDetail() {
    // Levels above 3 share the detail of level 3: a stored level of 5 asks for 3.
    hudToggleLevelDetail(std::min(storedLevel(), 3));
}

// Only hides the models; the quantities owned stay as they are.
void GameController::SetAccessoriesOff() {
    for (auto& item : AccessoryItems)
        if (GameObject* model = item.Model.get()) model->setActive(false);
    if (GameObject* roller = RollerAnim.get()) roller->setActive(false);
}

// Clears the strain stock and accessory quantities, leaving balances and progress alone. Strain
// amounts go straight to the store, so their display texts are not redrawn here.
void GameController::ClearData() {
    for (auto& strain : BMItems1) kvStore().setInt(strain.MyPrefName, 0);
    for (auto& item : AccessoryItems) item.setQuantity(0);
}

void GameController::ActiveOrHideObject(GameObject* object, bool show) {
    if (object) object->setActive(show);
}

}  // namespace canopy
