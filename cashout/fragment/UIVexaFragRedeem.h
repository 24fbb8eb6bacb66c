#pragma once
// UIVexaFragRedeem: the puzzle-fragment redeem's offer screen: the spin record's fragment count and two
// fixed prizes ("Iphone", "Mac", one fragment each). An entry whose price the count covers opens the
// e-mail screen UIVexaAccountFrag with the entry's prize; otherwise a tip. The count is shown again on
// every money event. Opened without arguments; nothing in the game opens it yet. Not modal.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "cashout/fragment/FragRedeemInfo.h"
#include "framework/behaviour/CUIBehaviour.h"
#include "framework/widget/XScaleButton.h"
#include "platform/core/Subscription.h"
#include "platform/scene/RectTransform.h"

namespace Norvik::Extra::UI {
class IUI;
}
namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::Extra::Event {
class IEvent;
}

namespace Game {

class ItemFragRedeem;
class XLabel;
struct SpinEntity;

class UIVexaFragRedeem final : public Casual::CUIBehaviour {
public:
    // Bound from the template.
    XScaleButton* m_BtnClose = nullptr;
    Scene::RectTransform* m_Items = nullptr;
    XLabel* m_LabelFrag = nullptr;
    Scene::RectTransform* m_IconRes = nullptr;
    Scene::GameObject* m_ItemFragRedeem = nullptr;  // the entry template

    UIVexaFragRedeem();

    std::string UIName() const override { return "UIVexaFragRedeem"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;
    void DoDestroy() override;

    const std::vector<FragRedeemInfo>& RedeemInfos() const { return _redeemInfos; }
    const std::vector<ItemFragRedeem*>& Items() const { return _items; }
    void OnItemClick(ItemFragRedeem& item);
    void OnFxMoney(const std::any& payload);

private:
    void ShowFragCount();

    std::vector<FragRedeemInfo> _redeemInfos;
    std::vector<ItemFragRedeem*> _items;
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<SpinEntity> _spinEntity;
    Core::Subscription _fxMoney;
};

}  // namespace Game
