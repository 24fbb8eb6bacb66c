#pragma once
// FlyGiftComp: the fly gift's button on the HUD bar. Once started it waits FlyGiftInterval seconds, then
// flies the button across RectPanel in a wave (three 10 s legs and a 2 s exit, 32 s) and waits again; a
// tap opens UIVexaFlyGift. Its states travel on the named event "EventToUIFlyGift", whose only handler
// is this component. At most one interval timer runs. Main thread only.
//
// Template fields: "RectPanel" (RectTransform, the panel flown across; the button is anchored at its
// centre), "go_BtnFlyGift" (object with a Button). Services are looked up at creation. Templates of the
// game core cannot name this type, so the HUD attaches it with AttachFlyGift.
#include <any>
#include <memory>
#include <vector>

#include "game/event/EFlyGiftState.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/core/Math.h"
#include "platform/core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/tween/Handle.h"

namespace Norvik::Extra::Event {
class IEvent;
}
namespace Norvik::Extra::UI {
class IUI;
}
namespace Scene {
class RectTransform;
}

namespace Game {

class IConfig;

class FlyGiftComp : public Scene::Component {
public:
    static constexpr float LegDuration = 10.f;
    static constexpr float ExitDuration = 2.f;

    Scene::Ref<Scene::RectTransform> RectPanel;
    Scene::Ref<Scene::GameObject> go_BtnFlyGift;
    // Seconds between flights; the global setting once created.
    float FlyGiftInterval = 30.f;

    // Restarts the interval timer unless the gift is flying.
    void FlyGiftStart();
    EFlyGiftState GiftState() const { return _giftState; }

    void Awake() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    void FlyGiftRestart();
    Async::Task<> FlyGiftTimer();
    void OnFlyGiftHandler(const std::any& payload);
    void OnBtnGiftClick();
    void StartFly();
    // One leg of the wave: four straight moves of duration / 4 each, to (-x/2, high), (0, low),
    // (x/2, high) and (x, low).
    Tween::Sequence DoMoveYCurve(Scene::RectTransform& button, float x, float low, float high, float duration);
    void Raise(EFlyGiftState state);

    std::shared_ptr<IConfig> _config;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
    Core::Subscription _flyGiftEvent;
    Tween::Sequence _flygiftTween;
    std::unique_ptr<Async::TaskScope> _corFlyGift;
    EFlyGiftState _giftState = EFlyGiftState::ENone;
};

// Adds a FlyGiftComp to the inactive object (its own rect is the panel, its child "BtnFlyGift" the
// button) and activates it; nullptr without the object, the rect or the button.
FlyGiftComp* AttachFlyGift(Scene::GameObject* object);

}  // namespace Game
