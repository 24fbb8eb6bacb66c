/*
 * Runs the lottery's main screen, from the idle countdown through a played-out draw and back to
 * idle. A one-second tick either rewrites the countdown or, once a result waits in the
 * LottoEntity, starts the Roll coroutine, which hands the stored winners to the ball machine and
 * shows the balls in slots. RollOver then clears the waiting flag, opens the rewards screen and
 * gives the buttons back. Raises and further lines go through ads, whose rewards return as events.
 * DoAwake has to run before DoStart, since it guarantees an entity and fills the group list.
 */
#include "minigames/lotto/screens/UIVexaLotto.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include "framework/audio/IAudio.h"
#include "framework/data/IExtraData.h"
#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "framework/ui/IUI.h"
#include "framework/util/GameEx.h"
#include "framework/util/SceneObject_Ex.h"
#include "framework/widget/CompEx.h"
#include "framework/widget/XLabel.h"
#include "game/config/IConfig.h"
#include "game/consts/GameConst.h"
#include "game/data/Tables.h"
#include "game/data/TbGlobalConfig.h"
#include "game/data/TbRedPoint.h"
#include "game/event/EventLottoNumbers.h"
#include "game/event/EventTipMessage.h"
#include "game/interfaces/IRedPoint.h"
#include "game/ui/UITypes.h"
#include "game/ui/widget/GuideMask.h"
#include "minigames/lotto/machine/LottoPhysic.h"
#include "minigames/lotto/screens/LottoGuide.h"
#include "minigames/lotto/ui/LottoGroup.h"
#include "minigames/lotto/ui/Marquee.h"
#include "minigames/lotto/ui/YourGroup.h"
#include "platform/app/Container.h"
#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/rx/Interval.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "services/ad/ADEvent.h"
#include "services/ad/IAD.h"
#include "services/fx/FXMoney.h"
#include "services/fx/IFX.h"

namespace Game::Lotto {

namespace {

using Norvik::Extra::Utils::ExtraTime;

constexpr int kBallNum = 35;
// Zero is a real ball number here, which leaves negative values free to mean "no ball", as Roll
// tests after each RollOnce.
constexpr int kMinNumber = 0;
constexpr int kMaxNumber = 59;
constexpr int64_t kBetGrace = 1800;  // seconds after the next slot during which BET still takes lines

// The guide's steps over the targets m_YourNumbers, m_GroupFrame, m_BtnExplain, m_SelectGroupButton.
constexpr GuideStep kGuide[] = {
    {"Click the up icon to expand the number groups you already have. Players can have up to 6 groups of "
     "numbers, and each group can participate in the winning",
     {0.5f, -0.3f},
     {0.f, 0.f}},
    {"Click the \"BET\" button to add a chance to select a number for yourself.Click the \"Raise\" button to "
     "add a note to the currently displayed number group",
     {0.5f, 0.3f},
     {0.f, 0.5f}},
    {"Go to the game rules page for more information", {1.f, 1.f}, {-0.1f, 0.6f}},
    {"", {1.f, 1.f}, {-0.1f, 0.6f}},
};
// Has to equal the length of _tutorialTargets, and the order has to match too, because PlayGuide
// uses one index for both lists.
constexpr int kGuideSteps = static_cast<int>(std::size(kGuide));

// A null part gives a null rect instead of being dropped, so the entries after it in
// _tutorialTargets keep their step numbers.
Scene::RectTransform* RectOf(Scene::Component* part) {
    return part != nullptr ? part->gameObject().rectTransform() : nullptr;
}

void SetInteractable(::UI::Button* button, bool value) {
    if (button != nullptr) {
        button->SetInteractable(value);
    }
}

}  // namespace

// The string keys tie the members to the template: a member may be renamed freely, but its key has
// to stay the one the template uses.
void UIVexaLotto::BindFields(Casual::FieldBinder& b) {
    UIBaseModel::BindFields(b);
    b.Field("m_BtnAM", m_BtnAM);
    b.Field("m_BtnPP", m_BtnPP);
    b.Field("m_TimeText", m_TimeText);
    b.Field("m_PastDrawsButton", m_PastDrawsButton);
    b.Field("m_SelectGroupButton", m_SelectGroupButton);
    b.Field("m_FillingButton", m_FillingButton);
    b.Field("m_ArrowUpButton", m_ArrowUpButton);
    b.Field("m_ArrowDownButton", m_ArrowDownButton);
    b.Field("m_BtnReturn", m_BtnReturn);
    b.Field("m_BtnExplain", m_BtnExplain);
    b.Field("m_Group0", m_Group0);
    b.Field("m_Group1", m_Group1);
    b.Field("m_Group2", m_Group2);
    b.Field("m_Group3", m_Group3);
    b.Field("m_Group4", m_Group4);
    b.Field("m_Group5", m_Group5);
    b.Field("m_YourNumbers", m_YourNumbers);
    b.Field("m_PopUP", m_PopUP);
    b.Field("m_LottoICon", m_LottoICon);
    b.Field("m_Marquee", m_Marquee);
    b.Field("m_IconAd", m_IconAd);
    b.Field("m_Pan", m_Pan);
    b.Field("m_DailyTitle", m_DailyTitle);
    b.Field("m_LotteryDrawing", m_LotteryDrawing);
    b.Field("m_GroupFrame", m_GroupFrame);
    b.Field("m_GuideMask", m_GuideMask);
}

// TryResolve may leave any of these pointers null. The methods below test a service before using
// it, so a missing one switches off its feature instead of the screen; keep that test in new code.
void UIVexaLotto::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _entityStore = services.TryResolve<Norvik::Extra::Persist::IEntity>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _fx = services.TryResolve<Norvik::SDK::FX::IFX>();
    _ad = services.TryResolve<Norvik::SDK::AD::IAD>();
    _audio = services.TryResolve<Norvik::Extra::Audio::IAudio>();
    _extraData = services.TryResolve<Norvik::Extra::Data::IExtraData>();
    _config = services.TryResolve<IConfig>();
    _redPoint = services.TryResolve<IRedPoint>();
}

void UIVexaLotto::DoAwake() {
    if (_event) {
        _moneySub =
            _event->Register<Norvik::SDK::FX::FXMoney>([this](const std::any& p) { OnFxMoneyHandler(p); });
        _numbersSub = _event->Register<Game::Event::EventLottoNumbers>(
            [this](const std::any& p) { OnLottoNumbers(p); });
        _adSub = _event->Register<Norvik::SDK::AD::ADEvent>([this](const std::any& p) { OnAdHandler(p); });
    }
    // The panel starts lowered at POP_START_Y, so the up arrow is the one that has something to
    // do.
    SetShown(m_ArrowDownButton, false);
    SetShown(m_ArrowUpButton, true);
    BindClick(m_PastDrawsButton, [this] { OpenByName("UIPastDraw"); });
    BindClick(m_SelectGroupButton, [this] { OnSelectGroupClick(); });
    BindClick(m_FillingButton, [this] { OnFillingClick(); });
    BindClick(m_BtnExplain, [this] { OpenByName("UIExplanation"); });
    if (_entityStore) {
        _lottoEntity = _entityStore->Get<LottoEntity>();
    }
    // The other methods dereference _lottoEntity without a test, so it must be non-null from here
    // on, even when no store could supply a record.
    if (!_lottoEntity) {
        Core::Log::Error(UIName() + ": no record store, the lottery record stays in memory");
        _lottoEntity = std::make_shared<LottoEntity>();
    }
    if (m_Marquee != nullptr) {
        m_Marquee->Init();
    }
    SetShown(m_LotteryDrawing, false);
    _tutorialTargets = {RectOf(m_YourNumbers), m_GroupFrame, RectOf(m_BtnExplain),
                        RectOf(m_SelectGroupButton)};
    // ShowLottos indexes this list up to kGroupCount without checking its size, so it must hold
    // six entries; an unbound group stays in place as null and is skipped there.
    _groups = {m_Group0, m_Group1, m_Group2, m_Group3, m_Group4, m_Group5};
}

void UIVexaLotto::DoStart() {
    if (_ad) {
        _ad->HideBannerAD();
    }
    // Asks the store again and replaces the pointer only when it gets a record, so the in-memory
    // fallback from DoAwake survives a store that returns none.
    if (_entityStore) {
        if (auto stored = _entityStore->Get<LottoEntity>()) {
            _lottoEntity = stored;
        }
    }
    _tick = Rx::Interval(1000, [this](int64_t) { ShowRollAndTick(); });
    // Called directly as well, since the interval would otherwise leave the countdown stale for
    // the first second and delay a waiting draw.
    ShowRollAndTick();
    HideSlots();
    RefreshBtn();
    RefreshCash();
    BindClick(m_BtnReturn, [this] { OnReturnClick(); });
    if (m_PopUP != nullptr) {
        m_PopUP->SetAnchoredPosition({0.f, POP_START_Y});
    }
    ShowLottos();
    BindClick(m_ArrowUpButton, [this] { MovePanel(POP_TARGET_Y, true); });
    BindClick(m_ArrowDownButton, [this] { MovePanel(POP_START_Y, false); });
    if (m_GuideMask != nullptr) {
        m_GuideMask->clickAction = [this] { OnGuideClick(); };
    }
    // TutorialID stays 0 until PlayGuide has gone past its last step, so a guide left halfway
    // starts again from step 0 on the next visit.
    if (_lottoEntity->TutorialID == 0) {
        if (m_GuideMask != nullptr) {
            m_GuideMask->Init();
        }
        tutorialIndex = 0;
        PlayGuide();
    }
}

void UIVexaLotto::OnGuideClick() {
    // Once the guide has saved its TutorialID, further taps on the mask are ignored; without this
    // a late tap would run the closing step again.
    if (_destroyed || _lottoEntity->TutorialID != 0) {
        return;
    }
    ++tutorialIndex;
    PlayGuide();
}

void UIVexaLotto::PlayGuide() {
    if (m_GuideMask == nullptr) {
        Core::Log::Error(UIName() + ": no guide mask, the guide is skipped");
        return;
    }
    // With four steps, DoStart shows index 0, the first three taps show 1 to 3, and the fourth tap
    // makes the index 4 and lands here. That last tap also acts as a press on the BET button.
    if (tutorialIndex >= kGuideSteps) {
        OnSelectGroupClick();
        _lottoEntity->SaveTutorialID(1);
        m_GuideMask->Close();
        return;
    }
    PlayGuideStep(*m_GuideMask, _tutorialTargets, tutorialIndex, kGuide[tutorialIndex], UIName());
}

// Sets _destroyed before cancelling, so that coroutines resumed by the cancel already see it. The
// subscriptions are dropped afterwards because their callbacks capture this.
void UIVexaLotto::DoDestroy() {
    _destroyed = true;
    // Ends a draw in progress now, while the screen is whole; Given stays set for the next visit.
    Tasks().Cancel();
    _tick.Reset();
    // A draw cut short does not reach the reset at the end of RollOver, and this flag is static,
    // so it would otherwise stay true after the screen is gone.
    GameConst::Rolling = false;
    _moneySub.Reset();
    _numbersSub.Reset();
    _adSub.Reset();
}

float UIVexaLotto::Cash(const char* currency) const {
    return _fx ? _fx->GetCurrentCash(currency) : 0.f;
}

// Without a config the interval is 0: the countdown then shows zero once LastDrawTicks has passed,
// and the BET highlight lasts just the grace time after it.
int32_t UIVexaLotto::DrawInterval() const {
    return _config && _config->Global() != nullptr ? _config->Global()->DrawInterval() : 0;
}

void UIVexaLotto::RefreshCash() {
    auto show = [this](XLabel* label, const char* currency) {
        if (label != nullptr && label->Title() != nullptr) {
            label->Title()->SetText(GameEx::FormatCash(Cash(currency), true, "$"));
        }
    };
    show(m_BtnAM, GameConst::CURRENCY_AM);
    show(m_BtnPP, GameConst::CURRENCY_PP);
}

// The payload is ignored; both balances are read again from the money service, so the labels
// cannot drift from it by adding up changes.
void UIVexaLotto::OnFxMoneyHandler(const std::any&) {
    Core::Log::Info("VEXA LOTTO OnFxMoneyHandler");
    RefreshCash();
}

void UIVexaLotto::OnLottoNumbers(const std::any&) {
    RefreshBtn();
    ShowLottos();
}

// Swaps the two looks of the BET button: its first child while there are no lines, the ad icon
// once there are some. OnSelectGroupClick later tests that icon before it shows an ad, so this has
// to run whenever the lines change.
void UIVexaLotto::RefreshBtn() {
    const bool hasLines = !_lottoEntity->UserLottos.empty();
    SetShown(m_IconAd, hasLines);
    if (m_SelectGroupButton != nullptr && m_SelectGroupButton->transform().childCount() > 0) {
        m_SelectGroupButton->transform().GetChild(0)->gameObject().SetActive(!hasLines);
    }
    const bool iconShown = m_IconAd != nullptr && m_IconAd->gameObject().activeSelf();
    Core::Log::Info(std::string("active :") + (hasLines ? "True" : "False") +
                    ", active self : " + (iconShown ? "True" : "False"));
}

void UIVexaLotto::ShowLottos() {
    RefreshBtn();
    const int64_t now = ExtraTime::GetLocalTimeStamp();
    // With LastDrawTicks 10000 and an interval of 3600 the next slot is 13600, and the highlight
    // lasts through 15399, provided PickIndex is below six. It is a visual hint:
    // OnSelectGroupClick does not test betOpen.
    const bool betOpen = _lottoEntity->PickIndex < kGroupCount &&
                         now < _lottoEntity->LastDrawTicks + DrawInterval() + kBetGrace;
    if (m_SelectGroupButton != nullptr) {
        CompEx::SetEffectEnable(m_SelectGroupButton->gameObject(), betOpen);
    }
    const auto& lines = _lottoEntity->UserLottos;
    for (int i = 0; i < kGroupCount; ++i) {
        LottoGroup* group = _groups[static_cast<size_t>(i)];
        if (group == nullptr) {
            continue;
        }
        // Groups past the end of the lines get an empty optional, so with two lines, groups 2 to 5
        // are told to show no line rather than keep an old one.
        std::optional<UserLotto> line;
        if (i < static_cast<int>(lines.size())) {
            line = lines[static_cast<size_t>(i)];
        }
        group->Show(line, i, _lottoEntity->MainIndex, true);
        group->LottoGroupAction = [this](int32_t index) { OnGroupClick(index); };
    }
    if (m_YourNumbers != nullptr) {
        // MainIndex may point outside the lines, for example when there are none yet; the panel
        // then gets an empty optional instead of a bad access.
        std::optional<UserLotto> main;
        const int32_t index = _lottoEntity->MainIndex;
        if (index >= 0 && index < static_cast<int32_t>(lines.size())) {
            main = lines[static_cast<size_t>(index)];
        }
        m_YourNumbers->Show(main);
    }
}

// The chosen index decides both which line m_YourNumbers shows and which line a later Raise reward
// multiplies.
void UIVexaLotto::OnGroupClick(int32_t index) {
    _lottoEntity->SetMainIndex(index);
    ShowLottos();
    _lottoEntity->UpdateEntity();
}

// Called by the tick and by DoStart, it picks between two states. A draw starts when Given is set
// and LastDrawTicks lies in the past; in any other case the countdown is refreshed.
void UIVexaLotto::ShowRollAndTick() {
    if (_destroyed) {
        return;
    }
    const int64_t now = ExtraTime::GetLocalTimeStamp();
    if (_lottoEntity->LastDrawTicks >= now || !_lottoEntity->Given) {
        if (m_TimeText != nullptr) {
            // Starting a draw hides this text and RollOver does not show it again. The first tick
            // after Given is cleared does so here.
            if (!m_TimeText->gameObject().activeSelf()) {
                m_TimeText->gameObject().SetActive(true);
            }
            // With LastDrawTicks 10000, an interval of 3600 and now 12000, 1600 seconds are left.
            // Past the slot the difference turns negative, so it is held at 0.
            const int64_t left = std::max<int64_t>(0, _lottoEntity->LastDrawTicks + DrawInterval() - now);
            m_TimeText->SetText(ExtraTime::FormatHMS(left, ":"));
        }
        return;
    }
    // The tick keeps firing during a draw while Given is still set; without this test each second
    // would clear the slots again and start another Roll.
    if (_startRoll) {
        return;
    }
    if (_redPoint && _config && _config->Tables() != nullptr) {
        _redPoint->SetRedPointNum(_config->Tables()->TbRedPoint().Lotto(), 1);
    }
    // Locked until RollOver, so that no line can be added or raised through these buttons while
    // the draw plays.
    SetDrawButtonsInteractable(false);
    SetShown(m_TimeText, false);
    SetShown(m_DailyTitle, false);
    SetShown(m_LotteryDrawing, true);
    HideSlots();
    Tasks().Start(Roll());
}

void UIVexaLotto::HideSlots() {
    if (m_Pan == nullptr) {
        return;
    }
    // Skips the first and last children. With eight children it hides 1 to 6, the places
    // ShoeTipBall fills for balls 0 to 5.
    for (int i = 1; i < m_Pan->childCount() - 1; ++i) {
        m_Pan->GetChild(i)->gameObject().SetActive(false);
    }
}

void UIVexaLotto::SetDrawButtonsInteractable(bool interactable) {
    SetInteractable(m_PastDrawsButton, interactable);
    SetInteractable(m_SelectGroupButton, interactable);
    SetInteractable(m_FillingButton, interactable);
}

// Plays the stored result rather than choosing one: the winners come from CurrentRecord and the
// machine only delivers them. Each wait is followed by a Gone test before the screen is touched
// again, and RollOver ends the run.
Async::Task<> UIVexaLotto::Roll() {
    if (_startRoll) {
        co_return;
    }
    _startRoll = true;
    GameConst::Rolling = true;
    // Still goes through RollOver, because returning here would leave Given and _startRoll set and
    // the buttons locked.
    if (!_lottoEntity->CurrentRecord || m_LottoICon == nullptr) {
        Core::Log::Error(UIName() + ": a result waits without a draw or a machine");
        co_await RollOver();
        co_return;
    }
    // Copied before the first wait, so the winners and the closing colour belong to one draw even
    // if CurrentRecord is replaced meanwhile.
    const LottoRecord record = *_lottoEntity->CurrentRecord;
    std::vector<int> winners(record.NormalBalls.begin(), record.NormalBalls.end());
    winners.push_back(record.ColorBall);
    m_LottoICon->StartLotto(kBallNum, winners, kMinNumber, kMaxNumber);
    if (_audio) {
        _audio->PauseMusic();
        _audio->SimpleOverlyingMusic("open.mp3", 0.5f, 1.f, 0.f);
    }
    // Must be true before RollSound starts, as its loop tests the flag first and would end at
    // once.
    _rolling = true;
    Tasks().Start(RollSound());
    const int colour = record.ColorBall;
    LottoPhysic* machine = m_LottoICon;
    co_await Async::WaitUntil([machine] { return machine->IsCreateComplete(); }, Tasks().Token());
    int idx = 0;
    int n = -1;
    do {
        co_await Async::Delay(800, Tasks().Token());
        if (Gone()) {
            co_return;
        }
        n = co_await m_LottoICon->RollOnce();
        if (Gone()) {
            co_return;
        }
        if (n < 0) {
            // The machine ran out of balls (a short stored draw): end here rather than wait forever.
            break;
        }
        co_await ShoeTipBall(idx, n);
        if (Gone()) {
            co_return;
        }
        co_await m_LottoICon->RecycleBall();
        if (Gone()) {
            co_return;
        }
        co_await m_LottoICon->RollSpecial();
        if (Gone()) {
            co_return;
        }
        ++idx;
    } while (!(idx >= static_cast<int>(winners.size()) && n == colour));
    Core::Log::Info("-------> Roll Completed");
    _rolling = false;
    m_LottoICon->StopLotto();
    if (_redPoint && _config && _config->Tables() != nullptr) {
        _redPoint->SetRedPointNum(_config->Tables()->TbRedPoint().Lotto(), 0);
    }
    if (_audio) {
        _audio->SimpleStopOverlyingMusic("open.mp3", 1.f, 0.f);
    }
    co_await RollOver();
}

// Repeats the sound every 400 ms beside the draw. It needs the _destroyed test as well as
// _rolling, because a draw cut short by destroy does not clear _rolling.
Async::Task<> UIVexaLotto::RollSound() {
    while (_rolling && !_destroyed) {
        if (_audio) {
            _audio->SimplePlaySound("Roll", 0, "mp3");
        }
        co_await Async::Delay(400, Tasks().Token());
    }
}

// Ball idx goes to child idx + 1, past the first child that HideSlots leaves alone. A ball without
// a child to land on is not shown, and the draw carries on.
Async::Task<> UIVexaLotto::ShoeTipBall(int idx, int n) {
    if (m_Pan == nullptr || idx + 1 >= m_Pan->childCount()) {
        co_return;
    }
    Scene::GameObject& slot = m_Pan->GetChild(idx + 1)->gameObject();
    slot.SetActive(true);
    auto* image = slot.GetComponentInChildren<::UI::Image>(true);
    auto* text = slot.GetComponentInChildren<::UI::Text>(true);
    if (text == nullptr) {
        co_return;
    }
    text->SetText(std::to_string(n));
    // Alpha goes to 0 before the fade, or the ball would show at full strength from the start.
    // Image and text fade over the same 0.333 s, so waiting for the text covers both.
    text->SetColor(Core::Color(0.f, 0.f, 0.f, 0.f));
    if (image != nullptr) {
        image->SetColor(Core::Color(1.f, 1.f, 1.f, 0.f));
        Tween::Fade(*image, 1.f, 0.333f);
    }
    co_await Tween::Fade(*text, 1.f, 0.333f).AwaitForCompletion(Tasks().Token());
}

Async::Task<> UIVexaLotto::RollOver() {
    // Cleared before the first wait, so closing the screen while the rewards are open does not
    // play the same draw again. Until this line, an interrupted draw is kept for the next visit.
    _lottoEntity->SetGiven(false);
    co_await OpenAsync("UIGetRewards", {});
    if (Gone()) {
        co_return;
    }
    ShowLottos();
    SetShown(m_DailyTitle, true);
    SetShown(m_LotteryDrawing, false);
    SetDrawButtonsInteractable(true);
    _rolling = false;
    // Released after ShowLottos and the unlocking of the buttons; from here the tick may start the
    // next draw once a new result waits.
    _startRoll = false;
    GameConst::Rolling = false;
    if (_audio) {
        _audio->TryUnpauseMusic();
    }
}

// The first line opens the number picker directly, with a balance test that applies while
// IsFirstLotto is set. Further lines cost an ad: nothing opens here, and OnAdHandler opens the
// picker when the reward arrives.
void UIVexaLotto::OnSelectGroupClick() {
    if (_lottoEntity->UserLottos.empty()) {
        if (Cash(GameConst::CURRENCY_PP) < 2.f && _lottoEntity->IsFirstLotto) {
            if (_event) {
                _event->Call<Events::EventTipMessage>(
                    Events::EventTipMessage(GameEx::ToLan("Not enough cash to bet.")));
            }
            return;
        }
        RefreshBtn();
        OpenPick({_lottoEntity->MainIndex, false});
        return;
    }
    if (m_IconAd != nullptr && m_IconAd->gameObject().activeSelf() && _ad) {
        Tasks().Start(_ad->ShowRewardAd(GameConst::Ad_Add_Group, false));
    }
}

// Raise needs a line to act on, so without lines it shows a tip. Otherwise it just starts the ad;
// the multiplier changes in OnAdHandler.
void UIVexaLotto::OnFillingClick() {
    if (_audio) {
        _audio->SimplePlaySound("Filling", 0, "mp3");
    }
    if (!_lottoEntity->UserLottos.empty()) {
        if (_ad) {
            Tasks().Start(_ad->ShowRewardAd(GameConst::Ad_Filing, false));
        }
        return;
    }
    if (_event) {
        _event->Call<Events::EventTipMessage>(Events::EventTipMessage("No number group to raise"));
    }
}

void UIVexaLotto::OnAdHandler(const std::any& payload) {
    const auto* ad = std::any_cast<Norvik::SDK::AD::ADEvent>(&payload);
    // Other ad states pass through the same event, so anything but GIVEN is dropped; otherwise an
    // ad that was merely opened or closed could pay out.
    if (ad == nullptr || ad->Status() != Norvik::SDK::AD::ADStatus::GIVEN) {
        return;
    }
    if (ad->Data().PlaceId() == GameConst::Ad_Filing) {
        // The index is read when the reward arrives, not when Raise was pressed, so the line
        // selected now is raised. A line with Multi 1 goes to 2.
        const int32_t index = _lottoEntity->MainIndex;
        auto& lines = _lottoEntity->UserLottos;
        if (index < 0 || index >= static_cast<int32_t>(lines.size())) {
            Core::Log::Warning(UIName() + ": the selected line " + std::to_string(index) +
                               " is not among the lines, no raise");
            return;
        }
        ++lines[static_cast<size_t>(index)].Multi;
        _lottoEntity->UpdateEntity();
        ShowLottos();
    } else if (ad->Data().PlaceId() == GameConst::Ad_Add_Group) {
        RefreshBtn();
        OpenPick({_lottoEntity->MainIndex});
    }
}

void UIVexaLotto::MovePanel(float y, bool up) {
    if (m_PopUP == nullptr) {
        return;
    }
    // The arrows change over when the slide ends, so the visible one matches where the panel has
    // come to rest. The tween may finish after the screen is destroyed, hence the test.
    Tween::LocalMoveY(*m_PopUP, y, 0.5f).OnComplete([this, up] {
        if (_destroyed) {
            return;
        }
        SetShown(m_ArrowDownButton, up);
        SetShown(m_ArrowUpButton, !up);
    });
}

void UIVexaLotto::OpenPick(std::vector<std::any> args) {
    Tasks().Start(OpenAsync("UIPickNumbers", std::move(args)));
}

void UIVexaLotto::OpenByName(const char* name) {
    Tasks().Start(OpenAsync(name, {}));
}

// Name and args are taken by value because the coroutine can outlive the caller's statement;
// references to its temporaries would dangle after the first suspension. An unknown screen is
// logged and the task ends normally, so RollOver still goes on to unlock the buttons.
Async::Task<> UIVexaLotto::OpenAsync(std::string name, std::vector<std::any> args) {
    std::shared_ptr<Casual::HostedBehaviour> screen = CreateScreen(name);
    if (!_ui || !screen) {
        Core::Log::Error(UIName() + ": no screen " + name);
        co_return;
    }
    Norvik::Extra::UI::Args openArgs(args.begin(), args.end());
    co_await _ui->OpenUIAsync(name, std::move(screen), openArgs);
}

bool UIVexaLotto::Gone() {
    // A cancelled tween or machine await ends normally, so each step asks before it goes on.
    return _destroyed || Tasks().Token().IsCancellationRequested();
}

void UIVexaLotto::StopRollAudio() {
    if (_audio) {
        _audio->StopSound("Roll.mp3");
        _audio->SimpleStopOverlyingMusic("open.mp3", 1.f, 0.f);
    }
}

// Clearing _rolling first keeps RollSound from starting another sound after StopRollAudio has
// silenced the current ones.
void UIVexaLotto::OnReturnClick() {
    _rolling = false;
    _startRoll = false;
    StopRollAudio();
    if (_audio && _extraData && _extraData->CanMusic()) {
        _audio->TryUnpauseMusic();
    }
    Close();
}

}  // namespace Game::Lotto
