/*
 * Runs a one-line hint display. start() either puts up the first tutorial text or launches
 * HintLoop, which calls Evaluate every five seconds. Evaluate asks the query methods about
 * customers, plants and stock, collects the numbers of the hints that apply in
 * availableInstruction and leaves one of them on the line; HintLoop empties that list before the
 * next round. isHiding and isCustomerserving keep the bar out of sight while hints go on being
 * worked out. The ad methods swap the bar's visuals for an ad bar and belong together as a pair,
 * show and then restore.
 */
#include "progression/InstructionManager.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "growroom/RoomQueries.h"
#include "platform/kv_store.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/ShopState.h"

namespace canopy {

namespace {
// Compared with <=, so 10 grams still counts as low and 11 is enough.
constexpr int kEnoughGrams = 10;

// The strains the player has unlocked: 0 up to the stored level.
int unlockedStrains(const GameController& gm) {
    // Level 2 with six items gives 3, which is strains 0 to 2; level 9 gives 6, because the cap
    // keeps loops over BMItems1 in range. The saturating add keeps the largest int from
    // overflowing.
    const int level = storedLevel();
    const int count = static_cast<int>(gm.BMItems1.size());
    return std::min(addSaturating(level, 1), count);
}
}  // namespace

// The stored flag is read once here, so the tutorial branch does not start the hint loop later by
// itself.
void InstructionManager::start() {
    if (kvStore().getInt(keys::tuotorialComplete, 0) != 0) {
        hideBar();
        startTask(HintLoop());
    } else {
        isgoingto_tutorial = true;
        showBar();
        ShowTutorialInstruction(0);
    }
}

// While isHiding is set the request is dropped, not queued; the bar appears with the next call
// after the flag clears.
void InstructionManager::showBar() {
    if (isHiding) return;
    if (GameObject* bar = InstructionBar.get()) bar->setActive(true);
}

void InstructionManager::hideBar() {
    if (GameObject* bar = InstructionBar.get()) bar->setActive(false);
}

void InstructionManager::SetLine(const std::string& text) {
    if (Text* t = instructionTextField.get()) t->text = text;
}

void InstructionManager::ShowTutorialInstruction(int index) {
    if (index < 0 || index >= static_cast<int>(tutorial_Instruction.size())) return;
    SetLine(tutorial_Instruction[static_cast<std::size_t>(index)]);
}

Task InstructionManager::HintLoop() {
    // The flag is stored after the 15 s wait, so leaving earlier brings this line back at the next
    // start. The bar then stays up through the 5 s below, 20 s in all before the first evaluation.
    if (kvStore().getInt(keys::OneTimeInstruction, 0) != 1) {
        SetLine("Go to Grow Room to grow more weed plants");
        showBar();
        co_await WaitForSeconds{15.0f};
        kvStore().setInt(keys::OneTimeInstruction, 1);
    }
    co_await WaitForSeconds{5.0f};
    for (;;) {
        Evaluate();
        co_await WaitForSeconds{5.0f};
        hideBar();
        // Evaluate only appends, so without this clear old hints would stay in the draw after
        // their cause is gone.
        availableInstruction.clear();
    }
}

namespace {

// The shortage probe ends every name with a comma; the line shows them as a list a player reads:
// "A, B, C" with no comma before the full stop.
std::string listedNames(const std::string& commaEnded) {
    // For "A,B," the first comma is at 1 and gives "A"; from becomes 2, the next comma is at 3 and
    // adds ", B"; from is then 4, the length, and the loop ends with "A, B". Empty pieces are
    // skipped.
    std::string out;
    std::size_t from = 0;
    while (from < commaEnded.size()) {
        std::size_t comma = commaEnded.find(',', from);
        // A last name without a comma runs to the end of the string; from then passes the size and
        // stops the loop.
        if (comma == std::string::npos) comma = commaEnded.size();
        if (comma > from) {
            if (!out.empty()) out += ", ";
            out.append(commaEnded, from, comma - from);
        }
        from = comma + 1;
    }
    return out;
}

}  // namespace

// Each check that applies adds its number to the list, and the checks do not exclude one another.
// The lines they set on the way are provisional, since the draw at the end overwrites them.
void InstructionManager::Evaluate() {
    // A hint beyond the configured texts gives an empty line instead of an out-of-range read.
    // Negative numbers are not checked, so callers pass 0 or more.
    auto text = [this](int hint) {
        return hint < static_cast<int>(Instructions.size())
                   ? Instructions[static_cast<std::size_t>(hint)]
                   : std::string();
    };
    hideBar();
    if (isCustomersWaiting()) {
        showBar();
        SetLine(text(2));
        availableInstruction.push_back(2);
    }
    if (anyPlantNeedsWater()) {
        showBar();
        SetLine(text(4));
        availableInstruction.push_back(4);
    }
    if (isPlantGrow()) availableInstruction.push_back(3);
    const std::string missing = isPlayerHaveShortageWeed();
    if (!missing.empty()) {
        showBar();
        // Hint 1 is written by index, so the list must hold at least two entries; entries added
        // here are empty strings.
        if (Instructions.size() < 2) Instructions.resize(2);
        Instructions[1] = "You don't have any " + listedNames(missing) + ".";
        availableInstruction.push_back(1);
    }
    if (!isPlayerHaveEnoughWeed()) {
        showBar();
        SetLine(text(0));
        availableInstruction.push_back(0);
    }
    if (!availableInstruction.empty()) {
        // With hints 2 and 4 collected, the list has two entries and pick selects between them.
        // The empty test above guarantees there is an entry to index.
        const int pick = gameRandom().range(0, static_cast<int>(availableInstruction.size()));
        SetLine(text(availableInstruction[static_cast<std::size_t>(pick)]));
    }
    // Comes last so that it overrides every showBar above; the text is already set but stays out
    // of sight.
    if (isCustomerserving) hideBar();
}

bool InstructionManager::isCustomersWaiting() const {
    GameController* gm = GameController::Instance();
    return shop::customerWaitingIn(gm ? gm->customersParent.get() : nullptr);
}

bool InstructionManager::anyPlantNeedsWater() const {
    return anyPlantOutOfWater();
}

bool InstructionManager::isPlantGrow() const {
    return anyPlantRipe();
}

// Each missing strain is appended with a trailing comma: stocks of 0, 5 and 0 give "Sour
// Diesel,Purple Khush,". An empty result means nothing is missing or there is no controller. The
// loop is bounded by both lists, as their lengths can differ.
std::string InstructionManager::isPlayerHaveShortageWeed() const {
    GameController* gm = GameController::Instance();
    if (!gm) return {};
    std::string out;
    const int n = unlockedStrains(*gm);
    for (int i = 0; i < n && i < static_cast<int>(strainNames.size()); ++i)
        if (gm->BMItems1[static_cast<std::size_t>(i)].GetMyPrefData() < 1)
            out += strainNames[static_cast<std::size_t>(i)] + ",";
    return out;
}

// A strain is low when its stock is at most 10 and it has no tree in the game: 10 grams with one
// tree passes, 10 grams with none fails. Without a controller the answer is true, which suppresses
// the low-stock hint.
bool InstructionManager::isPlayerHaveEnoughWeed() const {
    GameController* gm = GameController::Instance();
    if (!gm) return true;
    const int n = unlockedStrains(*gm);
    for (int i = 0; i < n; ++i) {
        const LoadedItems& strain = gm->BMItems1[static_cast<std::size_t>(i)];
        if (strain.GetMyPrefData() <= kEnoughGrams && strain.TotalTreeInGame <= 0) return false;
    }
    return true;
}

void InstructionManager::HideInstructions() {
    startTask(HideInstructionsTask());
}

Task InstructionManager::HideInstructionsTask() {
    // Set before the wait, so the hint loop cannot bring the bar back during these 4 s. Clearing
    // it later does not show the bar by itself.
    isHiding = true;
    hideBar();
    co_await WaitForSeconds{4.0f};
    isHiding = false;
}

void InstructionManager::showInterruptiveAdInstruction() {
    WhenInterruptiveAdInstruction(false);
    if (GameObject* c = CounterBar.get()) c->setActive(true);
}

void InstructionManager::RestoreInstructionBeforeAd() {
    if (GameObject* c = CounterBar.get()) c->setActive(false);
    WhenInterruptiveAdInstruction(true);
}

// Disables the bar's Image and its first child's Text and leaves the bar object's active state
// alone, so showBar and hideBar can keep running during a countdown without revealing the hint.
// The text must therefore stay the first child.
void InstructionManager::WhenInterruptiveAdInstruction(bool active) {
    if (GameObject* bar = InstructionBar.get()) {
        if (Image* image = bar->getComponent<Image>()) image->setEnabled(active);
        if (Transform* first = bar->transform().child(0))
            if (Text* t = first->gameObject().getComponent<Text>()) t->setEnabled(active);
    }
    if (GameObject* ad = IntruptiveInstructionBar.get()) ad->setActive(!active);
}

// Some op strings are spelled differently from the methods they bind, so renaming a method must
// not touch its string.
void InstructionManager::describe(Fields<InstructionManager>& f) {
    f.field("Instructions", &InstructionManager::Instructions)
        .field("tutorial_Instruction", &InstructionManager::tutorial_Instruction)
        .field("InstructionBar", &InstructionManager::InstructionBar)
        .field("IntruptiveInstructionBar", &InstructionManager::IntruptiveInstructionBar)
        .field("CounterBar", &InstructionManager::CounterBar)
        .field("instructionTextField", &InstructionManager::instructionTextField)
        .field("CounterText", &InstructionManager::CounterText)
        .field("Adtimer", &InstructionManager::Adtimer)
        .field("isgoingto_tutorial", &InstructionManager::isgoingto_tutorial)
        .field("isCustomerserving", &InstructionManager::isCustomerserving)
        .field("isHiding", &InstructionManager::isHiding)
        .field("strainNames", &InstructionManager::strainNames)
        .op("HideInstructions", &InstructionManager::HideInstructions)
        .op("showIntruptiveadInstruction", &InstructionManager::showInterruptiveAdInstruction)
        .op("RestoreInstructionBeforeAd", &InstructionManager::RestoreInstructionBeforeAd)
        .op("WhenIntruptiveAdInstruction", &InstructionManager::WhenInterruptiveAdInstruction);
}

}  // namespace canopy
