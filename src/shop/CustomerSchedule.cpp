// The customer schedule: batches split over three kinds, one generation attempt per run at random
// waits, and a new batch once the last one is used up and the shop is empty.
#include <algorithm>
#include <string>

#include "core/FloorFlags.h"
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "core/LevelProgress.h"
#include "core/StaticVariables.h"
#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/world_label.h"
#include "platform/scene_file.h"
#include "shop/Customer.h"
#include "shop/CustomerFlow.h"
#include "shop/ShopFloor.h"
#include "shop/ShopRules.h"
#include "shop/ShopState.h"

namespace canopy {

namespace {

// The index is the one stored in RemainingCustomers and passed to SpawnCustomer: 0, 1 and anything
// else have to mean the same kind in both places.
customerType typeOfKind(int kindIndex) {
    switch (kindIndex) {
        case 0:
            return customerType::RC;
        case 1:
            return customerType::CC;
        default:
            return customerType::PC;
    }
}

// Removes every record whose count is below 1, walking from the last to the first.
void dropUsedUp(std::vector<RemainingCustomers>& list) {
    // Going backwards keeps the indexes still to be visited valid after an erase, and the signed
    // index lets an empty list start at -1 and skip the loop.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (list[static_cast<std::size_t>(i)].customerToGenerate < 1) list.erase(list.begin() + i);
}

// Next name of a gender's list; the stored counter goes round (also after the list was
// shortened, which would otherwise leave it past the end).
std::string nextName(const std::vector<std::string>& names, std::string_view key,
                     int& counterCopy) {
    if (names.empty()) return {};
    const int size = static_cast<int>(names.size());
    int i = kvStore().getInt(key, 0);
    // Adding size before the second modulo also brings negative values into range: with 5 names, a
    // stored 7 gives 2 and a stored -1 gives 4.
    if (i < 0 || i >= size) i = ((i % size) + size) % size;
    counterCopy = i;
    // The store keeps the position of the next name while counterCopy keeps the one just used.
    // With 5 names, using index 4 stores 0.
    kvStore().setInt(key, i + 1 >= size ? 0 : i + 1);
    return names[static_cast<std::size_t>(i)];
}

}  // namespace

// Sets up one batch and hands over to GenerateCustomers. CustomersBatchEnd starts it again for the
// next batch, so the two form a cycle of tasks. remainingCustomersInfo is not cleared here:
// CustomersCount appends to it, and a repeat relies on the previous batch having emptied it.
Task shop::GenCustomerAI(GameController& gm) {
    // 1
    CustomerFlow& flow = CustomerFlow::of(gm);
    flow.emptySlots.clear();
    gm.activeCustomersInGame.clear();
    flow.ReasonableCustomersCount = flow.CheapCustomersCount = flow.PremiumCustomersCount = 0;
    // 2
    SetCustomerProbability(gm);
    // 3
    UpgradeWaitingSlots(gm);
    FillWaitingList(gm);
    // 4
    co_await StaticVariables::waitFiveSec;
    // 5
    gm.startTask(GenerateCustomers(gm));
}

void shop::SetCustomerProbability(GameController& gm) {
    CustomersCount(gm, 60, 20, 20);
}

// One record per kind goes into the list, with a kind that got no customers dropped at once so
// that the random pick cannot land on it. The last two shares are ignored.
void shop::CustomersCount(GameController& gm, int rcPer, int ccPer, int pcPer, int /*ucPer*/,
                          int /*vcPer*/) {
    const shop::BatchSplit split = shop::splitBatch(gm.TotalCustomers, rcPer, ccPer, pcPer);
    CustomerFlow& flow = CustomerFlow::of(gm);
    flow.ReasonableCustomersCount = split.reasonable;
    flow.CheapCustomersCount = split.cheap;
    flow.PremiumCustomersCount = split.premium;
    flow.remainingCustomersInfo.push_back({0, flow.ReasonableCustomersCount});
    flow.remainingCustomersInfo.push_back({1, flow.CheapCustomersCount});
    flow.remainingCustomersInfo.push_back({2, flow.PremiumCustomersCount});
    dropUsedUp(flow.remainingCustomersInfo);
}

// Gives the range of the pause between two batches, not between two customers; that one comes from
// CustomerGenrationDelay. Without a table the range is {0, 0}.
Vec2 shop::setGapBetweenCustomersGeneration(const GameController& gm) {
    if (gm.customersGenerationWait.empty()) return {0, 0};
    return shop::levelEntry(gm.customersGenerationWait, storedLevel());
}

// Each run makes at most one spawn attempt and starts its successor as a new task. The wait comes
// first, so a retry is also spaced out, and the list, the headcount and the door are read as they
// are after it.
Task shop::GenerateCustomers(GameController& gm) {
    // 1
    if (!gm.CustomerGenrationDelay.empty()) {
        const Vec2 range = shop::levelEntry(gm.CustomerGenrationDelay, storedLevel());
        // Truncation gives whole seconds: a draw of 5.8 waits 5, and a draw below 1 waits 0.
        const float seconds = std::trunc(gameRandom().range(range.x, range.y));
        co_await WaitForSeconds{seconds};
    } else {
        co_await StaticVariables::waitZeroOneSec;
    }
    // 2
    CustomerFlow& flow = CustomerFlow::of(gm);
    if (flow.remainingCustomersInfo.empty()) {
        gm.startTask(CustomersBatchEnd(gm));
        co_return;
    }
    // 3
    if (static_cast<int>(gm.activeCustomersInGame.size()) >= flow.maxAllowedCustomersInSingleTime ||
        !FloorFlags::of(gm).IsShopDoorOpen) {
        // A full shop or a closed door takes nothing from the batch; the same counts are tried
        // again after the next wait.
        gm.startTask(GenerateCustomers(gm));
        co_return;
    }
    // 4: two cheap customers never follow each other while another kind is left.
    const int count = static_cast<int>(flow.remainingCustomersInfo.size());
    int r = gameRandom().range(0, count);
    // The count test keeps the loop finite: when the cheap record is the only one left, every draw
    // would return it again.
    while (flow.remainingCustomersInfo[static_cast<std::size_t>(r)].index ==
               flow._lastCustomerType &&
           flow._lastCustomerType == 1 && count >= 2)
        r = gameRandom().range(0, count);
    // This refers into the vector, so it must not be used after dropUsedUp has erased records; the
    // branch below ends the run right after that call.
    RemainingCustomers& chosen = flow.remainingCustomersInfo[static_cast<std::size_t>(r)];
    // 5
    flow._lastCustomerType = chosen.index;
    // 6
    if (chosen.customerToGenerate < 1) {
        // A record that step 7 brought down to 0 stays listed until it is drawn again. That draw
        // only removes it, so using up a kind costs one extra run without a customer.
        dropUsedUp(flow.remainingCustomersInfo);
        gm.startTask(GenerateCustomers(gm));
        co_return;
    }
    // 7
    flow.customerId += 1;
    // Counted before the spawn, so a template that fails to load still uses up its place and
    // cannot hold the batch open. The id is raised first because SpawnCustomer reads it for the
    // object's name and details.
    chosen.customerToGenerate -= 1;
    const int kind = chosen.index;
    // 8: on level 0 nobody comes before the first harvest, but the count is used up.
    if (LevelProgress::of(gm).totalWeedExtract > 0 || shop::currentLevel() >= 1)
        SpawnCustomer(gm, kind);
    // 9: an empty list goes on to the batch end rather than ending the chain.
    if (flow.remainingCustomersInfo.empty()) {
        gm.startTask(CustomersBatchEnd(gm));
        co_return;
    }
    gm.startTask(GenerateCustomers(gm));
}

Task shop::CustomersBatchEnd(GameController& gm) {
    // The flag works once: it is reset here, so the next batch end takes the random gap again
    // unless something sets it anew.
    if (kvStore().getInt(keys::generalnotification1, 0) == 1) {
        kvStore().setInt(keys::generalnotification1, 0);
        co_await StaticVariables::waitZeroThreeSec;
    } else {
        const Vec2 gap = setGapBetweenCustomersGeneration(gm);
        co_await WaitForSeconds{gameRandom().range(gap.x, gap.y)};
    }
    for (;;) {
        // Null handles would otherwise keep the list from becoming empty, and the next batch would
        // not start.
        std::erase_if(gm.activeCustomersInGame, [](const Ref<GameObject>& c) { return !c; });
        if (gm.activeCustomersInGame.empty()) {
            // GenCustomerAI clears the slots and the active list, so starting it with customers
            // still inside would drop them from the headcount.
            gm.startTask(GenCustomerAI(gm));
            co_return;
        }
        co_await StaticVariables::waitFiveSec;
    }
}

// Creates one customer from the next template of its kind and returns null on failure. The
// template counter moves on only after success, so a template that failed is tried again at the
// next spawn of that kind.
Customer* shop::SpawnCustomer(GameController& gm, int kindIndex) {
    CustomerFlow& flow = CustomerFlow::of(gm);
    std::vector<std::string>* names = nullptr;
    int* counter = nullptr;
    switch (kindIndex) {
        case 0:
            names = &gm.reasonableCustomers, counter = &flow.rcChCounter;
            break;
        case 1:
            names = &gm.cheapCustomers, counter = &flow.ccChCounter;
            break;
        default:
            names = &gm.premiumCustomers, counter = &flow.pcChCounter;
            break;
    }
    if (names->empty()) {
        log::error("no customer templates for a customer kind");
        return nullptr;
    }
    if (*counter < 0 || *counter >= static_cast<int>(names->size())) *counter = 0;
    const std::string templateName = "_Customer/" + (*names)[static_cast<std::size_t>(*counter)];
    SceneFiles* files = sceneFiles();
    GameObject* object =
        files ? files->instantiate(templateName, gm.customersParent.get()) : nullptr;
    Customer* cust = object ? object->getComponent<Customer>() : nullptr;
    if (!cust) {
        // An instantiated object without a Customer component is destroyed, so nothing that the
        // schedule does not track stays in the scene.
        log::error(log::line("customer template cannot be loaded: ", templateName));
        if (object) gm.engine().destroy(*object);
        return nullptr;
    }
    // Has to come before setCustomerWaitTime, which counts this customer when it chooses its
    // table.
    gm.activeCustomersInGame.push_back(Ref<GameObject>(object));
    // One name per customer, so each can be told apart in the scene tree.
    object->setName("Customer_" + std::to_string(flow.customerId));
    cust->customerCurrentType = typeOfKind(kindIndex);
    *counter = *counter + 1 >= static_cast<int>(names->size()) ? 0 : *counter + 1;
    if (GameObject* start = gm.custStartPos.get()) {
        object->transform().setPosition(start->transform().position());
        object->transform().setEulerAngles(start->transform().eulerAngles());
    }
    setCustomerWaitTime(gm, *cust);
    cust->customerDetail.customerId = flow.customerId;
    if (cust->gender == Gender::Female)
        cust->customerDetail.customerName =
            nextName(gm.FeMaleCustomerName, keys::namesCounterFemale, flow.namesCounterFemale);
    else
        cust->customerDetail.customerName =
            nextName(gm.MaleCustomerName, keys::namesCounterMale, flow.namesCounterMale);
    if (auto* label = object->getComponent<WorldLabel>())
        label->text = cust->customerDetail.customerName;
    return cust;
}

// A customer alone in the shop gets its patience from minWaitforCustomers; if another is already
// there, the size is 2 or more and maxWaitforCustomers is used. An empty table leaves the wait
// time as it was.
void shop::setCustomerWaitTime(GameController& gm, Customer& cust) {
    const std::vector<int>& table =
        gm.activeCustomersInGame.size() == 1 ? gm.minWaitforCustomers : gm.maxWaitforCustomers;
    if (table.empty()) return;
    const float seconds =
        static_cast<float>(shop::levelEntry(table, shop::patienceIndex(shop::currentLevel())));
    cust.customerDetail.waitTime = seconds;
    cust.setWaitTime(seconds);
}

// Only takes the customer off the list, along with any null handles; the object itself is not
// destroyed here. Calling it for a customer not on the list does no harm.
void shop::RemoveActiveCustomer(GameController& gm, GameObject& customer) {
    std::erase_if(gm.activeCustomersInGame,
                  [&](const Ref<GameObject>& c) { return !c || c.get() == &customer; });
}

}  // namespace canopy
