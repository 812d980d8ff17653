#pragma once
// The text of one shelf file, written straight from the records: the same bytes as the file
// store's list format ({"Items":[shelf]}) made through a JSON document, at a fraction of the cost.
#include <string>

#include "core/GrowRoomRecords.h"

namespace canopy {

std::string shelfFileText(const ShelfData& shelf);

}  // namespace canopy
