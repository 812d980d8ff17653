// Grants of a rewarded ad that act on the grow room: a free nutrient goes to the plant being
// worked on, and a plant that cannot take it leaves the bottle owned.
#include "ads/AdsManager.h"
#include "growroom/grow_fixture.h"

using namespace canopy;
using namespace canopy::test;

namespace {

class NutrientGrant : public GrowRoomTest {};

TEST_F(NutrientGrant, FeedsTheCurrentPlantOrKeepsTheBottleWhenItCannotTakeOne) {
    Room& r = build();
    AdsManager& ads = r.engine.createObject("Ads").addComponent<AdsManager>();
    ShelfPot* pot = r.putPot(0, 0, 0);
    r.sow(*pot, 0);
    r.ui->seedinPot = Ref<GameObject>(&pot->gameObject());

    ads.GiveNutrientOnHUD(2);
    EXPECT_TRUE(pot->nutrientAdded);
    EXPECT_EQ(pot->addedNutrientId, 2);
    EXPECT_EQ(kvStore().getInt("TotalNiutrients2", 0), 0);  // granted, then used

    // The plant is fed already: the second grant is refused and the bottle stays owned.
    ads.GiveNutrientOnHUD(1);
    EXPECT_EQ(pot->addedNutrientId, 2);
    EXPECT_EQ(kvStore().getInt("TotalNiutrients1", 0), 1);

    // No plant at hand (the pot was harvested and is gone): the same.
    r.ui->seedinPot = Ref<GameObject>();
    ads.GiveNutrientOnHUD(3);
    EXPECT_EQ(kvStore().getInt("TotalNiutrients3", 0), 1);
}

}  // namespace
