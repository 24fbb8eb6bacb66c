#pragma once
// UISpinTickRedeem: the ticket shop behind the spin screen: four fixed offers bought with the spin record's
// tickets. Cash offers pay through the cash store; the fragment offer pays one fragment of a random
// prize through the redeem controller and shows it. The store's "SPIN_TICK" balance is not touched: the
// spend goes to the record, and a money event tells the screens. Not modal; slides out on close.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/behaviour/CUIBehaviour.h"
#include "game/data/SpinEntity.h"
#include "platform/async/Task.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Button.h"

namespace Norvik::SDK::FX {
class IFX;
}
namespace Norvik::Extra::Event {
class IEvent;
}
namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::Extra::UI {
class IUI;
}

namespace Game {

class IVexa;
class ItemSpinRedeem;
class PanelMoveComp;
class XLabel;

class UISpinTickRedeem : public Casual::CUIBehaviour {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UISpinTickRedeem.prefab";

    struct RewardInfo {
        int32_t Price;
        std::string RewardType;
        int32_t RewardAmount;
        std::string Title;
    };

    ::UI::Button* m_BtnClose = nullptr;
    Scene::RectTransform* m_Items = nullptr;
    XLabel* m_LabelTick = nullptr;
    Scene::RectTransform* m_IconRes = nullptr;

    UISpinTickRedeem();

    std::string UIName() const override { return "UISpinTickRedeem"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;

    const std::vector<RewardInfo>& RewardInfos() const { return _rewardInfos; }
    const std::vector<ItemSpinRedeem*>& Items() const { return _items; }
    void OnItemClick(ItemSpinRedeem& item);
    void OnBtnClose();

private:
    void AddScatter(int32_t count);
    void ShowTicks();
    Async::Task<> Hide();

    std::vector<RewardInfo> _rewardInfos;
    std::vector<ItemSpinRedeem*> _items;
    PanelMoveComp* _panelMove = nullptr;
    std::shared_ptr<SpinEntity> _spinEntity;
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entityStore;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<IVexa> _game;
    bool _closing = false;
};

}  // namespace Game
