#pragma once
// UIVEXARedeemGift: the scatter-fragment prize list: one row per prize of the redeem-gift table, in
// Sort order, built one row a frame from the held row template. Each row shows its title background
// ("scatter_redeem_title_bg1".."3" in turn), picture, name and progress. Opened without arguments,
// closed by its return button. Not modal.
#include <memory>
#include <string>
#include <vector>

#include "framework/behaviour/CUIBehaviour.h"
#include "framework/widget/XScaleButton.h"
#include "platform/async/Task.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Scene {
class SpriteAtlas;
}
namespace Norvik::SDK::FX {
class IFX;
}

namespace Game {

class IAtlas;
class IConfig;
class RedeemGiftItem;

class UIVEXARedeemGift final : public Casual::CUIBehaviour {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVEXARedeemGift.prefab";

    // Bound from the template.
    XScaleButton* m_BtnReturn = nullptr;
    ::UI::ScrollRect* m_ScrollView = nullptr;
    Scene::RectTransform* m_Item = nullptr;  // the row template
    Scene::RectTransform* m_Content = nullptr;

    std::string UIName() const override { return "UIVEXARedeemGift"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;

    // "scatter_redeem_title_bg{0}" of (index mod 3) + 1.
    static std::string TitleBgName(int index);
    // The rows built so far, in list order.
    const std::vector<RedeemGiftItem*>& Rows() const { return _rows; }

private:
    Async::Task<> ShowList();

    std::shared_ptr<IConfig> _config;
    std::shared_ptr<IAtlas> _atlas;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<const Scene::SpriteAtlas> _giftAtlas;
    std::vector<RedeemGiftItem*> _rows;
};

}  // namespace Game
