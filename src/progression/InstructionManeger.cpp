/*
 * Chooses what the instruction line says and when its bar is visible. With the tutorial
 * unfinished, start() shows the first tutorial text; otherwise it starts HintLoop, a task that
 * alternates between Evaluate and a five-second wait. Evaluate fills avaliableInstruction from the
 * query methods and draws one hint from it at random, and the loop clears the list afterwards.
 * Visibility goes through showBar and hideBar, with isHiding blocking the first. During an ad
 * countdown the bar's components are disabled instead, until RestoreInstructionBeforeAd turns them
 * on again.
 */
#include "progression/InstructionManeger.h"

#include <algorithm>

#include "core/GameManager1.h"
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
// Inclusive limit: a strain with exactly 10 grams is still treated as low.
constexpr int kEnoughGrams = 10;

// The strains the player has unlocked: 0 up to the stored level.
int unlockedStrains(const GameManager1& gm) {
    // The level is zero-based, so level 0 already unlocks one strain. The sum saturates instead of
    // wrapping at the largest int, and the item count caps it: level 7 with six items gives 6.
    const int level = storedLevel();
    const int count = static_cast<int>(gm.BMItems1.size());
    return std::min(addSaturating(level, 1), count);
}
}  // namespace

// A missing key reads as 0 and so counts as an unfinished tutorial.
void InstructionManeger::start() {
    if (kvStore().getInt(keys::tuotorialComplete, 0) != 0) {
        hideBar();
        startTask(HintLoop());
    } else {
        isgoingto_tutorial = true;
        showBar();
        ShowTutorialInstruction(0);
    }
}

// hideBar has no such guard: hiding works at any time, showing does not.
void InstructionManeger::showBar() {
    if (isHiding) return;
    if (GameObject* bar = InstructionBar.get()) bar->setActive(true);
}

void InstructionManeger::hideBar() {
    if (GameObject* bar = InstructionBar.get()) bar->setActive(false);
}

void InstructionManeger::SetLine(const std::string& text) {
    if (Text* t = instructionTextField.get()) t->text = text;
}

// An index outside the list leaves the current line as it is rather than blanking it.
void InstructionManeger::ShowTutorialInstruction(int index) {
    if (index < 0 || index >= static_cast<int>(tutorial_Instruction.size())) return;
    SetLine(tutorial_Instruction[static_cast<std::size_t>(index)]);
}

Task InstructionManeger::HintLoop() {
    if (kvStore().getInt(keys::OneTimeInstruction, 0) != 1) {
        SetLine("Go to Grow Room to grow more weed plants");
        showBar();
        co_await WaitForSeconds{15.0f};
        // Written once the 15 s have passed, so an interrupted first showing is repeated at the
        // next start.
        kvStore().setInt(keys::OneTimeInstruction, 1);
    }
    co_await WaitForSeconds{5.0f};
    for (;;) {
        Evaluate();
        co_await WaitForSeconds{5.0f};
        // No wait separates this from the next Evaluate, so the bar and the list are reset and
        // rebuilt in one go.
        hideBar();
        avaliableInstruction.clear();
    }
}

// Expects an empty avaliableInstruction, which HintLoop provides; a second call without clearing
// would list the same hints twice and raise their odds in the draw.
void InstructionManeger::Evaluate() {
    // Instructions may hold fewer texts than there are hint numbers; a missing one reads as an
    // empty string.
    auto text = [this](int hint) {
        return hint < static_cast<int>(Instructions.size())
                   ? Instructions[static_cast<std::size_t>(hint)]
                   : std::string();
    };
    hideBar();
    if (isCustomersWating()) {
        showBar();
        SetLine(text(2));
        avaliableInstruction.push_back(2);
    }
    if (anyPLantOutOffWater()) {
        showBar();
        SetLine(text(4));
        avaliableInstruction.push_back(4);
    }
    if (isPlantGrow()) avaliableInstruction.push_back(3);
    const std::string missing = isPlayerHaveShortageWeed();
    if (!missing.empty()) {
        showBar();
        // Growing the list first makes index 1 valid even when no texts were configured. A list
        // that already has two or more entries keeps its size.
        if (Instructions.size() < 2) Instructions.resize(2);
        Instructions[1] = "You don't have any " + missing + ".";
        avaliableInstruction.push_back(1);
    }
    if (!isPlayerHaveEnoughWeed()) {
        showBar();
        SetLine(text(0));
        avaliableInstruction.push_back(0);
    }
    if (!avaliableInstruction.empty()) {
        // The draw is over positions in the list, not hint numbers: if the list is 4, 3, 0,
        // position 1 selects hint 3. It replaces whatever line the checks above set.
        const int pick = gameRandom().range(0, static_cast<int>(avaliableInstruction.size()));
        SetLine(text(avaliableInstruction[static_cast<std::size_t>(pick)]));
    }
    // Must follow the checks, because they may have shown the bar; serving a customer takes
    // precedence over all hints.
    if (isCustomerserving) hideBar();
}

bool InstructionManeger::isCustomersWating() const {
    GameManager1* gm = GameManager1::Instance();
    // With no game manager a null parent is passed on, leaving the answer to customerWaitingIn.
    return shop::customerWaitingIn(gm ? gm->customersParent.get() : nullptr);
}

bool InstructionManeger::anyPLantOutOffWater() const {
    return anyPlantOutOfWater();
}

bool InstructionManeger::isPlantGrow() const {
    return anyPlantRipe();
}

// Missing means a stock below 1. Names are joined in strain order with a comma after each one, and
// Evaluate takes an empty string as no shortage. Strains beyond the end of strainNames are left
// out, so a new strain needs a name there to be reported.
std::string InstructionManeger::isPlayerHaveShortageWeed() const {
    GameManager1* gm = GameManager1::Instance();
    if (!gm) return {};
    std::string out;
    const int n = unlockedStrains(*gm);
    for (int i = 0; i < n && i < static_cast<int>(strainNames.size()); ++i)
        if (gm->BMItems1[static_cast<std::size_t>(i)].GetMyPrefData() < 1)
            out += strainNames[static_cast<std::size_t>(i)] + ",";
    return out;
}

// One failing strain settles the answer. A tree in the game makes up for low stock: 3 grams and
// one tree is enough, 3 grams and no tree is not. With no manager, or no unlocked strains, the
// result is true and the hint stays away.
bool InstructionManeger::isPlayerHaveEnoughWeed() const {
    GameManager1* gm = GameManager1::Instance();
    if (!gm) return true;
    const int n = unlockedStrains(*gm);
    for (int i = 0; i < n; ++i) {
        const LoadedItems& strain = gm->BMItems1[static_cast<std::size_t>(i)];
        if (strain.GetMyPrefData() <= kEnoughGrams && strain.TotalTreeInGame <= 0) return false;
    }
    return true;
}

// Returns at once; the 4 s wait runs in the started task.
void InstructionManeger::HideInstructions() {
    startTask(HideInstructionsTask());
}

// The flag goes up before the wait to block showBar meanwhile. When it drops, the bar stays hidden
// until something calls showBar again.
Task InstructionManeger::HideInstructionsTask() {
    isHiding = true;
    hideBar();
    co_await WaitForSeconds{4.0f};
    isHiding = false;
}

// Hides the hint visuals first, then shows the counter bar; RestoreInstructionBeforeAd undoes
// both.
void InstructionManeger::showIntruptiveadInstruction() {
    WhenIntruptiveAdInstruction(false);
    if (GameObject* c = CounterBar.get()) c->setActive(true);
}

void InstructionManeger::RestoreInstructionBeforeAd() {
    if (GameObject* c = CounterBar.get()) c->setActive(false);
    WhenIntruptiveAdInstruction(true);
}

// active refers to the normal hint, so the ad bar gets the opposite value. Only the components are
// switched, which lets the hint loop go on toggling the bar object without the hint showing
// through. The child lookup relies on the text being child 0.
void InstructionManeger::WhenIntruptiveAdInstruction(bool active) {
    if (GameObject* bar = InstructionBar.get()) {
        if (Image* image = bar->getComponent<Image>()) image->setEnabled(active);
        if (Transform* first = bar->transform().child(0))
            if (Text* t = first->gameObject().getComponent<Text>()) t->setEnabled(active);
    }
    if (GameObject* ad = IntruptiveInstructionBar.get()) ad->setActive(!active);
}

// Binds each name string to a member; the strings are separate from the identifiers and do not
// follow a rename.
void InstructionManeger::describe(Fields<InstructionManeger>& f) {
    f.field("Instructions", &InstructionManeger::Instructions)
        .field("tutorial_Instruction", &InstructionManeger::tutorial_Instruction)
        .field("InstructionBar", &InstructionManeger::InstructionBar)
        .field("IntruptiveInstructionBar", &InstructionManeger::IntruptiveInstructionBar)
        .field("CounterBar", &InstructionManeger::CounterBar)
        .field("instructionTextField", &InstructionManeger::instructionTextField)
        .field("CounterText", &InstructionManeger::CounterText)
        .field("Adtimer", &InstructionManeger::Adtimer)
        .field("isgoingto_tutorial", &InstructionManeger::isgoingto_tutorial)
        .field("isCustomerserving", &InstructionManeger::isCustomerserving)
        .field("isHiding", &InstructionManeger::isHiding)
        .field("strainNames", &InstructionManeger::strainNames)
        .op("HideInstructions", &InstructionManeger::HideInstructions)
        .op("showIntruptiveadInstruction", &InstructionManeger::showIntruptiveadInstruction)
        .op("RestoreInstructionBeforeAd", &InstructionManeger::RestoreInstructionBeforeAd)
        .op("WhenIntruptiveAdInstruction", &InstructionManeger::WhenIntruptiveAdInstruction);
}

}  // namespace canopy
