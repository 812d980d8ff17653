/*
 * Groups references to scene objects into records, so that code holding one can reach a whole
 * panel at once. The records are plain data apart from LevelPanelDetail, which can also refresh
 * and switch its panel. Each has a static describe that publishes its members by name for the
 * scene data to fill. Until that has happened the references are empty, so users test get() before
 * following one.
 */
#pragma once
// Plain records the HUD controller holds: the offer panels, the interaction items, the level
// panels. Their fields are set in the gameplay scene file.
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

// Naming the types is enough for the Ref members below; code that touches a text, an image or a
// button through them needs the full headers.
class Text;
class Image;
class Button;

// Member names and types are repeated in describe, so a rename or a change of type has to be made
// in both places.
struct OfferPanel {
    Ref<GameObject> OfferPopUp, OfferCompletedPopup, OfferRejectedPopup;
    Ref<Text> AcceptOrderName, AcceptOrderAmount;
    Ref<Image> AcceptOfferImage;
    Ref<Text> AcceptCustomerOffer;
    Ref<Text> RejectOrderName, RejectOrderAmount;
    Ref<Image> RejectOfferImage;
    Ref<Image> ClockBar;
    Ref<Text> PricePerGram, CustomerName, OrderName, OrderAmount;
    Ref<Image> OfferImage;
    Ref<Button> OfferAcceptButton, OfferRejectButtonButton, OfferNegotiateButton, budRVbutton,
        InAppButton;
    Ref<Text> ProfitText, CustomerOffer, WaitTime;
    Ref<Image> OrderImage;
    Ref<GameObject> outOFsTOCK, tutorialhand;
    Ref<Text> budInRVText;
    Ref<Image> BudIcon;
    static void describe(Fields<OfferPanel>& f);
};

// Holds two sets of result fields, the second marked by a trailing 1, where OfferPanel holds one.
// It is a separate type with no shared base, so a change to one panel does not carry over to the
// other.
struct CigaretteOfferPanel {
    Ref<GameObject> OfferPopUp, OfferCompletedPopup, OfferRejectedPopup;
    Ref<Text> AcceptOrderName, AcceptOrderAmount;
    Ref<Image> AcceptOfferImage;
    Ref<Text> AcceptOrderName1, AcceptOrderAmount1;
    Ref<Image> AcceptOfferImage1;
    Ref<Text> AcceptCustomerOffer;
    Ref<Text> RejectOrderName, RejectOrderAmount;
    Ref<Image> RejectOfferImage;
    Ref<Text> RejectOrderName1, RejectOrderAmount1;
    Ref<Image> RejectOfferImage1;
    Ref<Text> CustomerName, OrderName, BudOrderAmount;
    Ref<Image> BudIcon;
    Ref<Text> BudMarketRate, NextOfferTime, CustomerOffer, ProfitText;
    Ref<GameObject> OutOfStock;
    Ref<Button> Accept, Reject, BudVideobutton;
    Ref<Image> BudVideoIcon;
    Ref<Button> OfferNegotiateButton, Restock;
    Ref<Text> budInRVText;
    static void describe(Fields<CigaretteOfferPanel>& f);
};

struct GamePlayCanvas {
    Ref<GameObject> PickUpButton;
    Ref<Text> PickButtonText;
    // A sprite held by name, not by reference, so get() cannot tell whether it exists.
    std::string DefaultSprite;
    Ref<GameObject> SeadUI, PotUI;
    static void describe(Fields<GamePlayCanvas>& f);
};

// The two images are copies of HUD bars and receive their fill when the method below runs.
struct LevelPanelDetail {
    Ref<GameObject> levelDetail;
    Ref<Image> PlantFiller, CustomerFiller;
    // Opens the panel with the quotas of `level` (the progression sets the bars).
    void ActiveLevelDetailPanel(int level, bool show);
    static void describe(Fields<LevelPanelDetail>& f);
};

struct levelupPopup {
    Ref<GameObject> levelUpPop, LevelUpButton;
    Ref<Text> SeedUnlockText;
    // Both are images despite the first one's name, so a plant's name cannot be assigned here as
    // text.
    Ref<Image> PlantName, UnlockPlant;
    Ref<GameObject> stars, LevelUpText;
    std::string Next;
    static void describe(Fields<levelupPopup>& f);
};

}  // namespace canopy
