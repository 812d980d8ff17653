#include "core/Seams.h"

namespace canopy {
void openMarket(int) {}
}  // namespace canopy
