#pragma once
// XLongPressButton: a button that repeats while held. Pointer down scales the object up (ClickAnim) and
// plays AudioName (IsUseAudio); with a LongPressHandler it starts the repeat routine: after
// _LongPressDelay seconds held the handler gets 1 at once, then 2, 3, ... every _LongPressCallInterval
// seconds (game time), until the pointer goes up. Pointer up scales back, raises OnClick only when the
// pointer stayed on the object and the press never reached the repeat phase, then raises UpHandler.
// TempPauseLongPress holds the count for a while (the ticks go on, no calls are made). Disabling or
// destroying the widget stops the routine.
#include <functional>
#include <memory>
#include <string>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerEvents.h"

namespace Norvik::Extra::Audio {
class IAudio;
}

namespace Game {

class XLongPressButton : public Scene::Component,
                         public UI::IPointerUpHandler,
                         public UI::IPointerDownHandler,
                         public UI::IPointerExitHandler {
public:
    std::string AudioName = "click";
    bool ClickAnim = true;
    bool IsUseAudio = true;
    float ClickDuration = 0.2f;           // seconds of each scale tween
    float ClickScaleTarget = 1.2f;        // pressed scale, a factor of the initial scale
    float _LongPressDelay = 1;            // seconds held before the first repeat
    float _LongPressCallInterval = 0.1f;  // seconds between repeats
    // The repeat handler; gets the repeat count 1, 2, 3, ... of the current press.
    std::function<void(int)> LongPressHandler;

    // Created on first read.
    UI::Event<>& OnClick();
    UI::Event<>& UpHandler();

    // Pauses the repeats for delay seconds (truncated to whole ms, game time), then calls callBack.
    void TempPauseLongPress(float delay, std::function<void()> callBack = {});
    // Stops the repeat routine (when LongPressHandler is set).
    void StopLongPressCallBack();
    void SwitchClickAnim(bool isAnim) { ClickAnim = isAnim; }

    // Read access (tests and dumps).
    const Core::Vector3& initScale() const { return _initScale; }
    bool isTriggerLongPress() const { return _isTriggerLongPress; }
    bool isPauseLongPress() const { return _isPauseLongPress; }
    bool isRepeating() const { return _asynLongPress != nullptr; }

    void OnPointerDown(UI::PointerEventData& eventData) override;
    void OnPointerUp(UI::PointerEventData& eventData) override;
    void OnPointerExit(UI::PointerEventData& eventData) override;

    ~XLongPressButton() override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Fields: "AudioName", "ClickAnim", "IsUseAudio", "ClickDuration", "ClickScaleTarget",
    // "_LongPressDelay", "_LongPressCallInterval".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    static Async::Task<> LongPressRoutine(XLongPressButton* self, Async::CancellationToken token);
    static Async::Task<> PauseRoutine(XLongPressButton* self, int delayMs, std::function<void()> callBack,
                                      Async::CancellationToken token);
    void StartRoutine();
    void StopRoutine();
    void ScaleTween(Core::Vector3 from, Core::Vector3 to);

    Core::Vector3 _initScale{1, 1, 1};
    std::unique_ptr<UI::Event<>> _clickHandler;
    std::unique_ptr<UI::Event<>> _upHandler;
    // The running repeat routine: cancelling it stops the routine.
    std::unique_ptr<Async::CancellationSource> _asynLongPress;
    bool _isTriggerLongPress = false;
    bool _isExit = false;
    bool _isPauseLongPress = false;
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
};

}  // namespace Game
