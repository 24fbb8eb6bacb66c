#pragma once
// UIVexaTrophyPP: the time gift's reward: nine PayPal gift slots, each its own cash event
// "GiftPP1".."GiftPP9". The first four collections of a cycle are free, every further one costs a
// rewarded ad placed under the slot's event. Closing after four or more collections ends the cycle
// (the time gift's next countdown starts); the cycle itself lives in the time-gift record. Modal.
#include <memory>
#include <string>
#include <vector>

#include "cashout/trophy/ItemPPReward.h"
#include "framework/widget/XScaleButton.h"
#include "game/ui/UIBaseModel.h"
#include "platform/core/Subscription.h"
#include "platform/ui/ScrollRect.h"

namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::Extra::Event {
class IEvent;
}
namespace Norvik::SDK::FX {
class IFX;
}
namespace Norvik::SDK::AD {
class IAD;
}

namespace Game {

struct TimeGiftEntity;

class UIVexaTrophyPP final : public UI::UIBaseModel {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaTrophyPP.prefab";
    static constexpr int SlotCount = 9;

    // Bound from the template.
    XScaleButton* m_BtnClose = nullptr;
    XScaleButton* m_BtnClose2 = nullptr;
    ::UI::ScrollRect* m_GiftScrollView = nullptr;
    Scene::GameObject* m_ItemPPReward = nullptr;  // the slot template

    std::string UIName() const override { return "UIVexaTrophyPP"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;
    void DoDestroy() override;

    // "GiftPP{0}" of index + 1.
    static std::string SlotEvent(int index);
    const std::vector<ItemPPReward*>& Rows() const { return _rows; }

    void OnGiftClick(int index);
    void OnADEvent(const std::any& payload);
    void OnCloseClick();
    // A rewarded ad under the screen's own name; nothing acts on it.
    void OnBtnAdGetCount();

private:
    void ShowSlot(int index);
    void Refresh();
    void Collect();

    std::shared_ptr<Norvik::SDK::AD::IAD> _ad;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;
    std::shared_ptr<TimeGiftEntity> _timeGift;
    std::vector<ItemPPReward*> _rows;
    std::string _currentEvent;
    int _currentIndex = -1;
    Core::Subscription _adEvent;
};

}  // namespace Game
