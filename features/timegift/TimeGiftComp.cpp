#include "features/timegift/TimeGiftComp.h"

#include "features/redpoint/RedPointNode.h"
#include "framework/extra/Services.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "framework/ui/IUI.h"
#include "game/data/TimeGiftEntity.h"
#include "game/ui/UITypes.h"
#include "platform/rx/Interval.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "services/fx/IFX.h"

namespace Game {

namespace {

constexpr float kHop = 30.f;
constexpr float kHopTime = 0.15f;

}  // namespace

void TimeGiftComp::UseChildren() {
    VexaComp::UseChildren("");
    if (Scene::Transform* text = transform().Find("CountDown")) {
        go_CountDown = text->gameObject().GetComponent<::UI::Text>();
    }
    go_CashParent = transform().Find("CashParent");
    go_Image = transform().Find("CashParent/Image");
    go_TimeGift = gameObject().GetComponent<::UI::Button>();
}

void TimeGiftComp::Awake() {
    using Norvik::Extra::Services;
    _ui = Services::Find<Norvik::Extra::UI::IUI>();
    _fx = Services::Find<Norvik::SDK::FX::IFX>();
    _data = Services::Find<Norvik::Extra::Persist::IEntity>();
    _timeGiftEntity = _data ? _data->Get<TimeGiftEntity>() : nullptr;
    if (::UI::Button* button = go_TimeGift.Get()) {
        button->onClick().AddListener([this] { Tasks().Start(OnButtonClick()); });
    }
    if (Scene::Transform* hop = go_CashParent.Get()) {
        _transPos = hop->localPosition();
    }
}

void TimeGiftComp::Start() {
    _disposable = Rx::Interval(1000, [this](int64_t tick) { OnIntervalUpdate(tick); });
}

void TimeGiftComp::OnDestroy() {
    _disposable.Reset();
    _seTimeGift.Kill();
}

void TimeGiftComp::OnIntervalUpdate(int64_t /*tick*/) {
    if (!_timeGiftEntity) {
        return;
    }
    const int64_t r = _timeGiftEntity->NextTrophyRemainTicks;
    if (r <= 0) {
        _counting = false;
        if (go_CountDown != nullptr) {
            go_CountDown->SetText(ClaimText);
        }
        return;
    }
    _counting = true;
    _seTimeGift.Kill();
    if (go_CountDown != nullptr) {
        go_CountDown->SetText(Norvik::Extra::Utils::ExtraTime::FormatDHM(r, ":"));
    }
    _timeGiftEntity->NextTrophyRemainTicks = r - 1;
    _timeGiftEntity->UpdateEntity();
}

void TimeGiftComp::Refresh() {
    OnIntervalUpdate(0);
    if (_timeGiftEntity && _timeGiftEntity->NextTrophyRemainTicks <= 0) {
        ShowGiftAnim();
        return;
    }
    if (Scene::Transform* hop = go_CashParent.Get()) {
        hop->SetLocalPosition(_transPos);
    }
    if (Scene::Transform* image = go_Image.Get()) {
        image->SetLocalEulerAngles({0, 0, 0});
    }
    if (_seTimeGift.IsPlaying()) {
        _seTimeGift.Kill();
    }
}

void TimeGiftComp::ShowGiftAnim() {
    _seTimeGift.Kill();
    if (go_CountDown != nullptr) {
        go_CountDown->SetText(ClaimText);
    }
    Scene::Transform* hop = go_CashParent.Get();
    Scene::Transform* image = go_Image.Get();
    if (hop == nullptr || image == nullptr) {
        return;
    }
    _seTimeGift = Tween::NewSequence();
    _seTimeGift.Append(Tween::LocalMoveY(*hop, _transPos.y + kHop, kHopTime));
    _seTimeGift.Append(Tween::ShakeRotation(*image, 0.5f, {0, 0, 40}, 50, 40, true));
    _seTimeGift.Append(Tween::LocalMoveY(*hop, _transPos.y, kHopTime));
    _seTimeGift.AppendInterval(1);
    _seTimeGift.SetLoops(Tween::kInfiniteLoops, Tween::LoopType::Restart).SetLink(gameObject());
    _seTimeGift.Play();
}

void TimeGiftComp::OnNumModifyAction(const RedPointNode& node) {
    if (Scene::GameObject* badge = m_RedPoint.Get()) {
        badge->SetActive(node.PointNum > 0);
    }
    Refresh();
}

Async::Task<> TimeGiftComp::OnButtonClick() {
    if (!_timeGiftEntity || _timeGiftEntity->NextTrophyRemainTicks > 0 || !_ui) {
        co_return;
    }
    // By name: the trophy screen belongs to the cash-out screens, which this library does not see.
    co_await _ui->OpenUIAsync(TrophyScreen, CreateScreen(TrophyScreen), Norvik::Extra::UI::Args{});
}

}  // namespace Game
