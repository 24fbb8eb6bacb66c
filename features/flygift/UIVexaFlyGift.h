#pragma once
// UIVexaFlyGift: the fly gift's shell game. Four boxes show the amounts of their pending pops, flip
// closed, gather and spread to shuffled places; a box opens on a completed rewarded ad of its own event
// name and sends its pop on. With all four open the final button pays "BoxPP" and closes. A box whose
// event got no pop shows no amount, asks no ad and keeps the final reward off. Closing cancels the pops
// of the boxes left closed. Modal; opened without arguments.
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/widget/XProg.h"
#include "framework/widget/XScaleButton.h"
#include "game/ui/UIBaseModel.h"
#include "platform/core/Math.h"
#include "platform/core/Subscription.h"
#include "platform/scene/RectTransform.h"

namespace Norvik::Extra::Event {
class IEvent;
}
namespace Norvik::Extra::Audio {
class IAudio;
}
namespace Norvik::SDK::FX {
class IFX;
}
namespace Norvik::SDK::AD {
class IAD;
}

namespace Game {

class ItemFlyGiftBox;

class UIVexaFlyGift final : public UI::UIBaseModel {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaFlyGift.prefab";
    static constexpr int BoxCount = 4;
    static constexpr const char* OpenSound = "fly_gift_open";

    // Bound from the template.
    XScaleButton* m_BtnClose = nullptr;
    Scene::RectTransform* m_Items = nullptr;  // children 0 to 3 carry ItemFlyGiftBox
    XProg* m_Prog = nullptr;
    XScaleButton* m_BtnReward = nullptr;  // its first child marks the reward ready

    std::string UIName() const override { return "UIVexaFlyGift"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;
    void DoDestroy() override;

    // The boxes by event name, in box order.
    const std::vector<std::pair<std::string, ItemFlyGiftBox*>>& Boxes() const { return _dic; }

    void OnGiftClick(ItemFlyGiftBox& box);
    void OnFinalRewardClick();
    void OnBtnReturnClick();

private:
    void OnAdHandler(const std::any& payload);
    void FillItemInfos();
    void DoItemsAnim();
    void RefreshProg();
    void ShowBtnRewardAnim();
    void RaiseNextCycle();

    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::SDK::AD::IAD> _ad;
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
    std::vector<Core::Vector3> _initPos;
    std::vector<std::pair<std::string, ItemFlyGiftBox*>> _dic;
    Core::Subscription _adEvent;
};

}  // namespace Game
