/*
 * Turns pointer events into a click, a repeated long-press callback and a release event. Pointer
 * down clears the press flags and, if a LongPressHandler is set, starts a coroutine that waits and
 * then calls it again and again. Pointer up decides from the flags whether the press was a click,
 * then stops the coroutine. A pause only raises a flag that the coroutine reads on each turn, so
 * the repeat timer itself goes on.
 */
#include "framework/widget/XLongPressButton.h"

#include <nlohmann/json.hpp>

#include "framework/audio/IAudio.h"
#include "framework/extra/Services.h"
#include "platform/async/Delay.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Game {

namespace {
// The fraction of a millisecond is cut off: 0.0125 s gives 12 ms.
int ToMs(float seconds) {
    return static_cast<int>(seconds * 1000);
}
}  // namespace

UI::Event<>& XLongPressButton::OnClick() {
    // Created on first request, so _clickHandler stays null while nobody has asked for the event,
    // and OnPointerUp tests for that.
    if (!_clickHandler) {
        _clickHandler = std::make_unique<UI::Event<>>();
    }
    return *_clickHandler;
}

UI::Event<>& XLongPressButton::UpHandler() {
    if (!_upHandler) {
        _upHandler = std::make_unique<UI::Event<>>();
    }
    return *_upHandler;
}

XLongPressButton::~XLongPressButton() {
    StopRoutine();
}

void XLongPressButton::Awake() {
    _audio = Norvik::Extra::Services::Find<Norvik::Extra::Audio::IAudio>();
    const Core::Vector3 s = transform().localScale();
    // Only a scale of zero on all three axes is replaced by one; otherwise the press scale, a
    // multiple of _initScale, would be zero too. A scale such as (1, 0, 1) is kept.
    _initScale = s.x == 0 && s.y == 0 && s.z == 0 ? Core::Vector3::one() : s;
}

void XLongPressButton::ScaleTween(Core::Vector3 from, Core::Vector3 to) {
    Scene::Transform* t = &transform();
    // The step captures a bare transform pointer, so the tween is linked to the object that owns
    // it. From 1 to 0.9, k = 0.5 sets 0.95.
    Tween::Float(0, 1, ClickDuration, [t, from, to](float k) { t->SetLocalScale(from + (to - from) * k); })
        .SetEase(Tween::Ease::Linear)
        .SetLink(gameObject());
}

void XLongPressButton::OnPointerDown(UI::PointerEventData&) {
    _isTriggerLongPress = false;
    _isExit = false;
    if (ClickAnim) {
        ScaleTween(Core::Vector3::one(), _initScale * ClickScaleTarget);
    }
    if (IsUseAudio && _audio) {
        _audio->SimplePlaySound(AudioName, 0, "mp3");
    }
    if (LongPressHandler) {
        StartRoutine();
    }
}

void XLongPressButton::OnPointerExit(UI::PointerEventData&) {
    _isExit = true;
}

void XLongPressButton::OnPointerUp(UI::PointerEventData&) {
    if (ClickAnim) {
        ScaleTween(_initScale * ClickScaleTarget, Core::Vector3::one());
    }
    // A click needs a release before the long press has triggered and without the pointer having
    // left. Coming back does not help, as _isExit is cleared here only by the next pointer down.
    // The release event below is raised in either case.
    if (!_isExit && !_isTriggerLongPress && _clickHandler) {
        _clickHandler->Invoke();
    }
    if (_upHandler) {
        _upHandler->Invoke();
    }
    if (LongPressHandler) {
        StopRoutine();
    }
}

void XLongPressButton::StartRoutine() {
    // A second press without a release in between must not leave the first routine running.
    StopRoutine();
    _asynLongPress = std::make_unique<Async::CancellationSource>();
    Tasks().Start(LongPressRoutine(this, _asynLongPress->Token()));
}

void XLongPressButton::StopRoutine() {
    if (_asynLongPress) {
        // Released before cancelling: the routine may end inside Cancel().
        std::unique_ptr<Async::CancellationSource> routine = std::move(_asynLongPress);
        routine->Cancel();
    }
}

Async::Task<> XLongPressButton::LongPressRoutine(XLongPressButton* self, Async::CancellationToken token) {
    // The token is cancelled before self goes away (stop, disable, destroy), and each wait ends with it.
    self->_isPauseLongPress = false;
    co_await Async::Delay(ToMs(self->_LongPressDelay), token);
    self->_isTriggerLongPress = true;
    int count = 0;
    while (true) {
        // While paused the loop keeps waiting but does not count, so the numbers passed to the
        // handler have no gap. With a delay of 0.5 s and an interval of 0.1 s, the handler gets 1
        // after about 0.5 s and 2 about 0.1 s later.
        if (!self->_isPauseLongPress) {
            ++count;
            if (self->LongPressHandler) {
                // A copy: the handler may replace itself.
                std::function<void(int)> handler = self->LongPressHandler;
                handler(count);
                // The handler may have stopped this routine, for example through
                // StopLongPressCallBack; the check ends it before self is used again.
                token.ThrowIfCancellationRequested();
            }
        }
        co_await Async::Delay(ToMs(self->_LongPressCallInterval), token);
    }
}

void XLongPressButton::TempPauseLongPress(float delay, std::function<void()> callBack) {
    // Runs on the destroy token, not on the press's own, so releasing the button or disabling it
    // does not cancel the pause and callBack still follows.
    Tasks().Start(PauseRoutine(this, ToMs(delay), std::move(callBack), DestroyToken()));
}

Async::Task<> XLongPressButton::PauseRoutine(XLongPressButton* self, int delayMs,
                                             std::function<void()> callBack, Async::CancellationToken token) {
    self->_isPauseLongPress = true;
    co_await Async::Delay(delayMs, token);
    self->_isPauseLongPress = false;
    if (callBack) {
        callBack();
    }
}

// Ends the repeats but leaves _isTriggerLongPress as it is, so releasing after a triggered long
// press still does not count as a click.
void XLongPressButton::StopLongPressCallBack() {
    if (LongPressHandler) {
        StopRoutine();
    }
}

void XLongPressButton::OnDisable() {
    StopRoutine();
}

void XLongPressButton::OnDestroy() {
    StopRoutine();
    _audio.reset();
}

void XLongPressButton::Deserialize(const nlohmann::json& f, const Scene::InstanceContext&) {
    Scene::Fields::RequireOnly(f,
                               {"AudioName", "ClickAnim", "IsUseAudio", "ClickDuration", "ClickScaleTarget",
                                "_LongPressDelay", "_LongPressCallInterval"},
                               "XLongPressButton");
    AudioName = Scene::Fields::ReadString(f, "AudioName", AudioName);
    ClickAnim = Scene::Fields::ReadBool(f, "ClickAnim", ClickAnim);
    IsUseAudio = Scene::Fields::ReadBool(f, "IsUseAudio", IsUseAudio);
    ClickDuration = Scene::Fields::ReadFloat(f, "ClickDuration", ClickDuration);
    ClickScaleTarget = Scene::Fields::ReadFloat(f, "ClickScaleTarget", ClickScaleTarget);
    // Both long-press times are kept in seconds and converted at each wait, so a changed interval
    // takes effect from the next wait on.
    _LongPressDelay = Scene::Fields::ReadFloat(f, "_LongPressDelay", _LongPressDelay);
    _LongPressCallInterval = Scene::Fields::ReadFloat(f, "_LongPressCallInterval", _LongPressCallInterval);
}

}  // namespace Game
