#pragma once
// A customer in the shop: walks from the spawn point to a waiting slot (or wanders until one is
// free), places its order on arrival, shows the order bubble and counts its patience down once a
// second, and leaves the shop list when it reaches the exit.
#include <string>
#include <vector>

#include "core/SharedTypes.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/task.h"

namespace canopy {

class Image;
class AudioSource;
class Animator;
class NavMeshAgent;
class CustomerInteraction;

class Customer : public Component {
  public:
    // Arrival at a destination: no pending path and less than this left to walk.
    static constexpr float kArrivalDistance = 0.5f;

    struct customerProp {
        std::string customerName;
        int customerId = 0;
        int waitingSlotNum = -1;
        int orderID = 0;
        int orderAmount = 0;
        float pricePerGram = 0;
        std::string orderName;
        float walkTime = 0;
        float waitTime = 0;
        Ref<Image> waitTimebar;
        float customerOfferPrice = 0;
        std::string OrderImage;
        float custPercentage = 0;
        bool lookToShelf = false;
        static void describe(Fields<customerProp>& f);
    };

    customerProp customerDetail;
    customerState customerCurrentState = customerState::walkIn;
    customerType customerCurrentType = customerType::RC;
    PurchaseType currentPurchaseType = PurchaseType::Weed;
    Gender gender = Gender::Male;
    float _waitTime = 0;
    float _walkTime = 0;
    int waitingSlotNumber = -1;
    bool _isRandomWalk = false;
    std::vector<Ref<GameObject>> walkingPoint;
    Ref<AudioSource> WalkingSound;
    Ref<Animator> anim;
    Ref<NavMeshAgent> agent;
    // The order bubble canvas (child 0 the bubble, child 1 the patience bar's holder).
    Ref<GameObject> bubbleCanvas;
    // The highlight effect shown while the tutorial waits for the player to serve.
    Ref<GameObject> highlight;
    bool alreadyStart = false;
    bool once1 = false;
    bool toggleWalk = false;

    float WaitTime() const { return _waitTime; }
    void setWaitTime(float seconds) { _waitTime = seconds; }

    void MakeDecision(bool makeDecision);
    void setCounterDestination(int slotNumber);
    void GotoNextPoint();
    void fillWalkingPointsInList();
    void lookTowardsShelf();
    Task WaittimeCheck();
    // Starts the patience task afresh (from the remaining patience), stopping a running one.
    void RestartPatience();
    void StopPatience();
    bool patienceStarted() const { return patienceStarted_; }
    bool patienceRunning() const { return patienceTask_.running(); }
    void ChangeCustomerIdleState();
    void ToggleWalkAudio();
    // In front of the counter (an even slot index), where it can be served.
    bool atFrontSlot() const {
        return customerDetail.waitingSlotNum >= 0 && customerDetail.waitingSlotNum % 2 == 0;
    }
    // Shows or hides the order bubble (child 0 of the bubble canvas).
    void ShowBubble(bool show);
    void ShowPatienceBar(bool show);
    // The agent reached its destination.
    bool arrived() const;

    static void describe(Fields<Customer>& f);

  protected:
    void start() override;
    void update() override;

  private:
    void onArrivalAtSlot();
    void placeOrder();
    void updateFootsteps();
    Image* orderPicture() const;

    TaskHandle patienceTask_;
    bool patienceStarted_ = false;
    bool patienceBarLooked_ = false;
};

}  // namespace canopy
