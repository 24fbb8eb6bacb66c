#pragma once
// ItemSpinRedeem: one offer row of the ticket shop: title, icon, and the price on its buy label.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

class XLabel;

class ItemSpinRedeem : public Scene::Component {
public:
    Scene::Ref<UI::Text> TxtTitle;
    Scene::Ref<XLabel> BtnRedeem;
    Scene::Ref<UI::Image> ImgIcon;

    const std::string& RewardType() const { return _rewardType; }
    int32_t Reward() const { return _reward; }
    int32_t Price() const { return _price; }

    // Shows the offer; a click on the buy label calls onBuy with this row (nothing without one).
    void SetData(const std::string& title, int32_t price, const std::string& rewardType, int32_t reward,
                 std::shared_ptr<const Scene::Sprite> icon, std::function<void(ItemSpinRedeem&)> onBuy);

    // Fields: "TxtTitle", "BtnRedeem", "ImgIcon" (object paths).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    std::string _rewardType;
    int32_t _reward = 0;
    int32_t _price = 0;
};

}  // namespace Game
