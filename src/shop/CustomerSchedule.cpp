// The customer schedule: batches split over three kinds, one generation attempt per run at random
// waits, and a new batch once the last one is used up and the shop is empty.
#include <algorithm>
#include <string>

#include "core/GameManager1.h"
#include "core/StaticVariables.h"
#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/world_label.h"
#include "platform/scene_file.h"
#include "progression/levelManeger.h"
#include "shop/Customer.h"
#include "shop/ShopRules.h"
#include "shop/ShopState.h"

namespace canopy {

namespace {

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
    if (i < 0 || i >= size) i = ((i % size) + size) % size;
    counterCopy = i;
    kvStore().setInt(key, i + 1 >= size ? 0 : i + 1);
    return names[static_cast<std::size_t>(i)];
}

}  // namespace

Task GameManager1::GenCustomerAI() {
    // 1
    emptySlots.clear();
    activeCustomersInGame.clear();
    ReasonableCustomersCount = CheapCustomersCount = PremiumCustomersCount = 0;
    // 2
    SetCustomerProbability();
    // 3
    UpgradeWaitingSlots();
    FillWaitingList();
    // 4
    co_await StaticVariables::waitFiveSec;
    // 5
    startTask(GenerateCustomers());
}

void GameManager1::SetCustomerProbability() {
    CustomersCount(60, 20, 20);
}

void GameManager1::CustomersCount(int rcPer, int ccPer, int pcPer, int /*ucPer*/, int /*vcPer*/) {
    const shop::BatchSplit split = shop::splitBatch(TotalCustomers, rcPer, ccPer, pcPer);
    ReasonableCustomersCount = split.reasonable;
    CheapCustomersCount = split.cheap;
    PremiumCustomersCount = split.premium;
    remainingCustomersInfo.push_back({0, ReasonableCustomersCount});
    remainingCustomersInfo.push_back({1, CheapCustomersCount});
    remainingCustomersInfo.push_back({2, PremiumCustomersCount});
    dropUsedUp(remainingCustomersInfo);
}

Vec2 GameManager1::setGapBetweenCustomersGeneration() const {
    if (customersGenerationWait.empty()) return {0, 0};
    return shop::levelEntry(customersGenerationWait, storedLevel());
}

Task GameManager1::GenerateCustomers() {
    // 1
    if (!CustomerGenrationDelay.empty()) {
        const Vec2 range = shop::levelEntry(CustomerGenrationDelay, storedLevel());
        const float seconds = std::trunc(gameRandom().range(range.x, range.y));
        co_await WaitForSeconds{seconds};
    } else {
        co_await StaticVariables::waitZeroOneSec;
    }
    // 2
    if (remainingCustomersInfo.empty()) {
        startTask(CustomersBatchEnd());
        co_return;
    }
    // 3
    if (static_cast<int>(activeCustomersInGame.size()) >= maxAllowedCustomersInSingleTime ||
        !IsShopDoorOpen) {
        startTask(GenerateCustomers());
        co_return;
    }
    // 4: two cheap customers never follow each other while another kind is left.
    const int count = static_cast<int>(remainingCustomersInfo.size());
    int r = gameRandom().range(0, count);
    while (remainingCustomersInfo[static_cast<std::size_t>(r)].index == _lastCustomerType &&
           _lastCustomerType == 1 && count >= 2)
        r = gameRandom().range(0, count);
    RemainingCustomers& chosen = remainingCustomersInfo[static_cast<std::size_t>(r)];
    // 5
    _lastCustomerType = chosen.index;
    // 6
    if (chosen.customerToGenerate < 1) {
        dropUsedUp(remainingCustomersInfo);
        startTask(GenerateCustomers());
        co_return;
    }
    // 7
    customerId += 1;
    chosen.customerToGenerate -= 1;
    const int kind = chosen.index;
    // 8: on level 0 nobody comes before the first harvest, but the count is used up.
    if (totalWeedExtract > 0 || shop::currentLevel() >= 1) SpawnCustomer(kind);
    // 9: an empty list goes on to the batch end rather than ending the chain.
    if (remainingCustomersInfo.empty()) {
        startTask(CustomersBatchEnd());
        co_return;
    }
    startTask(GenerateCustomers());
}

Task GameManager1::CustomersBatchEnd() {
    if (kvStore().getInt(keys::generalnotification1, 0) == 1) {
        kvStore().setInt(keys::generalnotification1, 0);
        co_await StaticVariables::waitZeroThreeSec;
    } else {
        const Vec2 gap = setGapBetweenCustomersGeneration();
        co_await WaitForSeconds{gameRandom().range(gap.x, gap.y)};
    }
    for (;;) {
        std::erase_if(activeCustomersInGame, [](const Ref<GameObject>& c) { return !c; });
        if (activeCustomersInGame.empty()) {
            startTask(GenCustomerAI());
            co_return;
        }
        co_await StaticVariables::waitFiveSec;
    }
}

Customer* GameManager1::SpawnCustomer(int kindIndex) {
    std::vector<std::string>* names = nullptr;
    int* counter = nullptr;
    switch (kindIndex) {
        case 0:
            names = &reasonableCustomers, counter = &rcChCounter;
            break;
        case 1:
            names = &cheapCustomers, counter = &ccChCounter;
            break;
        default:
            names = &premiumCustomers, counter = &pcChCounter;
            break;
    }
    if (names->empty()) {
        log::error("no customer templates for a customer kind");
        return nullptr;
    }
    if (*counter < 0 || *counter >= static_cast<int>(names->size())) *counter = 0;
    const std::string templateName = "_Customer/" + (*names)[static_cast<std::size_t>(*counter)];
    SceneFiles* files = sceneFiles();
    GameObject* object = files ? files->instantiate(templateName, customersParent.get()) : nullptr;
    Customer* cust = object ? object->getComponent<Customer>() : nullptr;
    if (!cust) {
        log::error(log::line("customer template cannot be loaded: ", templateName));
        if (object) engine().destroy(*object);
        return nullptr;
    }
    activeCustomersInGame.push_back(Ref<GameObject>(object));
    // One name per customer, so each can be told apart in the scene tree.
    object->setName("Customer_" + std::to_string(customerId));
    cust->customerCurrentType = typeOfKind(kindIndex);
    *counter = *counter + 1 >= static_cast<int>(names->size()) ? 0 : *counter + 1;
    if (GameObject* start = custStartPos.get()) {
        object->transform().setPosition(start->transform().position());
        object->transform().setEulerAngles(start->transform().eulerAngles());
    }
    setCustomerWaitTime(*cust);
    cust->customerDetail.customerId = customerId;
    if (cust->gender == Gender::Female)
        cust->customerDetail.customerName =
            nextName(FeMaleCustomerName, keys::namesCounterFemale, namesCounterFemale);
    else
        cust->customerDetail.customerName =
            nextName(MaleCustomerName, keys::namesCounterMale, namesCounterMale);
    if (auto* label = object->getComponent<WorldLabel>())
        label->text = cust->customerDetail.customerName;
    return cust;
}

void GameManager1::setCustomerWaitTime(Customer& cust) {
    const std::vector<int>& table =
        activeCustomersInGame.size() == 1 ? minWaitforCustomers : maxWaitforCustomers;
    if (table.empty()) return;
    const float seconds =
        static_cast<float>(shop::levelEntry(table, shop::patienceIndex(shop::currentLevel())));
    cust.customerDetail.waitTime = seconds;
    cust.setWaitTime(seconds);
}

void GameManager1::RemoveActiveCustomer(GameObject& customer) {
    std::erase_if(activeCustomersInGame,
                  [&](const Ref<GameObject>& c) { return !c || c.get() == &customer; });
}

}  // namespace canopy
