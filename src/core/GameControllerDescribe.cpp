// The game controller's fields and operations, by name, for the scene file.
#include "core/GameController.h"
#include "platform/ui/text.h"
#include "platform/world/box_collider.h"
#include "platform/world/camera.h"
#include "platform/world/first_person_controller.h"
#include "platform/world/joystick.h"
#include "platform/world/mouse_look.h"

namespace canopy {

// The quoted strings are the names a scene file uses, while the member pointers are what the
// compiler checks. A member can therefore be renamed freely as long as its string stays; a changed
// string no longer matches files that use the old one, and the compiler gives no hint of it. A new
// member that scenes should set needs an entry here as well as its declaration.
void GameController::describe(Fields<GameController>& f) {
    // Members without an entry, such as activeCustomersInGame, emptySlots and the task handles,
    // begin with their initialisers from the header. Some listed values are only starting points:
    // start() replaces RP with the stored number, and restoring the player's pose replaces
    // rotation when the camera is found. While the tutorial is incomplete, start() also overwrites
    // entry 0 of CustomerGenrationDelay, maxAllowedCustomersInSingleTimeLevelwise and
    // totalRequiredBotle. The length of BMItems1 decides how many harvest records are kept, so
    // adding or reordering strains shifts which record belongs to which strain.
    f.field("cheapCustomerofferRatio", &GameController::cheapCustomerofferRatio)
        .field("reasonableCustomersofferRatio", &GameController::reasonableCustomersofferRatio)
        .field("premiumCustomersofferRatio", &GameController::premiumCustomersofferRatio)
        .field("CustomerGenrationDelay", &GameController::CustomerGenrationDelay)
        .field("customersGenerationWait", &GameController::customersGenerationWait)
        .field("rotation", &GameController::rotation)
        .field("player", &GameController::player)
        .field("playerLookPointForCustomer", &GameController::playerLookPointForCustomer)
        .field("scissor", &GameController::scissor)
        .field("TutorialSteps_", &GameController::TutorialSteps_)
        .field("aiWalkingSlotsParent", &GameController::aiWalkingSlotsParent)
        .field("custStartPos", &GameController::custStartPos)
        .field("customersParent", &GameController::customersParent)
        .field("Plants", &GameController::Plants)
        .field("AccessoryItems", &GameController::AccessoryItems)
        .field("ShelfAnimParent", &GameController::ShelfAnimParent)
        .field("ShelfAnims", &GameController::ShelfAnims)
        .field("WeedExtrectPlantWise", &GameController::WeedExtrectPlantWise)
        .field("BMItems1", &GameController::BMItems1)
        .field("SeedMat", &GameController::SeedMat)
        .field("shelfs", &GameController::shelfs)
        .field("TotalCustomers", &GameController::TotalCustomers)
        .field("RP", &GameController::RP)
        .field("totalUnlockShelf", &GameController::totalUnlockShelf)
        .field("TotalShelfInGame", &GameController::TotalShelfInGame)
        .field("maxAllowedCustomersInSingleTimeLevelwise",
               &GameController::maxAllowedCustomersInSingleTimeLevelwise)
        .field("totalRequiredBotle", &GameController::totalRequiredBotle)
        .field("minWaitforCustomers", &GameController::minWaitforCustomers)
        .field("maxWaitforCustomers", &GameController::maxWaitforCustomers)
        .field("custEndPos", &GameController::custEndPos)
        .field("waitingSlotParent", &GameController::waitingSlotParent)
        .field("PathToSaveDataInEditor", &GameController::PathToSaveDataInEditor)
        .field("MaleCustomerName", &GameController::MaleCustomerName)
        .field("FeMaleCustomerName", &GameController::FeMaleCustomerName)
        .field("cheapCustomers", &GameController::cheapCustomers)
        .field("reasonableCustomers", &GameController::reasonableCustomers)
        .field("premiumCustomers", &GameController::premiumCustomers)
        .field("totalTimeForPlant", &GameController::totalTimeForPlant)
        .field("BudImages", &GameController::BudImages)
        .field("orderQuantity", &GameController::orderQuantity)
        .field("BudColors", &GameController::BudColors)
        .field("PlayerUiCamera", &GameController::PlayerUiCamera)
        .field("joystick", &GameController::joystick)
        .field("fps", &GameController::fps)
        .field("ml", &GameController::ml)
        .field("nutrients", &GameController::nutrients)
        .field("ShopDoor", &GameController::ShopDoor)
        .field("RollerAnim", &GameController::RollerAnim);
    // An operation's string need not equal its method's name: ActiveStoreWithPanle is bound to
    // ActiveStoreWithPanel, and correcting the spelling here alone would cut off scene files that
    // use it. Methods that take an object reference or a callback, such as SetCameraposition and
    // ActivePlayer, are left to C++ callers. UpdateCurrency, UpdateGold, UpdateEnergy and SetRP
    // take a change to add, not a new total.
    f.op("Home", &GameController::Home)
        .op("LoadSceneAgain", &GameController::LoadSceneAgain)
        .op("SetPauseState", &GameController::SetPauseState)
        .op("ShowAd", &GameController::ShowAd)
        .op("showReviewDialogue", &GameController::showReviewDialogue)
        .op("onClickLevelDetail", &GameController::onClickLevelDetail)
        .op("ActiveStoreWithPanle", &GameController::ActiveStoreWithPanel)
        .op("OnclickPickUpButton", &GameController::OnclickPickUpButton)
        .op("SetAccessoriesOff", &GameController::SetAccessoriesOff)
        .op("ClearData", &GameController::ClearData)
        .op("ActivePlayer1", &GameController::ActivePlayer1)
        .op("FpsUnlockDelay", &GameController::FpsUnlockDelay)
        .op("OnPlayer", &GameController::OnPlayer)
        .op("UpdateCurrency", &GameController::UpdateCurrency)
        .op("UpdateGold", &GameController::UpdateGold)
        .op("UpdateEnergy", &GameController::UpdateEnergy)
        .op("SetRP", &GameController::SetRP)
        .op("AcceptOrder", &GameController::AcceptOrder)
        .op("BuyAccessory", &GameController::BuyAccessory);
    // The reward operations are added to the same table from their own file, so a name used there
    // must not be reused above.
    describeRewards(f);
}

}  // namespace canopy
