// The wrapper files of the file store ({"Items":[...]}) as the game reads them, for every record
// kind it keeps in one: whatever reads as records writes back to a text that reads the same.
#include <cstdlib>

#include "core/GrowRoomRecords.h"
#include "core/JsonHelper.h"
#include "core/PlantExtractInfo.h"
#include "fuzz_support.h"

namespace {

template <class T>
void readWriteRead(std::string_view text) {
    const auto items = canopy::JsonHelper::TryFromJson<T>(text);
    if (!items) return;
    const std::string written = canopy::JsonHelper::ToJson(*items);
    const auto again = canopy::JsonHelper::TryFromJson<T>(written);
    if (!again || canopy::JsonHelper::ToJson(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = canopy::fuzz::bytes(data, size);
    readWriteRead<canopy::PlantExtractInfo>(text);
    readWriteRead<canopy::ShelfData>(text);
    return 0;
}
