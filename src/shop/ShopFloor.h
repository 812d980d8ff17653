#pragma once
// The shop floor's part of the game controller: the customer schedule, orders, waiting slots and
// serving, on what the scene file sets on GameManager1 and on the shop's own state kept beside it
// (shop/CustomerFlow.h).
#include <string>

#include "core/GameManager1.h"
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
Task GenCustomerAI(GameManager1& gm);
// One generation attempt, then a fresh run of itself or the batch end: exactly one run of the
// chain is alive at a time.
Task GenerateCustomers(GameManager1& gm);
// After a used-up batch: the gap, then a wait for an empty shop, then the next batch.
Task CustomersBatchEnd(GameManager1& gm);
void SetCustomerProbability(GameManager1& gm);
void CustomersCount(GameManager1& gm, int rcPer, int ccPer, int pcPer, int ucPer = 0,
                    int vcPer = 0);
void setCustomerWaitTime(GameManager1& gm, Customer& cust);
Vec2 setGapBetweenCustomersGeneration(const GameManager1& gm);
// Creates a customer of kind `kindIndex` (0 reasonable, 1 cheap, 2 premium) at the spawn point.
Customer* SpawnCustomer(GameManager1& gm, int kindIndex);
// The customer left through the exit: off the shop list (the object goes at the frame end).
void RemoveActiveCustomer(GameManager1& gm, GameObject& customer);

// --- Orders (OrderGeneration.cpp) ---------------------------------------------------------------
// The kind of the next arrival's order, then the order itself; each returns the picture for the
// customer's bubble.
PurchaseType NextOrderKind(GameManager1& gm);
std::string MakeOrder(GameManager1& gm, Customer& cust);
std::string GetMyOrder(GameManager1& gm, Customer& cust);
std::string GetMyJointOrder(GameManager1& gm, Customer& cust);
std::string GetMySpecialOrder(GameManager1& gm, Customer& cust);
int orderProbability(GameManager1& gm);

// --- Waiting slots (WaitingSlots.cpp) -----------------------------------------------------------
void FillWaitingList(GameManager1& gm);
void UpgradeWaitingSlots(GameManager1& gm);
int checkForWaitingSlot(GameManager1& gm);

// --- Serving (ShopServing.cpp): the held accessory, and handing a held item over ----------------
void BuyAccessory(GameManager1& gm);
void AcceptOrder(GameManager1& gm);

}  // namespace canopy::shop
