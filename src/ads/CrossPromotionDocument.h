#pragma once
// Reads the cross-promotion document: a JSON array of objects whose members "id", "name",
// "image_url", "value" and "desc" are all texts. The document comes from outside, so the reader
// streams it without building a tree, refuses anything but an array, malformed JSON and nesting
// deeper than maxDepth, skips entries with a member missing or not a text, and keeps at most
// maxEntries entries (the rest of the document is not read).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdDateFromServer.h"

namespace canopy {

struct CrossPromotionLimits {
    std::size_t maxEntries = 64;
    int maxDepth = 16;
};

struct CrossPromotionDocument {
    bool ok = false;
    std::string error;  // why the document was refused
    std::vector<AdDateFromServer> entries;
    int skipped = 0;      // elements that were not a complete entry
    bool capped = false;  // more entries followed than were kept
};

CrossPromotionDocument readCrossPromotion(std::string_view text,
                                          const CrossPromotionLimits& limits = {});

}  // namespace canopy
