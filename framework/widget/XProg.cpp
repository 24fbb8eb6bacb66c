/*
 * Shows a value against its maximum as a tweened fill and a text. Each call looks both references
 * up again and skips one that gives null, so a bar with only an image or only a text still works.
 */
#include "framework/widget/XProg.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/widget/CompEx.h"
#include "platform/core/Format.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/tween/UiTweens.h"

namespace Game {

void XProg::SetProg(float cur, float max) {
    if (UI::Image* fill = ImgFill.Get()) {
        const float ratio = max != 0 ? cur / max : 0.f;
        // The ratio is not clamped here: 3 of 4 gives 0.75, and 6 of 4 hands 1.5 to the tween.
        Tween::FillAmount(*fill, std::isfinite(ratio) ? ratio : 0.f, 0.1f);
    }
    if (UI::Text* text = TxtProg.Get()) {
        text->SetText(Core::Format("{0}/{1}", cur, max));
    }
}

void XProg::HideTxtProg() {
    if (UI::Text* text = TxtProg.Get()) {
        CompEx::SetEffectEnable(text->gameObject(), false);
    }
}

void XProg::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"ImgFill", "TxtProg"}, "XProg");
    ImgFill = context.ReadComponent<UI::Image>(f, "ImgFill");
    TxtProg = context.ReadComponent<UI::Text>(f, "TxtProg");
}

}  // namespace Game
