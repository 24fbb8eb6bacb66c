/*
 * Joins a graphic and the button beside it into one two-state control. SetDown and SetUp swap the
 * sprite and pass the matching flag to SwitchTouch, which applies it to graphic and button alike.
 * Awake finds the button and hooks its clicks, and OnDestroy unhooks them.
 */
#include "framework/widget/XSwitchButton.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"

namespace Game {

void XSwitchButton::Awake() {
    Btn = gameObject().GetComponent<UI::Button>();
    if (!Btn) {
        Core::Log::Error("XSwitchButton on '" + gameObject().name() + "': no Button on the object");
        return;
    }
    // The lambda captures this, so the listener must not outlive the component; its id is kept for
    // the removal.
    listener_ = Btn->onClick().AddListener([this] { OnClick.Invoke(); });
}

void XSwitchButton::OnDestroy() {
    // Null when Awake found no button, and then no listener was added either.
    if (UI::Button* b = Btn.Get()) {
        b->onClick().RemoveListener(listener_);
    }
}

void XSwitchButton::SetDown() {
    if (UI::Image* g = Graphic.Get()) {
        g->SetSprite(DownSpr);
    }
    SwitchTouch(false);
}

void XSwitchButton::SetUp() {
    if (UI::Image* g = Graphic.Get()) {
        g->SetSprite(UpSpr);
    }
    SwitchTouch(true);
}

void XSwitchButton::SwitchTouch(bool touch) {
    if (UI::Image* g = Graphic.Get()) {
        g->SetRaycastTarget(touch);
    }
    if (UI::Button* b = Btn.Get()) {
        b->SetInteractable(touch);
    }
}

void XSwitchButton::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"Graphic", "UpSpr", "DownSpr"}, "XSwitchButton");
    Graphic = context.ReadComponent<UI::Image>(f, "Graphic");
    // A missing key leaves the sprite pointer as it was, null by default.
    if (auto it = f.find("UpSpr"); it != f.end()) {
        UpSpr = context.ReadSprite(*it);
    }
    if (auto it = f.find("DownSpr"); it != f.end()) {
        DownSpr = context.ReadSprite(*it);
    }
}

}  // namespace Game
