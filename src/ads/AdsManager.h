#pragma once
// The rewarded-ad scheduler's settings the HUD reads: the cash a rewarded ad pays per level.
#include <vector>

#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class AdsManager : public Singleton<AdsManager> {
  public:
    std::vector<int> CashLevelWise;

    // Entry `level` of CashLevelWise, the last entry beyond its end; 0 when the table is empty.
    int cashForLevel(int level) const {
        if (CashLevelWise.empty()) return 0;
        const int last = static_cast<int>(CashLevelWise.size()) - 1;
        return CashLevelWise[static_cast<std::size_t>(level < 0 ? 0
                                                                : (level > last ? last : level))];
    }

    static void describe(Fields<AdsManager>& f) {
        f.field("CashLevelWise", &AdsManager::CashLevelWise);
    }
};

}  // namespace canopy
