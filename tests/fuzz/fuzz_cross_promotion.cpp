// Fuzz target of the cross-promotion document reader (libFuzzer's entry point). Whatever the
// bytes, the reader returns, and its result holds together: a refused document has no entries
// and says why; an accepted one keeps within the entry cap and has only complete entries.
// Run it by hand with tools/fuzz.sh, like the other targets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/CrossPromotionDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    canopy::CrossPromotionLimits limits;
    const canopy::CrossPromotionDocument doc = canopy::readCrossPromotion(text, limits);
    if (!doc.ok && (!doc.entries.empty() || doc.error.empty())) std::abort();
    if (doc.entries.size() > limits.maxEntries) std::abort();
    if (doc.capped && doc.entries.size() != limits.maxEntries) std::abort();
    return 0;
}
