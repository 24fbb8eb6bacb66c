#pragma once
// ItemFragRedeem: one prize entry of the puzzle-fragment redeem: description, price, picture and a
// redeem button that hands the entry to the screen.
#include <functional>
#include <memory>
#include <string>

#include "cashout/fragment/FragRedeemInfo.h"
#include "framework/widget/XScaleButton.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

class ItemFragRedeem : public Scene::Component {
public:
    ::UI::Text* TxtDec = nullptr;
    ::UI::Text* TxtPrice = nullptr;
    XScaleButton* BtnRedeem = nullptr;
    ::UI::Image* ImgIcon = nullptr;

    const FragRedeemInfo& RedeemInfo() const { return _redeemInfo; }
    // The text shown on TxtDec.
    std::string Dec() const;

    // Shows the prize; a click on BtnRedeem calls onClick with this entry (replacing an earlier action).
    void SetData(const FragRedeemInfo& info, std::shared_ptr<const Scene::Sprite> icon,
                 std::function<void(ItemFragRedeem&)> onClick);

    // Fields: "TxtDec", "TxtPrice" (Texts), "BtnRedeem" (an XScaleButton), "ImgIcon" (an Image).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    FragRedeemInfo _redeemInfo;
};

}  // namespace Game
