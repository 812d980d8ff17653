#include "core/Seams.h"

namespace canopy {
void requestStoreReview() {}
void openMarket(int) {}
}  // namespace canopy
