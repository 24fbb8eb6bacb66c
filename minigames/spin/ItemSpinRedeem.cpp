/*
 * Fills an offer row and wires its buy label. The offer's values are kept in the row, so onBuy,
 * which receives only the row, can read them back through the getters.
 */
#include "minigames/spin/ItemSpinRedeem.h"

#include <utility>

#include "framework/widget/XLabel.h"
#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"

namespace Game {

void ItemSpinRedeem::SetData(const std::string& title, int32_t price, const std::string& rewardType,
                             int32_t reward, std::shared_ptr<const Scene::Sprite> icon,
                             std::function<void(ItemSpinRedeem&)> onBuy) {
    _reward = reward;
    _price = price;
    _rewardType = rewardType;
    if (ImgIcon) {
        ImgIcon->SetSprite(std::move(icon));
    }
    if (TxtTitle) {
        TxtTitle->SetText(title);
    }
    // Everything below needs the label; without one the row still shows its title and icon but
    // cannot be bought.
    if (!BtnRedeem) {
        return;
    }
    if (BtnRedeem->Title() != nullptr) {
        BtnRedeem->Title()->SetText(std::to_string(price));
    }
    // Clears the listener of an earlier SetData, or one click would also run the old onBuy. It
    // also leaves the label without an action when onBuy is empty.
    BtnRedeem->RemoveAllListeners();
    if (onBuy) {
        BtnRedeem->AddListener([this, onBuy = std::move(onBuy)] { onBuy(*this); });
    }
}

void ItemSpinRedeem::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"TxtTitle", "BtnRedeem", "ImgIcon"}, "ItemSpinRedeem");
    TxtTitle = Scene::Ref<UI::Text>(context.ReadComponent<UI::Text>(f, "TxtTitle"));
    BtnRedeem = Scene::Ref<XLabel>(context.ReadComponent<XLabel>(f, "BtnRedeem"));
    ImgIcon = Scene::Ref<UI::Image>(context.ReadComponent<UI::Image>(f, "ImgIcon"));
}

}  // namespace Game
