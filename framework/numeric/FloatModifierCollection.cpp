/*
 * Each change to the list sums all the modifiers again, so a modifier added twice counts twice.
 */
#include "framework/numeric/FloatModifierCollection.h"

#include <algorithm>

namespace Casual::Numeric {

float FloatModifierCollection::AddModifier(FloatModifier* modifier) {
    modifiers_.push_back(modifier);
    return Update();
}

float FloatModifierCollection::RemoveModifier(FloatModifier* modifier) {
    auto it = std::find(modifiers_.begin(), modifiers_.end(), modifier);
    if (it != modifiers_.end()) {
        modifiers_.erase(it);
    }
    return Update();
}

float FloatModifierCollection::Update() {
    // Starting from zero picks up Values edited since the last sum and keeps rounding errors from
    // building up over removals.
    TotalValue = 0;
    for (const FloatModifier* m : modifiers_) {
        TotalValue += m->Value;
    }
    return TotalValue;
}

}  // namespace Casual::Numeric
