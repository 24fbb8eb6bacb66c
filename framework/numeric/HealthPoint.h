#pragma once
// HealthPoint: a bounded counter, 0 <= Value <= MaxValue after Minus and Add.
#include <cstdint>

namespace Casual::Numeric {

class HealthPoint {
public:
    int32_t Value = 0;
    int32_t MaxValue = 0;

    void Reset() { Value = MaxValue; }
    // Value is left as it is.
    void SetMaxValue(int32_t v) { MaxValue = v; }
    void Minus(int32_t v);
    void Add(int32_t v);
    // Value / MaxValue; 0 when MaxValue is 0 (no share of an empty bar).
    float Percent() const;
    // MaxValue * pct, truncated toward zero.
    int32_t PercentHealth(float pct) const;
    bool IsFull() const { return Value == MaxValue; }
};

}  // namespace Casual::Numeric
