/*
 * Runs one shop customer as a state machine: update() watches for arrival and, by
 * customerCurrentState, settles the customer at its slot, removes it at the exit or sends it to
 * the next wander point. start() asks for a slot at once; without one the customer wanders and
 * asks again when _walkTime is used up. Arrival at a slot places the order and starts the patience
 * task, which ends in CustomerInteraction::WaitRejection. The slot is recorded both in the
 * customer and in the scene's CustomerFlow, and the two must change together.
 */
#include "shop/Customer.h"

#include "core/GameController.h"
#include "core/ReferenceManager.h"
#include "core/StaticVariables.h"
#include "platform/random.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/animator.h"
#include "platform/world/audio_source.h"
#include "platform/world/nav_mesh_agent.h"
#include "shop/CustomerFlow.h"
#include "shop/CustomerInteraction.h"
#include "shop/ShopFloor.h"
#include "shop/ShopState.h"

namespace canopy {

void Customer::customerProp::describe(Fields<customerProp>& f) {
    f.field("customerName", &customerProp::customerName)
        .field("customerId", &customerProp::customerId)
        .field("waitingSlotNum", &customerProp::waitingSlotNum)
        .field("orderID", &customerProp::orderID)
        .field("orderAmount", &customerProp::orderAmount)
        .field("pricePerGram", &customerProp::pricePerGram)
        .field("orderName", &customerProp::orderName)
        .field("walkTime", &customerProp::walkTime)
        .field("waitTime", &customerProp::waitTime)
        .field("waitTimebar", &customerProp::waitTimebar)
        .field("customerOfferPrice", &customerProp::customerOfferPrice)
        .field("OrderImage", &customerProp::OrderImage)
        .field("custPercentage", &customerProp::custPercentage)
        .field("lookToShelf", &customerProp::lookToShelf);
}

// Runtime state such as _waitTime, walkingPoint and the patience flags is left out of the
// described fields.
void Customer::describe(Fields<Customer>& f) {
    f.field("customerDetail", &Customer::customerDetail)
        .field("customerCurrentState", &Customer::customerCurrentState)
        .field("customerCurrentType", &Customer::customerCurrentType)
        .field("currentPurchaseType", &Customer::currentPurchaseType)
        .field("gender", &Customer::gender)
        .field("WalkingSound", &Customer::WalkingSound)
        .field("anim", &Customer::anim)
        .field("agent", &Customer::agent)
        .field("bubbleCanvas", &Customer::bubbleCanvas)
        .field("highlight", &Customer::highlight)
        .op("ToggleWalkAudio", &Customer::ToggleWalkAudio)
        .op("ChangeCustomerIdleState", &Customer::ChangeCustomerIdleState)
        .op("GotoNextPoint", &Customer::GotoNextPoint);
}

// The agent is looked up before MakeDecision because that call already sends the customer walking.
// Slot number and offer price are reset here, whatever they held before.
void Customer::start() {
    customerDetail.customerOfferPrice = 0;
    customerDetail.waitingSlotNum = -1;
    if (!anim) anim = Ref<Animator>(gameObject().getComponentInChildren<Animator>(true));
    _walkTime = customerDetail.walkTime;
    if (!agent) agent = Ref<NavMeshAgent>(gameObject().getComponent<NavMeshAgent>());
    MakeDecision(false);
    alreadyStart = true;
    if (!WalkingSound) WalkingSound = Ref<AudioSource>(gameObject().getComponent<AudioSource>());
}

// Claims a waiting slot or starts wandering; the argument is ignored. Without a game controller
// the slot is -1, so gm is known to be non-null past the early return.
void Customer::MakeDecision(bool /*makeDecision*/) {
    GameController* gm = GameController::Instance();
    const int slot = gm ? shop::checkForWaitingSlot(*gm) : -1;
    waitingSlotNumber = slot;
    if (slot == -1) {
        customerCurrentState = customerState::randomWalk;
        _isRandomWalk = true;
        if (NavMeshAgent* a = agent.get()) a->autoBraking = false;
        GotoNextPoint();
        return;
    }
    // The slot is used as an index without a range check, so checkForWaitingSlot must give -1 or a
    // valid index. The slot counts as occupied from the start of the walk, not from arrival.
    WaitingSlotData& data = shop::CustomerFlow::of(*gm).emptySlots[static_cast<std::size_t>(slot)];
    data.occupied = true;
    data.customerId = customerDetail.customerId;
    customerDetail.waitingSlotNum = slot;
    _isRandomWalk = false;
    setCounterDestination(slot);
    customerCurrentState = customerState::walkIn;
    if (NavMeshAgent* a = agent.get()) a->autoBraking = true;
}

// Also used by MoveNextSlot for a customer already standing in the queue. Its agent was disabled
// on arrival, so it is enabled before it gets a destination. A slot out of range, such as -1,
// leaves the agent as it is.
void Customer::setCounterDestination(int slotNumber) {
    GameController* gm = GameController::Instance();
    NavMeshAgent* a = agent.get();
    if (!gm || !a) return;
    const std::vector<WaitingSlotData>& slots = shop::CustomerFlow::of(*gm).emptySlots;
    if (slotNumber < 0 || slotNumber >= static_cast<int>(slots.size())) return;
    a->setEnabled(true);
    if (GameObject* place = slots[static_cast<std::size_t>(slotNumber)].Slot.get())
        a->SetDestination(place->transform().position());
}

void Customer::fillWalkingPointsInList() {
    walkingPoint.clear();
    GameController* gm = GameController::Instance();
    GameObject* parent = gm ? gm->aiWalkingSlotsParent.get() : nullptr;
    if (!parent) return;
    for (auto& child : parent->children()) walkingPoint.emplace_back(child.get());
}

// Draws points without putting them back: with three points the index comes from 0 to 2, then 0 to
// 1, then 0, and the next call refills the list. range() must therefore exclude its upper bound. A
// drawn point is used up even if its object is gone or there is no agent.
void Customer::GotoNextPoint() {
    if (walkingPoint.empty()) fillWalkingPointsInList();
    if (walkingPoint.empty()) return;
    const int i = gameRandom().range(0, static_cast<int>(walkingPoint.size()));
    GameObject* point = walkingPoint[static_cast<std::size_t>(i)].get();
    walkingPoint.erase(walkingPoint.begin() + i);
    NavMeshAgent* a = agent.get();
    if (!point || !a) return;
    if (!a->enabled()) a->setEnabled(true);
    a->SetDestination(point->transform().position());
}

// Turns the customer once: lookToShelf stays set, so the call on a second arrival, after moving
// up, changes nothing.
void Customer::lookTowardsShelf() {
    if (customerDetail.lookToShelf) return;
    transform().setLocalEulerAngles({0, -90, 0});
    customerDetail.lookToShelf = true;
}

// A disabled agent has not arrived, which keeps a standing customer from arriving again. The
// pending path is tested before the distance, since right after SetDestination the distance does
// not yet belong to the new path.
bool Customer::arrived() const {
    const NavMeshAgent* a = agent.get();
    return a && a->isActiveAndEnabled() && !a->pathPending() &&
           a->remainingDistanceBelow(kArrivalDistance);
}

void Customer::update() {
    switch (customerCurrentState) {
        case customerState::walkIn:
            if (arrived()) onArrivalAtSlot();
            break;
        case customerState::walkOut: {
            NavMeshAgent* a = agent.get();
            // leaveShop normally enables the agent and sends it to the exit; this does the same
            // for a customer that is in walkOut with its agent still off.
            if (a && !a->enabled()) {
                a->setEnabled(true);
                if (GameController* gm = GameController::Instance())
                    if (GameObject* exit = gm->custEndPos.get())
                        a->SetDestination(exit->transform().position());
            }
            if (!once1 && highlight && highlight->activeSelf()) {
                highlight->setActive(false);
                once1 = true;
            }
            if (arrived()) {
                // Off the shop list first; the object itself goes at the end of the frame, and
                // every handle to it then reads as empty.
                if (GameController* gm = GameController::Instance())
                    shop::RemoveActiveCustomer(*gm, gameObject());
                StopPatience();
                engine().destroy(gameObject());
                // Returns instead of breaking, so updateFootsteps does not run for a customer that
                // is being destroyed.
                return;
            }
            break;
        }
        case customerState::randomWalk:
            if (Animator* an = anim.get()) an->SetBool("IdleState", false);
            if (arrived()) GotoNextPoint();
            if (_walkTime > 0) {
                _walkTime -= engine().clock().deltaTime();
            } else {
                // If a slot is free this sets walkIn, and the next frame leaves the wandering
                // branch.
                MakeDecision(false);
            }
            break;
        // Nothing to poll while the customer stands: the patience task and CustomerInteraction
        // move it on from here.
        case customerState::orderWait:
        case customerState::OrderFinished:
        case customerState::orderServing:
            break;
    }
    updateFootsteps();
}

// Runs once per walk to a slot, so twice for a customer that first queued behind the counter.
// Serving and the bubble are switched on at a front slot; a customer in an odd slot gets them on
// its second arrival.
void Customer::onArrivalAtSlot() {
    // 1
    if (atFrontSlot())
        if (CustomerInteraction* ci = gameObject().getComponent<CustomerInteraction>())
            ci->setEnabled(true);
    // 2
    if (NavMeshAgent* a = agent.get()) a->setEnabled(false);
    if (Animator* an = anim.get()) an->SetBool("IdleState", true);
    if (!tutorialComplete() && highlight) highlight->setActive(true);
    lookTowardsShelf();
    // Leaving walkIn is what stops update() from handling the same arrival again next frame.
    customerCurrentState = customerState::orderWait;
    // 3
    if (inTutorial()) {
        if (ReferenceManager* refs = ReferenceManager::Instance())
            if (Button* b = refs->ShopBtn.get()) b->interactable = false;
        showInstruction(9);
        shop::logEvent("Tutorial_Customer_Arrived");
    }
    // 4: every arrival orders, a moved-up customer too.
    if (bubbleCanvas) {
        // The order comes first because placeOrder also finds the bar image that the patience task
        // shows and fills. A customer without a bubble canvas neither orders nor loses patience
        // here.
        placeOrder();
        RestartPatience();
    }
    // 5
    if (atFrontSlot()) ShowBubble(true);
}

void Customer::placeOrder() {
    GameController* gm = GameController::Instance();
    if (!gm) return;
    const std::string picture = shop::MakeOrder(*gm, *this);
    if (Image* image = orderPicture()) {
        image->sprite = picture;
        // Must follow the sprite change, as the size is taken from the picture just set.
        image->setNativeSize();
    }
    // The bar is searched for once, even if that finds nothing. A bar already assigned is kept;
    // otherwise it is child 0 of the canvas's child 1.
    if (!patienceBarLooked_) {
        patienceBarLooked_ = true;
        if (!customerDetail.waitTimebar)
            if (GameObject* holder = bubbleCanvas ? bubbleCanvas->child(1) : nullptr)
                if (GameObject* bar = holder->child(0))
                    customerDetail.waitTimebar = Ref<Image>(bar->getComponent<Image>());
    }
}

// The picture is found by position, child 1 of the bubble, so reordering those children breaks it.
// A missing step gives null.
Image* Customer::orderPicture() const {
    GameObject* bubble = bubbleCanvas ? bubbleCanvas->child(0) : nullptr;
    GameObject* picture = bubble ? bubble->child(1) : nullptr;
    return picture ? picture->getComponent<Image>() : nullptr;
}

void Customer::ShowBubble(bool show) {
    if (GameObject* bubble = bubbleCanvas ? bubbleCanvas->child(0) : nullptr)
        bubble->setActive(show);
}

// Switches the bar's parent, not just the image. Without a known bar it falls back to child 1 of
// the canvas.
void Customer::ShowPatienceBar(bool show) {
    Image* bar = customerDetail.waitTimebar.get();
    GameObject* holder =
        bar ? bar->gameObject().parent() : (bubbleCanvas ? bubbleCanvas->child(1) : nullptr);
    if (holder) holder->setActive(show);
}

// The old task is stopped first, or two would drain _waitTime at double speed. _waitTime is not
// refilled here.
void Customer::RestartPatience() {
    StopPatience();
    patienceStarted_ = true;
    patienceTask_ = startTask(WaittimeCheck());
}

// patienceStarted_ stays true, so it tells whether patience ever began, not whether it is running.
void Customer::StopPatience() {
    if (patienceTask_.running()) stopTask(patienceTask_);
}

// With waitTime and _waitTime at 30, the bar goes 30/30, 29/30 and so on to 1/30, and the pass
// after the thirtieth wait finds 0 and rejects.
Task Customer::WaittimeCheck() {
    ShowPatienceBar(true);
    int ticks = 0;
    for (;;) {
        if (_waitTime <= 0) {
            ShowPatienceBar(false);
            if (CustomerInteraction* ci = gameObject().getComponent<CustomerInteraction>()) {
                // Listeners go before the rejection, so a tap can no longer start serving this
                // customer.
                ci->CustomerEvent.removeAllListeners();
                ci->WaitRejection();
            }
            co_return;
        }
        // A waitTime of 0 would divide by zero; it shows an empty bar instead.
        if (Image* bar = customerDetail.waitTimebar.get())
            bar->setFillAmount(customerDetail.waitTime > 0 ? _waitTime / customerDetail.waitTime
                                                           : 0);
        // Patience never runs out while the tutorial is on.
        if (!tutorialComplete()) _waitTime = customerDetail.waitTime;
        _waitTime -= 1;
        ticks += 1;
        // The pose steps on ticks 10 and 11, then the count restarts, so two steps follow each
        // other and nine ticks pass without one.
        if (ticks >= 10) ChangeCustomerIdleState();
        if (ticks >= 11) ticks = 0;
        co_await StaticVariables::waitOneSec;
    }
}

// Steps through 0, 0.25 and so on to 2, then back to 0. Quarters are exact in a float, so the
// equality test works as long as the value starts on a quarter no greater than 2.
void Customer::ChangeCustomerIdleState() {
    Animator* an = anim.get();
    if (!an) return;
    const float v = an->GetFloat("IdleStates");
    an->SetFloat("IdleStates", v == 2.0f ? 0.0f : v + 0.25f);
}

// toggleWalk starts false, so the first call enables the source. A disabled source is not
// restarted by updateFootsteps.
void Customer::ToggleWalkAudio() {
    toggleWalk = !toggleWalk;
    if (AudioSource* s = WalkingSound.get()) s->setEnabled(toggleWalk);
}

// Called every frame, so isPlaying is tested first; otherwise the clip would start over each
// frame.
void Customer::updateFootsteps() {
    AudioSource* s = WalkingSound.get();
    if (!s) return;
    const bool walking = customerCurrentState == customerState::walkIn ||
                         customerCurrentState == customerState::randomWalk ||
                         customerCurrentState == customerState::walkOut;
    if (walking) {
        if (!s->isPlaying() && s->isActiveAndEnabled()) s->play();
    } else if (s->isPlaying()) {
        s->stop();
    }
}

// Accepts a null customer or a missing animator and then does nothing, so callers need no check.
void setAnimBool(Customer* c, const char* name, bool value) {
    if (Animator* a = c ? c->anim.get() : nullptr) a->SetBool(name, value);
}

}  // namespace canopy
