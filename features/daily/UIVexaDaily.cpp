/*
 * Runs the daily screen from two halves that share one DailyEntity record. DoStart fetches the
 * record from the injected store, fills the day cells and calls OnlineRefresh, which draws the
 * online steps and starts the countdown if a step is left. The countdown polls the online seconds
 * until the step is due, then swaps the time for the claim text. Signing and claiming both change
 * the record and end in CloseSelf, so the screen does not redraw itself for a following step.
 * Inject has to run before DoStart, which stops early without a store.
 */
#include "features/daily/UIVexaDaily.h"

#include <algorithm>
#include <string>

#include "features/daily/ItemSign.h"
#include "framework/behaviour/CComponent.h"
#include "framework/audio/IAudio.h"
#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "framework/util/SceneObject_Ex.h"
#include "framework/widget/CompEx.h"
#include "framework/widget/XScaleButton.h"
#include "game/consts/GameConst.h"
#include "game/data/TbRedPoint.h"
#include "game/interfaces/IRedPoint.h"
#include "game/interfaces/IVexa.h"
#include "platform/app/Container.h"
#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "services/fx/IFX.h"

namespace Game {

using Norvik::Extra::Utils::ExtraTime;

namespace {

constexpr int kCells = 7;
constexpr int kSteps = 4;

}  // namespace

void UIVexaDaily::BindFields(Casual::FieldBinder& b) {
    UIBaseModel::BindFields(b);
    b.Field("m_BtnClose", m_BtnClose);
    b.Field("m_BtnClaim", m_BtnClaim);
    b.Field("m_ContainerItems", m_ContainerItems);
    b.Field("m_TxtTime", m_TxtTime);
    b.Field("m_AmzIcons", m_AmzIcons);
    b.Field("m_Fill", m_Fill);
    b.Field("m_TxtClaim", m_TxtClaim);
}

void UIVexaDaily::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _fxController = services.TryResolve<Norvik::SDK::FX::IFX>();
    _data = services.TryResolve<Norvik::Extra::Persist::IEntity>();
    _audio = services.TryResolve<Norvik::Extra::Audio::IAudio>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _redPoint = services.TryResolve<IRedPoint>();
}

void UIVexaDaily::DoAwake() {
    if (m_BtnClose != nullptr) {
        m_BtnClose->OnClick().AddListener([this] { CloseSelf(); });
    }
    if (m_BtnClaim != nullptr) {
        m_BtnClaim->OnClick().AddListener([this] { OnBtnClaimClick(); });
    }
}

void UIVexaDaily::DoStart() {
    if (!_data) {
        Core::Log::Error(UIName() + ": no record store");
        return;
    }
    _daily = _data->Get<DailyEntity>();
    // A short template still gets the cells it has: with 5 children, days 1 to 5 are set up and
    // the error is logged. A missing container counts as 0 cells.
    const int cells = m_ContainerItems != nullptr ? std::min(kCells, m_ContainerItems->childCount()) : 0;
    if (cells < kCells) {
        Core::Log::Error(UIName() + ": the template lacks day cells");
    }
    for (int i = 0; i < cells; ++i) {
        auto* item = m_ContainerItems->GetChild(i)->gameObject().GetComponent<ItemSign>();
        if (item != nullptr) {
            const int day = i + 1;
            item->Set(EDailyType::EPP, day, _daily->GetSignStatus(day), [this](ItemSign& cell) { OnBtnSignIn(cell); });
        }
    }
    OnlineRefresh();
}

void UIVexaDaily::OnlineRefresh() {
    // The old countdown is dropped before anything else, so the screen holds at most one, and none
    // once all steps are claimed.
    _countdown.reset();
    Icons(_daily->OnlineCanGainTimes, true);
    Fill();
    if (_daily->TodayGainOnlineTimes >= kSteps) {
        SetShown(m_BtnClaim, false);
        return;
    }
    SetShown(m_BtnClaim, true);
    // The scope takes the host's destroy token, which ties the loop to the life of the screen's
    // object.
    _countdown = std::make_unique<Async::TaskScope>(host()->DestroyToken());
    _countdown->Start(Countdown());
}

Async::Task<> UIVexaDaily::Countdown() {
    // Both values are read once for the whole wait: a claim here closes the screen, so the loop
    // has no next step to move on to.
    const int gain = _daily->TodayGainOnlineTimes;
    const int max = OnlineDuration(gain);
    SetShown(m_TxtTime, true);
    SetShown(m_TxtClaim, false);
    while (true) {
        const int64_t online = _app ? _app->OnlineTotalDuration() : 0;
        // Either enough online seconds or a reward already waiting in the record ends the wait.
        // Without _app the seconds stay 0 and only the record can end it.
        if (online >= max || _daily->OnlineCanGainTimes > 0) {
            SetShown(m_TxtTime, false);
            SetShown(m_TxtClaim, true);
            Icons(1, false);
            Fill();
            co_return;
        }
        Fill(gain, max);
        if (m_TxtTime != nullptr) {
            m_TxtTime->SetText(ExtraTime::FormatHMS(max - online, ":"));
        }
        co_await Async::Delay(1000);
    }
}

void UIVexaDaily::Icons(int can, bool start) {
    if (m_AmzIcons == nullptr || m_AmzIcons->childCount() < kSteps) {
        return;
    }
    const int a = _daily->TodayGainOnlineTimes;
    for (int i = 0; i < kSteps; ++i) {
        Scene::Transform* step = m_AmzIcons->GetChild(i);
        if (step->childCount() < 2) {
            continue;
        }
        if (auto* label = step->GetChild(1)->gameObject().GetComponent<::UI::Text>()) {
            // Whole minutes, rounded down: a duration of 90 seconds would read "1m".
            label->SetText(std::to_string(OnlineDuration(i) / 60) + "m");
        }
        Scene::Transform* icon = step->GetChild(0);
        if (icon->childCount() > 1) {
            icon->GetChild(1)->gameObject().SetActive(i < a);
        }
        // Steps below a are claimed, and the next can steps are claimable. With a = 1 and can = 1,
        // step 0 carries the claimed mark, steps 0 and 1 keep their effect, only step 1 shakes,
        // and steps 2 and 3 are switched off.
        const bool claimable = i < can + a;
        CompEx::SetEffectEnable(icon->gameObject(), claimable);
        if (claimable && i >= a) {
            Tasks().Start(Shake(icon, start));
        }
    }
}

Async::Task<> UIVexaDaily::Shake(Scene::Transform* icon, bool start) {
    if (start) {
        co_await Async::Delay(1000);
    }
    // The screen may have been closed during the delay, so the flag is tested before the icon is
    // touched.
    if (_isDes) {
        co_return;
    }
    const float y = icon->localPosition().y;
    // One round takes 1.8 seconds: 0.15 up by 10, 0.5 of shaking, 0.15 back to y and a pause of 1.
    // It repeats without end, so the link to the icon's object is what ends it.
    Tween::Sequence seq = Tween::NewSequence();
    seq.Append(Tween::LocalMoveY(*icon, y + 10, 0.15f));
    seq.Append(Tween::ShakeRotation(*icon, 0.5f, {0, 0, 40}, 50, 40, true).OnStart([icon] {
        icon->SetLocalEulerAngles({0, 0, 0});
    }));
    seq.Append(Tween::LocalMoveY(*icon, y, 0.15f));
    seq.AppendInterval(1);
    seq.SetLoops(-1, Tween::LoopType::Restart).SetLink(icon->gameObject());
}

void UIVexaDaily::Fill() {
    // With all four steps claimed there is no next duration to measure against, so the bar is set
    // full without the formula.
    if (_daily->TodayGainOnlineTimes >= kSteps) {
        if (m_Fill != nullptr) {
            m_Fill->SetFillAmount(1);
        }
        SetShown(m_BtnClaim, false);
        return;
    }
    Fill(_daily->TodayGainOnlineTimes, OnlineDuration(_daily->TodayGainOnlineTimes));
}

void UIVexaDaily::Fill(int gain, int max) {
    if (m_Fill != nullptr) {
        m_Fill->SetFillAmount(FillAmount(gain, max));
    }
}

float UIVexaDaily::FillAmount(int gain, int max) const {
    if (gain <= 0 || max <= 0) {
        return 0;
    }
    const float online = _app ? static_cast<float>(_app->OnlineTotalDuration()) : 0.f;
    // The first step has no stretch of its own, so three stretches remain for steps 1 to 3. With
    // gain 2, max 600 and 300 seconds online this gives (0.5 + 1) / 3 = 0.5.
    return (online / static_cast<float>(max) + static_cast<float>(gain - 1)) / 3.f;
}

int UIVexaDaily::OnlineDuration(int step) const {
    const auto& steps = GameConst::OnlineDuration;
    // A step outside the table takes its nearest entry, so -1 reads the first and a too large one
    // the last. The table must not be empty.
    return steps[static_cast<size_t>(std::clamp(step, 0, static_cast<int>(steps.size()) - 1))];
}

void UIVexaDaily::OnBtnSignIn(ItemSign& item) {
    if (item.DailyType() == EDailyType::EPP && _fxController) {
        _fxController->SendEvent(GameConst::CURRENCY_PP, "SignPP");
    }
    if (_audio) {
        _audio->SimplePlaySound("ui_pop_close", 0, "mp3");
    }
    if (_daily) {
        _daily->SureSignIn(ExtraTime::GetUTCTimeStamp());
    }
    CloseSelf();
}

void UIVexaDaily::OnBtnClaimClick() {
    // The claim button is also visible while the countdown runs, so a click can arrive with no
    // reward waiting; it changes nothing.
    if (!_daily || _daily->OnlineCanGainTimes <= 0) {
        return;
    }
    // The reward is taken from the record first, so the count read for the badge below is what
    // remains after this claim.
    _daily->OnlineRewardGainOnce();
    if (_fxController) {
        _fxController->SendEvent(GameConst::CURRENCY_AM, "OnlineAM");
    }
    if (_app) {
        _app->ClearOnlineDuration();
    }
    // The record outlives the screen: keep it for the badge after the close.
    std::shared_ptr<DailyEntity> daily = _daily;
    std::shared_ptr<IRedPoint> redPoint = _redPoint;
    CloseSelf();
    if (redPoint && redPoint->RedPointTable() != nullptr) {
        redPoint->SetRedPointNum(redPoint->RedPointTable()->Daily(), daily->OnlineCanGainTimes);
    }
}

void UIVexaDaily::CloseSelf() {
    // The countdown is dropped and the flag set before Close, so a Shake still in its delay finds
    // the flag and starts no animation.
    _countdown.reset();
    _isDes = true;
    Close();
}

}  // namespace Game
