/*
 * Press and release each start one scale tween between two configured factors; the handler decides
 * only the direction, the duration and the ease. The values are read at the moment of the pointer
 * event, so changing them affects the next tween and not one already running.
 */
#include "framework/widget/XScaleButton.h"

#include <nlohmann/json.hpp>

#include "framework/widget/WidgetFields.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Game {

void XScaleButton::ScaleTween(float from, float to, float duration, Tween::Ease ease) {
    Scene::Transform* t = &transform();
    // The tween outlives this call and the lambda holds a plain pointer to the transform. SetLink
    // ties the tween to the game object; without it a step could run on a destroyed transform.
    Tween::Float(from, to, duration, [t](float s) { t->SetLocalScale(Core::Vector3::one() * s); })
        .SetEase(ease)
        .SetLink(gameObject());
}

void XScaleButton::OnPointerDown(UI::PointerEventData&) {
    ScaleTween(ScaleUp, ScaleDown, DurationDown, EaseDown);
}

void XScaleButton::OnPointerUp(UI::PointerEventData&) {
    ScaleTween(ScaleDown, ScaleUp, DurationUp, EaseUp);
}

void XScaleButton::Deserialize(const nlohmann::json& f, const Scene::InstanceContext&) {
    Scene::Fields::RequireOnly(
        f, {"AudioName", "ScaleDown", "DurationDown", "EaseDown", "ScaleUp", "DurationUp", "EaseUp"},
        "XScaleButton");
    ReadClickFields(f);
    ScaleDown = Scene::Fields::ReadFloat(f, "ScaleDown", ScaleDown);
    DurationDown = Scene::Fields::ReadFloat(f, "DurationDown", DurationDown);
    EaseDown = WidgetFields::ReadEase(f, "EaseDown", EaseDown);
    ScaleUp = Scene::Fields::ReadFloat(f, "ScaleUp", ScaleUp);
    DurationUp = Scene::Fields::ReadFloat(f, "DurationUp", DurationUp);
    EaseUp = WidgetFields::ReadEase(f, "EaseUp", EaseUp);
}

}  // namespace Game
