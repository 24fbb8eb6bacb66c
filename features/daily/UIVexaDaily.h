#pragma once
// UIVexaDaily: the 7-day sign-in and the four online rewards of the day. A modal screen opened without
// arguments. A sign pays "SignPP" and closes; a claim (only while a reward waits) pays "OnlineAM",
// clears the online seconds, closes and sets the daily badge to the rewards still waiting. While the
// next step is not due a countdown shows its time left, once a second.
#include <memory>
#include <string>

#include "game/data/DailyEntity.h"
#include "game/ui/UIBaseModel.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Norvik::SDK::FX {
class IFX;
}
namespace Norvik::Extra::Audio {
class IAudio;
}
namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::Extra::Event {
class IEvent;
}

namespace Game {

class IRedPoint;
class ItemSign;
class XScaleButton;

class UIVexaDaily : public UI::UIBaseModel {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaDaily.prefab";

    XScaleButton* m_BtnClose = nullptr;
    XScaleButton* m_BtnClaim = nullptr;
    Scene::RectTransform* m_ContainerItems = nullptr;  // the first seven children carry ItemSign
    ::UI::Text* m_TxtTime = nullptr;
    Scene::RectTransform* m_AmzIcons = nullptr;  // per step: child 0 the icon (its child 1 the claimed mark),
                                                 // child 1 the label
    ::UI::Image* m_Fill = nullptr;
    ::UI::Text* m_TxtClaim = nullptr;

    std::string UIName() const override { return "UIVexaDaily"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;

    void OnBtnSignIn(ItemSign& item);
    void OnBtnClaimClick();
    void CloseSelf();

    // The bar's progress: 0 while the first step is waited for; each step a third of the bar.
    float FillAmount(int gain, int max) const;

private:
    void OnlineRefresh();
    Async::Task<> Countdown();
    void Icons(int can, bool start);
    Async::Task<> Shake(Scene::Transform* icon, bool start);
    void Fill();
    void Fill(int gain, int max);
    int OnlineDuration(int step) const;

    std::shared_ptr<Norvik::SDK::FX::IFX> _fxController;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _data;
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
    // Injected with the others; the day cells raise their own tips.
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<IRedPoint> _redPoint;
    std::shared_ptr<DailyEntity> _daily;
    std::unique_ptr<Async::TaskScope> _countdown;
    bool _isDes = false;
};

}  // namespace Game
