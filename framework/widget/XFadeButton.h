#pragma once
// XFadeButton: a click button that tints sprites while pressed. Pointer down tweens the colour of every
// renderer in Renderers from AlphaUp to AlphaDown over DurationDown with EaseDown; pointer up back from
// AlphaDown to AlphaUp over DurationUp with EaseUp. A click raises OnClick, then plays AudioName.
#include <vector>

#include "framework/widget/XAudioButton.h"
#include "platform/core/Math.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/ui/PointerEvents.h"

namespace Game {

class XFadeButton : public XAudioButton, public UI::IPointerDownHandler, public UI::IPointerUpHandler {
public:
    std::vector<Scene::Ref<Scene::SpriteRenderer>> Renderers;
    Core::Color AlphaDown{1, 1, 1, 0.666f};
    float DurationDown = 0.122f;  // seconds
    Tween::Ease EaseDown = Tween::Ease::Linear;
    Core::Color AlphaUp{1, 1, 1, 1};
    float DurationUp = 0.122f;  // seconds
    Tween::Ease EaseUp = Tween::Ease::Linear;

    void OnPointerDown(UI::PointerEventData& eventData) override;
    void OnPointerUp(UI::PointerEventData& eventData) override;

    // Fields: "AudioName", "Renderers" (object paths, each with a SpriteRenderer), "AlphaDown",
    // "DurationDown", "EaseDown", "AlphaUp", "DurationUp", "EaseUp".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    void ColorTween(Core::Color from, Core::Color to, float duration, Tween::Ease ease);
};

}  // namespace Game
