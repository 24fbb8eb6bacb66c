/*
 * Turns pointer clicks into onClick events, provided the button can be used at that moment, and
 * reads and dumps its one setting.
 */
#include "platform/ui/Button.h"

#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneDump.h"

namespace UI {

// Worked out on each call, so changes to a canvas group above count at the next click.
bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && Scene::CanvasGroup::InteractableAt(gameObject());
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) {
        onClick_.Invoke();
    }
}

void Button::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& /*context*/) {
    Scene::Fields::RequireOnly(fields, {"interactable"}, "Button");
    interactable_ = Scene::Fields::ReadBool(fields, "interactable", interactable_);
}

// Written only when off, since on is the default.
void Button::DumpFields(std::string& out) const {
    if (!interactable_) {
        Scene::SceneDump::Field(out, "interactable", "false");
    }
}

}  // namespace UI
