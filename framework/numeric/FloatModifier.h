#pragma once
// FloatModifier: one stacked bonus of a stat value.

namespace Casual::Numeric {

struct FloatModifier {
    float Value = 0;
};

}  // namespace Casual::Numeric
