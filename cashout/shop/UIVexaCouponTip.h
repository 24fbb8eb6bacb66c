#pragma once
// UIVexaCouponTip: a modal tip with two buttons that nothing opens: "go" leaves the PayPal shop and
// the account screens for the spin screen, "close" closes the tip.
#include <memory>
#include <string>

#include "framework/widget/XScaleButton.h"
#include "game/ui/UIBaseModel.h"

namespace Norvik::Extra::Audio {
class IAudio;
}

namespace Game {

class UIVexaCouponTip final : public UI::UIBaseModel {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaCouponTip.prefab";

    XScaleButton* m_BtnGoto = nullptr;
    XScaleButton* m_BtnClose = nullptr;

    std::string UIName() const override { return "UIVexaCouponTip"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;

    void OnGotoClick();
    void OnCloseClick();

private:
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
};

}  // namespace Game
