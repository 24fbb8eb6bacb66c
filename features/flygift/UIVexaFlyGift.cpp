/*
 * Runs the four-box gift screen from filling to payout. DoStart fetches one pop per box, builds
 * the shuffle animation and draws the progress; a click then only asks for an ad, and the box
 * opens when OnAdHandler receives the matching ADEvent. The boxes' own states are the record of
 * progress: RefreshProg counts them, and DoDestroy uses them to choose which pops to cancel.
 * Leaving the screen raises EEnterNextCycle, which restarts the HUD button's timer.
 */
#include "features/flygift/UIVexaFlyGift.h"

#include <array>

#include "features/flygift/ItemFlyGiftBox.h"
#include "framework/audio/IAudio.h"
#include "framework/event/IEvent.h"
#include "framework/util/GameEx.h"
#include "framework/widget/CompEx.h"
#include "game/consts/GameConst.h"
#include "game/event/EventToUIFlyGift.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/GridLayoutGroup.h"
#include "services/ad/ADEvent.h"
#include "services/ad/IAD.h"
#include "services/fx/IFX.h"

namespace Game {

using Events::EventToUIFlyGift;

namespace {

// The currency and event name used to request a box's pop. The event name also serves as the box's
// ad placement and its key in _dic.
struct BoxDef {
    const char* currency;
    const char* event;
};
// Entry i belongs to child i of m_Items. The event names must differ, because OnAdHandler opens
// the first box whose name matches.
constexpr std::array<BoxDef, UIVexaFlyGift::BoxCount> kBoxes = {{
    {GameConst::CURRENCY_PP, GameConst::FlyPP1},
    {GameConst::CURRENCY_AM, GameConst::FlyAM1},
    {GameConst::CURRENCY_PP, GameConst::FlyPP2},
    {GameConst::CURRENCY_AM, GameConst::FlyAM2},
}};

}  // namespace

void UIVexaFlyGift::BindFields(Casual::FieldBinder& b) {
    UIBaseModel::BindFields(b);
    b.Field("m_BtnClose", m_BtnClose);
    b.Field("m_Items", m_Items);
    b.Field("m_Prog", m_Prog);
    b.Field("m_BtnReward", m_BtnReward);
}

void UIVexaFlyGift::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _fx = services.TryResolve<Norvik::SDK::FX::IFX>();
    _ad = services.TryResolve<Norvik::SDK::AD::IAD>();
    _audio = services.TryResolve<Norvik::Extra::Audio::IAudio>();
}

void UIVexaFlyGift::DoAwake() {
    if (m_Items != nullptr) {
        if (auto* grid = m_Items->gameObject().GetComponent<::UI::GridLayoutGroup>()) {
            // An active grid would put the boxes back in their cells while the tweens move them.
            grid->SetEnabled(false);
        }
    }
    if (_event) {
        _adEvent = _event->Register<Norvik::SDK::AD::ADEvent>([this](const std::any& p) { OnAdHandler(p); });
    }
    if (m_BtnReward != nullptr) {
        m_BtnReward->OnClick().AddListener([this] { OnFinalRewardClick(); });
    }
    if (m_BtnClose != nullptr) {
        m_BtnClose->OnClick().AddListener([this] { OnBtnReturnClick(); });
    }
}

void UIVexaFlyGift::DoStart() {
    if (_event) {
        // Hides the HUD button and stops its flight even if the screen was opened by something
        // other than a tap.
        _event->Call<EventToUIFlyGift>(EventToUIFlyGift(EFlyGiftState::EGiftClick));
    }
    // Comes first because the animation and the progress both read the boxes it collects.
    FillItemInfos();
    DoItemsAnim();
    RefreshProg();
}

void UIVexaFlyGift::DoDestroy() {
    _adEvent.Reset();
    // The cash service keeps a pop pending until it is used; a box left closed will never use its own.
    if (_fx) {
        for (const auto& [name, box] : _dic) {
            if (box->State() != EBoxState::EHasClick && !box->UnitId().empty()) {
                _fx->CancelEvent(box->UnitId());
            }
        }
    }
    // Covers every way out, including the final reward, which raises nothing itself.
    RaiseNextCycle();
}

void UIVexaFlyGift::FillItemInfos() {
    const int children = m_Items != nullptr ? m_Items->childCount() : 0;
    if (children < BoxCount) {
        Core::Log::Error(UIName() + ": the template lacks boxes");
    }
    // A skipped box leaves the later ones with their own definitions, since these go by child
    // index. It also keeps the final reward off, as fewer than four boxes can then open.
    for (int i = 0; i < BoxCount && i < children; ++i) {
        auto* box = m_Items->GetChild(i)->gameObject().GetComponent<ItemFlyGiftBox>();
        if (box == nullptr) {
            Core::Log::Error(UIName() + ": a box without ItemFlyGiftBox");
            continue;
        }
        const BoxDef& def = kBoxes[static_cast<size_t>(i)];
        std::optional<Norvik::SDK::FX::FXData> data = _fx ? _fx->GetFXData(def.currency, def.event) : std::nullopt;
        // An empty id marks a box without a pop; clicks, ad results, the badge and the cancel pass
        // all test for it.
        box->SetVexaId(data ? data->UnitId() : std::string());
        box->Init(data ? GameEx::FormatCash(data->FXResult().value, true, "$") : std::string(), def.event,
                  [this](ItemFlyGiftBox& b) { OnGiftClick(b); });
        // Pushed together with the _dic entry, so both lists keep the same length and DoItemsAnim
        // can pair them by index.
        _initPos.push_back(box->transform().position());
        _dic.emplace_back(def.event, box);
    }
}

// Builds one sequence for all boxes: 1 s to read the amounts, 0.8 s to flip, 0.4 s to gather and
// 0.4 s to spread, 2.6 s in total.
void UIVexaFlyGift::DoItemsAnim() {
    if (_dic.empty()) {
        return;
    }
    Tween::Sequence seq = Tween::NewSequence();
    seq.AppendInterval(1);
    bool first = true;
    for (const auto& [name, box] : _dic) {
        // Reset shows the box and preview opens its face at once. The third call records the
        // closed state now, but its flip waits for the sequence, so the amounts stay readable
        // during the pause.
        box->SwitchState(EBoxState::EResetToInit);
        box->SwitchState(EBoxState::EPreview);
        Tween::Handle flip = box->SwitchState(EBoxState::EToDefault);
        // The first tween of each stage is appended and the others join it, so all boxes move
        // together.
        first ? seq.Append(flip) : seq.Join(flip);
        first = false;
    }
    const Core::Vector3 middle = m_Items->position();
    first = true;
    for (const auto& [name, box] : _dic) {
        Tween::Handle gather = box->DoMoveTarget(middle);
        first ? seq.Append(gather) : seq.Join(gather);
        first = false;
    }
    // A shuffled set of the starting positions: boxes trade places on screen while their order in
    // _dic stays fixed.
    const std::vector<Core::Vector3> places = GameEx::UpsetList(_initPos);
    first = true;
    for (size_t i = 0; i < _dic.size(); ++i) {
        ItemFlyGiftBox* box = _dic[i].second;
        Tween::Tweener spread = Tween::Move(box->transform(), places[i], ItemFlyGiftBox::MoveDuration);
        // A box without a pop asks no ad, so it carries no badge.
        const bool hasPop = !box->UnitId().empty();
        // The badge waits for the end of the spread, because the switch to EToDefault has cleared
        // it.
        spread.OnComplete([box, hasPop] { box->SetAd(hasPop); });
        first ? seq.Append(spread) : seq.Join(spread);
        first = false;
    }
    if (Scene::GameObject* self = gameObject()) {
        seq.SetLink(*self);
    }
}

void UIVexaFlyGift::OnGiftClick(ItemFlyGiftBox& box) {
    if (box.UnitId().empty() || !_ad) {
        return;
    }
    // The box is not opened here; the outcome arrives as an ADEvent.
    Tasks().Start(_ad->ShowRewardAd(box.AdId(), false));
}

void UIVexaFlyGift::OnAdHandler(const std::any& payload) {
    const auto* e = std::any_cast<Norvik::SDK::AD::ADEvent>(&payload);
    if (e == nullptr || e->Status() != Norvik::SDK::AD::ADStatus::GIVEN) {
        return;
    }
    for (const auto& [name, box] : _dic) {
        if (name != e->Data().PlaceId() || box->UnitId().empty()) {
            continue;
        }
        if (_audio) {
            _audio->SimplePlaySound(OpenSound, 0, "mp3");
        }
        // The state changes before the two calls below: RefreshProg must count this box, and
        // DoDestroy must no longer cancel a pop that has been sent.
        box->SwitchState(EBoxState::EHasClick);
        RefreshProg();
        if (_fx) {
            _fx->SendEvent(box->UnitId());
        }
        return;
    }
}

void UIVexaFlyGift::RefreshProg() {
    int opened = 0;
    for (const auto& [name, box] : _dic) {
        opened += box->State() == EBoxState::EHasClick ? 1 : 0;
    }
    if (m_Prog != nullptr) {
        m_Prog->SetProg(static_cast<float>(opened), static_cast<float>(BoxCount));
    }
    if (m_BtnReward == nullptr) {
        return;
    }
    // Compared with BoxCount rather than the number of boxes found, so an incomplete template
    // never makes the reward ready. Three open boxes show 3 of 4 and leave the button unlit.
    const bool ready = opened == BoxCount;
    Scene::GameObject& button = m_BtnReward->gameObject();
    CompEx::SetEffectEnable(button, ready);
    if (button.transform().childCount() > 0) {
        button.transform().GetChild(0)->gameObject().SetActive(ready);
    }
    if (ready) {
        ShowBtnRewardAnim();
    }
}

void UIVexaFlyGift::ShowBtnRewardAnim() {
    Scene::Transform& t = m_BtnReward->transform();
    // Clears tweens already on the button, so repeated refreshes do not stack their swings. The
    // caller has checked that m_BtnReward exists.
    Tween::Kill(&t);
    Tween::PunchRotation(t, {0, 0, 20}, 1, 10, 1).SetDelay(0.6f).SetLoops(-1, Tween::LoopType::Yoyo);
}

void UIVexaFlyGift::OnFinalRewardClick() {
    if (_fx) {
        _fx->SendEvent(GameConst::CURRENCY_PP, GameConst::BoxPP);
    }
    if (m_BtnReward != nullptr) {
        Scene::Transform& t = m_BtnReward->transform();
        Tween::Kill(&t);
        // Killing the swing leaves the button at whatever angle it had reached, so it is set
        // upright by hand.
        t.SetLocalEulerAngles({0, 0, 0});
        CompEx::SetEffectEnable(m_BtnReward->gameObject(), false);
        if (t.childCount() > 0) {
            t.GetChild(0)->gameObject().SetActive(false);
        }
    }
    Close();
}

void UIVexaFlyGift::OnBtnReturnClick() {
    Close();
    // DoDestroy raises the same event; a repeat merely starts the HUD's interval over.
    RaiseNextCycle();
}

void UIVexaFlyGift::RaiseNextCycle() {
    if (_event) {
        _event->Call<EventToUIFlyGift>(EventToUIFlyGift(EFlyGiftState::EEnterNextCycle));
    }
}

}  // namespace Game
