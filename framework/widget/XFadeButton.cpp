/*
 * Tints a list of sprites on pointer down and back on pointer up, with one tween per renderer.
 * Both handlers go through ColorTween with the two colours swapped, while the click itself is left
 * to the base class.
 */
#include "framework/widget/XFadeButton.h"

#include <nlohmann/json.hpp>

#include "framework/widget/WidgetFields.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Game {

// Each tween runs a factor k from 0 to 1 and mixes the channels itself. Alpha from 1 to 0.666 at k
// = 0.5 gives 0.833; an ease that reaches k = 1.1 gives about 0.633, past the target. The start is
// the given colour, whatever the renderer shows at that moment.
void XFadeButton::ColorTween(Core::Color from, Core::Color to, float duration, Tween::Ease ease) {
    for (const Scene::Ref<Scene::SpriteRenderer>& ref : Renderers) {
        Scene::SpriteRenderer* r = ref.Get();
        if (r == nullptr) {
            continue;
        }
        // Unclamped, so an overshooting ease keeps its shape.
        Tween::Float(0, 1, duration,
                     [ref, from, to](float k) {
                         // The reference is resolved at every step, since the renderer may be
                         // destroyed while the tween runs.
                         if (Scene::SpriteRenderer* target = ref.Get()) {
                             target->SetColor({from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k,
                                               from.b + (to.b - from.b) * k, from.a + (to.a - from.a) * k});
                         }
                     })
            .SetEase(ease)
            .SetTarget(static_cast<Scene::Object*>(r))
            .SetLink(gameObject());
    }
}

void XFadeButton::OnPointerDown(UI::PointerEventData&) {
    ColorTween(AlphaUp, AlphaDown, DurationDown, EaseDown);
}

void XFadeButton::OnPointerUp(UI::PointerEventData&) {
    ColorTween(AlphaDown, AlphaUp, DurationUp, EaseUp);
}

void XFadeButton::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f,
                               {"AudioName", "Renderers", "AlphaDown", "DurationDown", "EaseDown", "AlphaUp",
                                "DurationUp", "EaseUp"},
                               "XFadeButton");
    ReadClickFields(f);
    // Unlike the fields around it, an absent "Renderers" key gives an empty list, and the button
    // then tints nothing.
    Renderers = WidgetFields::ReadComponents<Scene::SpriteRenderer>(f, "Renderers", context);
    AlphaDown = Scene::Fields::ReadColor(f, "AlphaDown", AlphaDown);
    DurationDown = Scene::Fields::ReadFloat(f, "DurationDown", DurationDown);
    EaseDown = WidgetFields::ReadEase(f, "EaseDown", EaseDown);
    AlphaUp = Scene::Fields::ReadColor(f, "AlphaUp", AlphaUp);
    DurationUp = Scene::Fields::ReadFloat(f, "DurationUp", DurationUp);
    EaseUp = WidgetFields::ReadEase(f, "EaseUp", EaseUp);
}

}  // namespace Game
