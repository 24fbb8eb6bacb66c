/*
 * Relays clicks of the scale button on the same object to the tab's own event, and passes the
 * selected and enabled states on to the marker and that button.
 */
#include "features/daily/DayButton.h"

#include "framework/widget/CompEx.h"
#include "framework/widget/XScaleButton.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"

namespace Game {

void DayButton::Awake() {
    button = gameObject().GetComponent<XScaleButton>();
    if (button == nullptr) {
        Core::Log::Error("DayButton: no scale button on " + gameObject().name());
        return;
    }
    // Subscribers attach to _onClick, so they can do that before wake-up has found the button.
    button->OnClick().AddListener([this] { _onClick.Invoke(); });
}

void DayButton::SetCurrent(bool current) {
    if (Scene::GameObject* selected = Selected.Get()) {
        selected->SetActive(current);
    }
}

void DayButton::SetEnable(bool enable) {
    // Before Awake the pointer is null, so an earlier call is dropped and not replayed.
    if (button != nullptr) {
        CompEx::SetEnable(*button, enable);
    }
}

void DayButton::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"Selected"}, "DayButton");
    Selected = Scene::Ref<Scene::GameObject>(context.ReadObject(f, "Selected"));
}

}  // namespace Game
