#pragma once
// FloatNumeric: a stat value with four stacked modifier kinds:
//   Value = ((base + add) * (100 + pctAdd) / 100 + finalAdd) * (100 + finalPctAdd) / 100
// (percentages: 10 means +10 %), evaluated in floats in that order.
#include "framework/numeric/FloatModifier.h"
#include "framework/numeric/FloatModifierCollection.h"

namespace Casual::Numeric {

class FloatNumeric {
public:
    float Value = 0;
    float baseValue = 0;
    float add = 0;
    float pctAdd = 0;
    float finalAdd = 0;
    float finalPctAdd = 0;
    FloatModifierCollection AddCollection;
    FloatModifierCollection PctAddCollection;
    FloatModifierCollection FinalAddCollection;
    FloatModifierCollection FinalPctAddCollection;

    // Zeroes the base and the four totals; Value and the collections stay.
    void Initialize();
    // Recomputes Value with v as the base, stores v and returns it.
    float SetBase(float v);
    // Recomputes Value from the fields.
    void Update();

    void AddAddModifier(FloatModifier* m);
    void AddPctAddModifier(FloatModifier* m);
    void AddFinalAddModifier(FloatModifier* m);
    void AddFinalPctAddModifier(FloatModifier* m);
    void RemoveAddModifier(FloatModifier* m);
    void RemovePctAddModifier(FloatModifier* m);
    void RemoveFinalAddModifier(FloatModifier* m);
    void RemoveFinalPctAddModifier(FloatModifier* m);
};

}  // namespace Casual::Numeric
