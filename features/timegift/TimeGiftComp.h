#pragma once
// TimeGiftComp: the time-gift button of the HUD bar. Once a second it counts down the time-gift
// record's NextTrophyRemainTicks and saves it, so the wait resumes after a restart (time while the app
// is closed does not count); at 0 it reads "CLAIM" and a click opens the trophy gift screen. The bounce
// starts only from Refresh (the badge callback), not when the countdown runs out. Main thread only.
#include <memory>

#include "features/VexaComp.h"
#include "game/interfaces/IRedPointComp.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/core/Subscription.h"
#include "platform/tween/Handle.h"

namespace Norvik::Extra::UI {
class IUI;
}
namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::SDK::FX {
class IFX;
}
namespace UI {
class Text;
}

namespace Game {

struct TimeGiftEntity;

class TimeGiftComp : public VexaComp, public IRedPointComp {
public:
    static constexpr const char* ClaimText = "CLAIM";
    static constexpr const char* TrophyScreen = "UIVexaTrophyPP";

    ::UI::Text* go_CountDown = nullptr;
    Scene::Ref<Scene::Transform> go_CashParent;  // the part that hops
    Scene::Ref<Scene::Transform> go_Image;       // the part that shakes
    Scene::Ref<::UI::Button> go_TimeGift;

    // Services and the record come from the framework's container; the hop's rest position is taken
    // here too, so a refresh that comes before this button's start puts it back in place.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // At 0 left: opens the trophy gift screen and awaits it; otherwise nothing.
    Async::Task<> OnButtonClick();
    // One countdown step, then the bounce at 0, or back to rest while counting.
    void Refresh();
    // One second off a running countdown (saved), or "CLAIM" at 0.
    void OnIntervalUpdate(int64_t tick);
    void ShowGiftAnim();
    // The badge for a positive count, then Refresh.
    void OnNumModifyAction(const RedPointNode& node) override;

    bool Counting() const { return _counting; }

    // VexaComp's children, then "CountDown" (Text), "CashParent", "CashParent/Image" and the object's own
    // Button as the gift button.
    void UseChildren();

private:
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _data;
    Core::Subscription _disposable;
    Tween::Sequence _seTimeGift;
    Core::Vector3 _transPos{};
    std::shared_ptr<TimeGiftEntity> _timeGiftEntity;
    bool _counting = false;
};

}  // namespace Game
