#pragma once
// The arithmetic of the shop floor, apart from the scene: table look-ups by level, the batch split
// and the price formulas. Kept free of scene objects so each rule can be checked on its own.
#include <cmath>
#include <vector>

#include "core/ShopRecords.h"

namespace canopy::shop {

// Entry `index` of a per-level table, or its last entry when the index runs past the end (and
// the first when it is negative). The table must not be empty.
template <class T>
const T& levelEntry(const std::vector<T>& table, int index) {
    if (index < 0) index = 0;
    if (index >= static_cast<int>(table.size())) index = static_cast<int>(table.size()) - 1;
    return table[static_cast<std::size_t>(index)];
}

// The patience tables count levels in rounds of five.
inline int patienceIndex(int level) {
    return level < 5 ? level : level - 5;
}

// The capacity table follows the level up to level 3, then stays on its last entry.
inline int capacityIndex(int level, int tableSize) {
    if (tableSize <= 0) return 0;
    if (level < 4) return level < tableSize ? level : tableSize - 1;
    return tableSize - 1;
}

struct BatchSplit {
    int reasonable = 0, cheap = 0, premium = 0;
};

// Splits `total` customers by the three percentages in single precision; what truncation leaves
// over goes to the reasonable kind.
inline BatchSplit splitBatch(int total, int rcPer, int ccPer, int pcPer) {
    const float f = static_cast<float>(total) / 100.0f;
    BatchSplit s;
    s.reasonable = static_cast<int>(f * static_cast<float>(rcPer));
    s.cheap = static_cast<int>(f * static_cast<float>(ccPer));
    s.premium = static_cast<int>(f * static_cast<float>(pcPer));
    if (s.reasonable + s.cheap + s.premium != total) s.reasonable = total - s.cheap - s.premium;
    return s;
}

struct Offer {
    float price = 0;
    float percentage = 0;
};

// Weed: F reduced by r percent.
inline Offer weedOffer(float fairValue, float r) {
    Offer o;
    o.price = fairValue + (r / -100.0f) * fairValue;
    o.percentage = o.price / fairValue * 100.0f - 100.0f;
    return o;
}

// Joint: B = 2 x the whole fair price + 10, raised by r percent and floored.
inline Offer jointOffer(float fairPrice, float r) {
    const float base = 2.0f * std::trunc(fairPrice) + 10.0f;
    Offer o;
    o.price = std::floor(r / 100.0f * base + base);
    o.percentage = std::floor(r);
    return o;
}

// Accessory: the draw rounded up to whole percent.
inline Offer accessoryOffer(int price, float draw) {
    const float r = std::ceil(draw);
    Offer o;
    o.price = std::floor(r * static_cast<float>(price) / 100.0f) + static_cast<float>(price);
    o.percentage = r;
    return o;
}

// Haggling: the offer rises by p percent; its distance is measured from the order's fair value.
inline Offer haggledOffer(float offer, int p, float fairValue) {
    Offer o;
    o.price = offer + static_cast<float>(p) / 100.0f * offer;
    o.percentage = o.price / fairValue * 100.0f - 100.0f;
    return o;
}

// The cash a sale pays: the offer truncated toward zero.
inline int salePayment(float offer) {
    return static_cast<int>(offer);
}

}  // namespace canopy::shop
