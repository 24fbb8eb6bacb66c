#pragma once
// FloatModifierCollection: the modifiers of one kind on a stat value and their sum.
// Modifiers are held by pointer (identity matters for removal); the caller owns them and keeps them
// alive while they are in the collection.
#include <vector>

#include "framework/numeric/FloatModifier.h"

namespace Casual::Numeric {

class FloatModifierCollection {
public:
    float TotalValue = 0;

    // Appends m and returns the new total.
    float AddModifier(FloatModifier* modifier);
    // Removes the first occurrence of m (nothing when absent) and returns the total.
    float RemoveModifier(FloatModifier* modifier);
    // Sum of the modifiers' values in list order.
    float Update();

    const std::vector<FloatModifier*>& modifiers() const { return modifiers_; }

private:
    std::vector<FloatModifier*> modifiers_;
};

}  // namespace Casual::Numeric
