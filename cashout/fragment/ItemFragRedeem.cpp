/*
 * Fills one prize row and routes its button. The row keeps its own copy of the prize, so a click
 * handler given the row can read the price and icon name from it without the caller's list.
 */
#include "cashout/fragment/ItemFragRedeem.h"

#include <utility>

#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"

namespace Game {

void ItemFragRedeem::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"TxtDec", "TxtPrice", "BtnRedeem", "ImgIcon"}, "ItemFragRedeem");
    TxtDec = context.ReadComponent<::UI::Text>(fields, "TxtDec");
    TxtPrice = context.ReadComponent<::UI::Text>(fields, "TxtPrice");
    BtnRedeem = context.ReadComponent<XScaleButton>(fields, "BtnRedeem");
    ImgIcon = context.ReadComponent<::UI::Image>(fields, "ImgIcon");
}

std::string ItemFragRedeem::Dec() const { return TxtDec != nullptr ? TxtDec->text() : std::string(); }

void ItemFragRedeem::SetData(const FragRedeemInfo& info, std::shared_ptr<const Scene::Sprite> icon,
                             std::function<void(ItemFragRedeem&)> onClick) {
    _redeemInfo = info;
    if (ImgIcon != nullptr) {
        // A null icon is passed on as it is, so a picture from an earlier fill does not stay.
        ImgIcon->SetSprite(std::move(icon));
    }
    if (TxtDec != nullptr) {
        TxtDec->SetText(info.Dec);
    }
    if (TxtPrice != nullptr) {
        TxtPrice->SetText(std::to_string(info.Price));
    }
    if (BtnRedeem != nullptr) {
        // Clearing first means that filling a row twice leaves one action, not two; an empty
        // onClick leaves the button with none.
        BtnRedeem->OnClick().RemoveAllListeners();
        if (onClick) {
            BtnRedeem->OnClick().AddListener([this, onClick = std::move(onClick)] { onClick(*this); });
        }
    }
}

}  // namespace Game
