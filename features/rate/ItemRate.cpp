/*
 * Connects a star's button to a handler that runs the callback, stores the rating and lights
 * images among its siblings. Awake makes the connection and Set supplies the index, so a click
 * before Set counts as index 0. Storing comes before drawing, so a star without a content object
 * still saves its rating.
 */
#include "features/rate/ItemRate.h"

#include "features/rate/RateEntity.h"
#include "framework/extra/Services.h"
#include "framework/persist/IEntity.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"

namespace Game {

void ItemRate::Set(OnSignAction onSign, int index) {
    _onSign = std::move(onSign);
    _index = index;
}

void ItemRate::Awake() {
    auto* button = gameObject().GetComponent<::UI::Button>();
    if (button == nullptr) {
        Core::Log::Error(gameObject().name() + ": ItemRate needs a Button on its object");
        return;
    }
    button->onClick().AddListener([this] { OnClick(); });
}

void ItemRate::OnClick() {
    if (_onSign) {
        _onSign(*this);
    }
    // Without the service nothing is stored, but the stars still fill.
    if (auto entity = Norvik::Extra::Services::Find<Norvik::Extra::Persist::IEntity>()) {
        entity->Get<RateEntity>()->SetRateCount(_index);
    }
    _number = _index;
    Scene::GameObject* stars = content.Get();
    if (stars == nullptr) {
        return;
    }
    Scene::Transform& parent = stars->transform();
    // Index 2 visits children 0, 1 and 2; the childCount test ends the loop sooner when content
    // holds fewer.
    for (int i = 0; i <= _index && i < parent.childCount(); ++i) {
        auto* star = parent.GetChild(i)->gameObject().GetComponent<ItemRate>();
        if (star != nullptr && star->ImgIcon) {
            star->ImgIcon->gameObject().SetActive(true);
        }
    }
}

void ItemRate::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"content", "ImgIcon"}, "ItemRate");
    content = context.ReadObject(f, "content");
    ImgIcon = context.ReadComponent<::UI::Image>(f, "ImgIcon");
}

}  // namespace Game
