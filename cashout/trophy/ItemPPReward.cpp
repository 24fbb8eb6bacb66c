#include "cashout/trophy/ItemPPReward.h"

#include <utility>

#include "framework/util/GameEx.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"

namespace Game {

void ItemPPReward::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"go_amount", "m_Button", "GetRewarded"}, "ItemPPReward");
    go_amount = context.ReadComponent<::UI::Text>(fields, "go_amount");
    m_Button = context.ReadComponent<XScaleButton>(fields, "m_Button");
    GetRewarded = context.ReadObject(fields, "GetRewarded");
}

void ItemPPReward::Init(int index, std::string eventName, std::function<void(int)> action) {
    _index = index;
    _eventName = std::move(eventName);
    _action = std::move(action);
    if (m_Button != nullptr) {
        m_Button->OnClick().AddListener([this] { OnBtnGiftClick(); });
    }
}

void ItemPPReward::ShowInfo(const std::string& amount, bool collected) {
    if (go_amount != nullptr) {
        go_amount->SetText(amount.empty() ? std::string() : GameEx::ToLan("$" + amount));
    }
    if (m_Button != nullptr) {
        m_Button->SetInteractable(!collected);
    }
    if (GetRewarded != nullptr) {
        GetRewarded->SetActive(collected);
    }
}

void ItemPPReward::OnBtnGiftClick() {
    if (_action) {
        _action(_index);
    }
}

}  // namespace Game
