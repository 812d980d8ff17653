// The market's side of advertising: items in stock and the owned counts on its cards after a
// free item.
#include "market/AdGrants.h"

#include <string>

#include "ads/AdsHost.h"
#include "core/StoredKeys.h"
#include "market/NutrientCard.h"
#include "market/PotCard.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/ui/text.h"

namespace canopy::market {

namespace {

// Adds one to a stored count and returns the new value.
int addOne(const std::string& key) {
    const int now = kvStore().getInt(key, 0) + 1;
    kvStore().setInt(key, now);
    return now;
}

void showOwnedPots(int type, int owned) {
    for (PotCard* card : Engine::current().findObjectsOfType<PotCard>(true))
        if (card->PotID == type)
            if (Text* t = card->AmountOwnText.get()) t->text = std::to_string(owned);
}

void showOwnedNutrients(int kind, int owned) {
    for (NutrientCard* card : Engine::current().findObjectsOfType<NutrientCard>(true))
        if (card->NiutrientsID == kind)
            if (Text* t = card->AmountOwnText.get()) t->text = std::to_string(owned);
}

}  // namespace

int addPot(int type) {
    return addOne(keyWithNumber(keys::TotalPotPrefix, type));
}

void addNutrientShown(int kind) {
    showOwnedNutrients(kind, addOne(keyWithNumber(keys::TotalNiutrientsPrefix, kind)));
}

void installAdGrants(Engine& engine) {
    adshost::answersOf(engine).grant(RewardGrant::PotStore) = [](int type, int) {
        showOwnedPots(type, addPot(type));
    };
}

}  // namespace canopy::market
