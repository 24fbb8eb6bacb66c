/*
 * Switches a reward button between a pulsing open state and a still, disabled one. Unlock enables
 * the button and starts an endless tween; Lock and Gain both end it through StopAndDisable, and
 * Lock also swaps the two images. Awake has to run first, since each operation works on the parts
 * found there and skips those that are missing. Show and IconSet change just the label and the
 * icon, whatever the state.
 */
#include "game/ui/widget/SimpleLock.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Game::Widget {

namespace {

template <class T>
T* Child(const Scene::Component& owner, const char* path) {
    Scene::Transform* child = owner.transform().Find(path);
    T* found = child != nullptr ? child->gameObject().template GetComponent<T>() : nullptr;
    if (found == nullptr) {
        Core::Log::Error("SimpleLock on '" + owner.gameObject().name() + "': no '" + path + "' with a " +
                         Scene::ComponentRegistry::NameOf<T>());
    }
    return found;
}

}  // namespace

void SimpleLock::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"PropIcon", "PPIcon"}, "SimpleLock");
    // A sprite field may be left out of the template; its pointer then stays null, and IconSet
    // hands that null to the icon.
    if (auto it = fields.find("PropIcon"); it != fields.end()) {
        PropIcon = context.ReadSprite(*it);
    }
    if (auto it = fields.find("PPIcon"); it != fields.end()) {
        PPIcon = context.ReadSprite(*it);
    }
}

void SimpleLock::Awake() {
    M_Lock = Child<::UI::Image>(*this, "Unlock");
    M_Unlock = Child<::UI::Image>(*this, "Lock");
    M_Text = Child<::UI::Text>(*this, "Text");
    M_Icon = Child<::UI::Image>(*this, "Icon");
    M_Button = gameObject().GetComponent<::UI::Button>();
    if (!M_Button) {
        Core::Log::Error("SimpleLock on '" + gameObject().name() + "': no Button on the object");
    }
}

void SimpleLock::Show(const std::string& text) {
    if (::UI::Text* t = M_Text.Get()) {
        t->SetText(text);
    }
}

::UI::ListenerId SimpleLock::AddHandler(std::function<void()> action) {
    ::UI::Button* button = M_Button.Get();
    return button != nullptr ? button->onClick().AddListener(std::move(action)) : 0;
}

void SimpleLock::RemoveHandler() {
    if (::UI::Button* button = M_Button.Get()) {
        button->onClick().RemoveAllListeners();
    }
}

void SimpleLock::SetShown(::UI::Image* image, bool shown) {
    if (image != nullptr) {
        image->gameObject().SetActive(shown);
    }
}

void SimpleLock::Unlock(bool state) {
    ::UI::Button* button = M_Button.Get();
    if (button != nullptr) {
        button->SetEnabled(!state);
    }
    // The button's new setting decides here, so Unlock(false) can start a pulse and Unlock(true)
    // cannot. The IsActive check keeps a second Unlock(false) from laying another sequence over
    // the running one.
    if (button != nullptr && button->enabled() && !pulse_.IsActive()) {
        pulse_ = Tween::NewSequence();
        const Core::Vector3 punch{0.2f, 0.2f, 0.2f};
        if (::UI::Image* unlock = M_Lock.Get()) {
            pulse_.Append(Tween::PunchScale(unlock->transform(), punch, 1, 1, 1));
        }
        if (::UI::Image* icon = M_Icon.Get()) {
            // Join puts the icon's punch beside the one appended before it, so that both swell
            // together and not in turn.
            pulse_.Join(Tween::PunchScale(icon->transform(), punch, 1, 1, 1));
        }
        // An endless sequence would not finish by itself; the link ends it along with the object.
        pulse_.SetLoops(Tween::kInfiniteLoops).SetLink(gameObject());
    }
    // The images change for either value of state, so Unlock(true) gives the open look with a
    // button that takes no click.
    SetShown(M_Lock.Get(), true);
    SetShown(M_Unlock.Get(), false);
}

void SimpleLock::StopAndDisable() {
    // The sequence stops where it stands, without jumping to its end. The empty handle then
    // reports no active pulse, which lets a later Unlock start a new one.
    pulse_.Kill(false);
    pulse_ = Tween::Sequence();
    if (::UI::Button* button = M_Button.Get()) {
        button->SetEnabled(false);
    }
    // The stop may have come in the middle of a punch, so the scale is put back by hand.
    if (::UI::Image* unlock = M_Lock.Get()) {
        unlock->transform().SetLocalScale({1, 1, 1});
    }
}

void SimpleLock::Lock() {
    StopAndDisable();
    SetShown(M_Unlock.Get(), true);
    SetShown(M_Lock.Get(), false);
}

void SimpleLock::Gain() {
    StopAndDisable();
}

void SimpleLock::IconSet(bool hasFx) {
    if (::UI::Image* icon = M_Icon.Get()) {
        icon->SetSprite(hasFx ? PPIcon : PropIcon);
    }
}

}  // namespace Game::Widget
