/*
 * Each add or remove stores the fresh sum of its collection in the matching total, then Update
 * derives Value from the base and the four totals.
 */
#include "framework/numeric/FloatNumeric.h"

namespace Casual::Numeric {

// The collections keep their modifiers, so the next add or remove of a kind brings back that
// kind's whole sum.
void FloatNumeric::Initialize() {
    baseValue = 0;
    add = 0;
    pctAdd = 0;
    finalAdd = 0;
    finalPctAdd = 0;
}

float FloatNumeric::SetBase(float v) {
    baseValue = v;
    Update();
    return v;
}

void FloatNumeric::Update() {
    // With base 100, add 20, pctAdd 10, finalAdd 8 and finalPctAdd 50 the steps give 120, 132, 140
    // and 210.
    float value = baseValue + add;
    value = value * (100 + pctAdd) / 100;
    value += finalAdd;
    value = value * (100 + finalPctAdd) / 100;
    Value = value;
}

void FloatNumeric::AddAddModifier(FloatModifier* m) {
    add = AddCollection.AddModifier(m);
    Update();
}
void FloatNumeric::AddPctAddModifier(FloatModifier* m) {
    pctAdd = PctAddCollection.AddModifier(m);
    Update();
}
void FloatNumeric::AddFinalAddModifier(FloatModifier* m) {
    finalAdd = FinalAddCollection.AddModifier(m);
    Update();
}
void FloatNumeric::AddFinalPctAddModifier(FloatModifier* m) {
    finalPctAdd = FinalPctAddCollection.AddModifier(m);
    Update();
}
void FloatNumeric::RemoveAddModifier(FloatModifier* m) {
    add = AddCollection.RemoveModifier(m);
    Update();
}
void FloatNumeric::RemovePctAddModifier(FloatModifier* m) {
    pctAdd = PctAddCollection.RemoveModifier(m);
    Update();
}
void FloatNumeric::RemoveFinalAddModifier(FloatModifier* m) {
    finalAdd = FinalAddCollection.RemoveModifier(m);
    Update();
}
void FloatNumeric::RemoveFinalPctAddModifier(FloatModifier* m) {
    finalPctAdd = FinalPctAddCollection.RemoveModifier(m);
    Update();
}

}  // namespace Casual::Numeric
