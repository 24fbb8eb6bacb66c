#pragma once
// XScaleButton: the click button of nearly every screen: it grows while pressed. Pointer down tweens the
// local scale from ScaleUp to ScaleDown (times one) over DurationDown with EaseDown; pointer up from
// ScaleDown back to ScaleUp over DurationUp with EaseUp. Each tween starts from its fixed start value and
// none cancels another; they die with the object. The pointer steps ignore Interactable. A click raises
// OnClick, then plays AudioName (see XAudioButton).
#include "framework/widget/XAudioButton.h"
#include "platform/tween/Ease.h"
#include "platform/ui/PointerEvents.h"

namespace Game {

class XScaleButton : public XAudioButton, public UI::IPointerDownHandler, public UI::IPointerUpHandler {
public:
    float ScaleDown = 1.05f;
    float DurationDown = 0.122f;  // seconds
    Tween::Ease EaseDown = Tween::Ease::Linear;
    float ScaleUp = 1;
    float DurationUp = 0.122f;  // seconds
    Tween::Ease EaseUp = Tween::Ease::Linear;

    void OnPointerDown(UI::PointerEventData& eventData) override;
    void OnPointerUp(UI::PointerEventData& eventData) override;

    // Fields: "AudioName", "ScaleDown", "DurationDown", "EaseDown" (an ease name), "ScaleUp", "DurationUp",
    // "EaseUp".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    void ScaleTween(float from, float to, float duration, Tween::Ease ease);
};

}  // namespace Game
