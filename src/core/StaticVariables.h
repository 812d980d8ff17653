#pragma once
// Shared waits, the interstitial gate and the water-bottle stock.
#include "platform/engine_local.h"
#include "platform/task.h"

namespace canopy {

struct StaticVariables {
    // Reusable waits; all run on scaled game time, so they stop while the game is paused.
    static inline const WaitForSeconds waitZeroSec{0.0f};
    static inline const WaitForSeconds waitOneSec{1.0f};
    static inline const WaitForSeconds waitTwoSec{2.0f};
    static inline const WaitForSeconds waitTwoFiveSec{2.5f};
    static inline const WaitForSeconds waitThreeSec{3.0f};
    static inline const WaitForSeconds waitFourSec{4.0f};
    static inline const WaitForSeconds waitFiveSec{5.0f};
    static inline const WaitForSeconds wait15Sec{15.0f};
    static inline const WaitForSeconds waitZeroZeroOneSec{0.01f};
    static inline const WaitForSeconds waitZeroOneSec{0.1f};
    static inline const WaitForSeconds waitZeroThreeSec{0.3f};
    static inline const WaitForSeconds waitZeroFiveSec{0.5f};

    static inline EngineLocal<bool> canSHowInterstitial{true};
    // Bottle sizes the market sells (the length of its water price table); the market sets it.
    static inline EngineLocal<int> waterKinds{4};

    // Litres held in bottles of size `index`, under "Bottle" + index. Never below 0.
    static float GetWaterStock(int index);
    static void AddRemoveWater(int index, float Amount);
    static void EmptyWaterBottles();
    static float TotalWaterAmount();
    static int AvailableWaterStock();
};

}  // namespace canopy
