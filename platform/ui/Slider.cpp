/*
 * Keeps a number between two limits and mirrors it in the anchors of two optional rects. The
 * value, limit and rounding setters all pass through Set, which clamps, stores, moves the rects
 * and then may raise the change event. Loading from fields assigns the members directly and raises
 * nothing. Anchors are written only in UpdateVisuals, so a change to the value, a limit or a rect
 * has to end there.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/scene/Fields.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneDump.h"
#include "platform/ui/detail/FieldReaders.h"

namespace UI {

// NaN is replaced first, as it equals nothing and Set would take it for a change every time. The
// limits are sorted, so a minimum of 10 with a maximum of 0 still accepts 0 to 10.
float Slider::Clamp(float v) const {
    if (v != v) {
        v = min_;  // NaN
    }
    v = Core::Mathf::Clamp(v, std::fmin(min_, max_), std::fmax(min_, max_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    if (clamped == value_) {
        // An unchanged value can still need new anchors: 5 in 0 to 10 sits at 0.5, but at 0.25
        // once the maximum becomes 20.
        UpdateVisuals();
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) {
        // Listeners run last, so they see the new value and anchors.
        onValueChanged_.Invoke(value_);
    }
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    return min_ == max_ ? 0.f : Core::Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Core::Mathf::Lerp(min_, max_, v));
}

void Slider::SetFillRect(Scene::RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(Scene::RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (Scene::RectTransform* fill = fillRect_.Get()) {
        fill->SetAnchorMin({0, fill->anchorMin().y});
        fill->SetAnchorMax({n, fill->anchorMax().y});
    }
    if (Scene::RectTransform* handle = handleRect_.Get()) {
        handle->SetAnchorMin({n, handle->anchorMin().y});
        handle->SetAnchorMax({n, handle->anchorMax().y});
    }
}

void Slider::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(
        fields, {"minValue", "maxValue", "wholeNumbers", "value", "interactable", "fillRect", "handleRect"},
        "Slider");
    min_ = Scene::Fields::ReadFloat(fields, "minValue", min_);
    max_ = Scene::Fields::ReadFloat(fields, "maxValue", max_);
    wholeNumbers_ = Scene::Fields::ReadBool(fields, "wholeNumbers", wholeNumbers_);
    interactable_ = Scene::Fields::ReadBool(fields, "interactable", interactable_);
    fillRect_ = detail::ReadRect(fields, "fillRect", context);
    handleRect_ = detail::ReadRect(fields, "handleRect", context);
    // Read after the limits and wholeNumbers because Clamp uses them: against the default maximum
    // of 1, a value of 50 would become 1.
    value_ = Clamp(Scene::Fields::ReadFloat(fields, "value", value_));
    UpdateVisuals();
}

void Slider::DumpFields(std::string& out) const {
    Scene::SceneDump::Field(out, "value", Scene::SceneDump::Number(value_));
    Scene::SceneDump::Field(
        out, "range", "[" + Scene::SceneDump::Number(min_) + "," + Scene::SceneDump::Number(max_) + "]");
}

}  // namespace UI
