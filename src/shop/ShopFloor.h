#pragma once
// The shop floor's part of the game controller: the customer schedule, orders, waiting slots and
// serving, on the state GameController holds for the scene (its fields are what the scene sets).
#include <string>

#include "core/GameController.h"
#include "core/SharedTypes.h"
#include "platform/math.h"
#include "platform/task.h"

namespace canopy {
class Customer;
class GameObject;
}  // namespace canopy

namespace canopy::shop {

// --- Customer schedule (CustomerSchedule.cpp) ---------------------------------------------------
// The batch-start task of the schedule; started at the end of the scene start.
Task GenCustomerAI(GameController& gm);
// One generation attempt, then a fresh run of itself or the batch end: exactly one run of the
// chain is alive at a time.
Task GenerateCustomers(GameController& gm);
// After a used-up batch: the gap, then a wait for an empty shop, then the next batch.
Task CustomersBatchEnd(GameController& gm);
void SetCustomerProbability(GameController& gm);
void CustomersCount(GameController& gm, int rcPer, int ccPer, int pcPer, int ucPer = 0,
                    int vcPer = 0);
void setCustomerWaitTime(GameController& gm, Customer& cust);
Vec2 setGapBetweenCustomersGeneration(const GameController& gm);
// Creates a customer of kind `kindIndex` (0 reasonable, 1 cheap, 2 premium) at the spawn point.
Customer* SpawnCustomer(GameController& gm, int kindIndex);
// The customer left through the exit: off the shop list (the object goes at the frame end).
void RemoveActiveCustomer(GameController& gm, GameObject& customer);

// --- Orders (OrderGeneration.cpp) ---------------------------------------------------------------
// The kind of the next arrival's order, then the order itself; each returns the picture for the
// customer's bubble.
PurchaseType NextOrderKind(GameController& gm);
std::string MakeOrder(GameController& gm, Customer& cust);
std::string GetMyOrder(GameController& gm, Customer& cust);
std::string GetMyJointOrder(GameController& gm, Customer& cust);
std::string GetMySpecialOrder(GameController& gm, Customer& cust);
int orderProbability(GameController& gm);

// --- Waiting slots (WaitingSlots.cpp) -----------------------------------------------------------
void FillWaitingList(GameController& gm);
void UpgradeWaitingSlots(GameController& gm);
int checkForWaitingSlot(GameController& gm);

// --- Serving (ShopServing.cpp): the held accessory, and handing a held item over ----------------
void BuyAccessory(GameController& gm);
void AcceptOrder(GameController& gm);

}  // namespace canopy::shop
