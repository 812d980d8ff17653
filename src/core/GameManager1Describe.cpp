// The game controller's fields and operations, by name, for the scene file.
#include "core/GameManager1.h"
#include "platform/ui/text.h"
#include "platform/world/box_collider.h"
#include "platform/world/camera.h"
#include "platform/world/first_person_controller.h"
#include "platform/world/joystick.h"
#include "platform/world/mouse_look.h"

namespace canopy {

// Registration runs in three steps on the same f: the fields, the operations, then the reward
// offers through describeRewards, which is where a new offer belongs. A member left out of these
// lists cannot be reached by name through f. That holds for setShopDoorEnabled,
// setStoreButtonsInteractable, setAudioPaused and logEvent, which remain plain C++ calls.
void GameManager1::describe(Fields<GameManager1>& f) {
    // Each pair ties a text name to a member pointer. The compiler checks the pointer but not the
    // text: renaming a member forces an edit of the right half, while the left half has to keep
    // its spelling for as long as scene files use it. Names such as "CustomerGenrationDelay",
    // "WeedExtrectPlantWise" and "totalRequiredBotle" must therefore not be tidied up here alone.
    // A new field needs both its member and a pair in this chain.
    f.field("cheapCustomerofferRatio", &GameManager1::cheapCustomerofferRatio)
        .field("reasonableCustomersofferRatio", &GameManager1::reasonableCustomersofferRatio)
        .field("premiumCustomersofferRatio", &GameManager1::premiumCustomersofferRatio)
        .field("CustomerGenrationDelay", &GameManager1::CustomerGenrationDelay)
        .field("customersGenerationWait", &GameManager1::customersGenerationWait)
        .field("rotation", &GameManager1::rotation)
        .field("player", &GameManager1::player)
        .field("playerLookPointForCustomer", &GameManager1::playerLookPointForCustomer)
        .field("scissor", &GameManager1::scissor)
        .field("TutorialSteps_", &GameManager1::TutorialSteps_)
        .field("aiWalkingSlotsParent", &GameManager1::aiWalkingSlotsParent)
        .field("custStartPos", &GameManager1::custStartPos)
        .field("customersParent", &GameManager1::customersParent)
        .field("Plants", &GameManager1::Plants)
        .field("AccessoryItems", &GameManager1::AccessoryItems)
        .field("ShelfAnimParent", &GameManager1::ShelfAnimParent)
        .field("ShelfAnims", &GameManager1::ShelfAnims)
        .field("WeedExtrectPlantWise", &GameManager1::WeedExtrectPlantWise)
        .field("BMItems1", &GameManager1::BMItems1)
        .field("SeedMat", &GameManager1::SeedMat)
        .field("shelfs", &GameManager1::shelfs)
        .field("TotalCustomers", &GameManager1::TotalCustomers)
        .field("RP", &GameManager1::RP)
        .field("totalUnlockShelf", &GameManager1::totalUnlockShelf)
        .field("TotalShelfInGame", &GameManager1::TotalShelfInGame)
        .field("maxAllowedCustomersInSingleTimeLevelwise",
               &GameManager1::maxAllowedCustomersInSingleTimeLevelwise)
        .field("totalRequiredBotle", &GameManager1::totalRequiredBotle)
        .field("minWaitforCustomers", &GameManager1::minWaitforCustomers)
        .field("maxWaitforCustomers", &GameManager1::maxWaitforCustomers)
        .field("custEndPos", &GameManager1::custEndPos)
        .field("waitingSlotParent", &GameManager1::waitingSlotParent)
        .field("PathToSaveDataInEditor", &GameManager1::PathToSaveDataInEditor)
        .field("MaleCustomerName", &GameManager1::MaleCustomerName)
        .field("FeMaleCustomerName", &GameManager1::FeMaleCustomerName)
        .field("cheapCustomers", &GameManager1::cheapCustomers)
        .field("reasonableCustomers", &GameManager1::reasonableCustomers)
        .field("premiumCustomers", &GameManager1::premiumCustomers)
        .field("totalTimeForPlant", &GameManager1::totalTimeForPlant)
        .field("BudImages", &GameManager1::BudImages)
        .field("orderQuantity", &GameManager1::orderQuantity)
        .field("BudColors", &GameManager1::BudColors)
        .field("PlayerUiCamera", &GameManager1::PlayerUiCamera)
        .field("joystick", &GameManager1::joystick)
        .field("fps", &GameManager1::fps)
        .field("ml", &GameManager1::ml)
        .field("nutrients", &GameManager1::nutrients)
        .field("ShopDoor", &GameManager1::ShopDoor)
        .field("RollerAnim", &GameManager1::RollerAnim);
    // The method pointer carries the signature, so operations with and without parameters share
    // one chain: ActiveStoreWithPanle takes a panel number, OnclickPickUpButton takes nothing.
    // Changing a parameter list changes what a caller by name has to supply. Some entries only
    // forward to a hook, such as showReviewDialogue to requestReview and AcceptOrder to
    // acceptOrder; they stay registered when that hook is not installed, and calling them then
    // does nothing.
    f.op("Home", &GameManager1::Home)
        .op("LoadSceneAgain", &GameManager1::LoadSceneAgain)
        .op("SetPauseState", &GameManager1::SetPauseState)
        .op("ShowAd", &GameManager1::ShowAd)
        .op("showReviewDialogue", &GameManager1::showReviewDialogue)
        .op("onClickLevelDetail", &GameManager1::onClickLevelDetail)
        .op("ActiveStoreWithPanle", &GameManager1::ActiveStoreWithPanle)
        .op("OnclickPickUpButton", &GameManager1::OnclickPickUpButton)
        .op("SetAccessoriesOff", &GameManager1::SetAccessoriesOff)
        .op("ClearData", &GameManager1::ClearData)
        .op("ActivePlayer1", &GameManager1::ActivePlayer1)
        .op("FpsUnlockDelay", &GameManager1::FpsUnlockDelay)
        .op("OnPlayer", &GameManager1::OnPlayer)
        .op("UpdateCurrency", &GameManager1::UpdateCurrency)
        .op("UpdateGold", &GameManager1::UpdateGold)
        .op("UpdateEnergy", &GameManager1::UpdateEnergy)
        .op("SetRP", &GameManager1::SetRP)
        .op("AcceptOrder", &GameManager1::AcceptOrder)
        .op("BuyAccessory", &GameManager1::BuyAccessory);
    // Hands on the same f, so the reward operations join the names registered above. Without this
    // call none of them could be found by name.
    describeRewards(f);
}

}  // namespace canopy
