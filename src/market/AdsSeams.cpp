// The market's side of advertising: the owned counts on its cards after a free item.
#include "ads/AdsSeams.h"

#include <string>

#include "market/NutrientCard.h"
#include "market/PotCard.h"
#include "platform/engine.h"
#include "platform/ui/text.h"

namespace canopy::adseams {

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

}  // namespace canopy::adseams
