/*
 * Keeps a counter within its bounds, each change guarding the one side it can cross: Minus stops
 * at 0, Add at MaxValue.
 */
#include "framework/numeric/HealthPoint.h"

#include <algorithm>

namespace Casual::Numeric {

void HealthPoint::Minus(int32_t v) {
    Value = std::max(0, Value - v);
}

void HealthPoint::Add(int32_t v) {
    Value = std::min(MaxValue, Value + v);
}

float HealthPoint::Percent() const {
    if (MaxValue == 0) {
        return 0.f;
    }
    // Dividing as integers would turn 1 of 4 into 0 instead of 0.25.
    return static_cast<float>(Value) / static_cast<float>(MaxValue);
}

int32_t HealthPoint::PercentHealth(float pct) const {
    return static_cast<int32_t>(static_cast<float>(MaxValue) * pct);
}

}  // namespace Casual::Numeric
