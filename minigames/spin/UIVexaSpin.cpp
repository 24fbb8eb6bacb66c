/*
 * Runs the spin game as a chain of button clicks, ad grants and awaited animations. A start turns
 * the wheel through OnSpinStartSuc, a deal fills the unlocked places and scores them in
 * OnRoundSuc, and RoundFinish banks the deal score and either turns the wheel again or ends the
 * game. The Set methods keep a counter in step with its label and the buttons that depend on it.
 * Graphics are pooled, and an inactive one counts as free. The spin record holds the tickets, the
 * reward count and the stamp that decides free starts.
 */
#include "minigames/spin/UIVexaSpin.h"

#include <utility>

#include "framework/audio/AudioExtends.h"
#include "framework/audio/IAudio.h"
#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "framework/ui/IUI.h"
#include "framework/util/GameEx.h"
#include "framework/util/SceneObject_Ex.h"
#include "framework/util/UIGraphicExtends.h"
#include "framework/widget/CompEx.h"
#include "framework/widget/XLabel.h"
#include "game/consts/GameConst.h"
#include "game/event/EventTipMessage.h"
#include "game/ui/UITypes.h"
#include "minigames/spin/ItemPlace.h"
#include "minigames/spin/ItemPlaceGraphics.h"
#include "minigames/spin/ItemRewardInfo.h"
#include "minigames/spin/UISpinTickRedeem.h"
#include "minigames/spin/UIVexaSpinReward.h"
#include "platform/app/Container.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "services/ad/ADEvent.h"
#include "services/ad/IAD.h"
#include "services/fx/FXMoney.h"
#include "services/fx/IFX.h"

namespace Game {

namespace {

using Norvik::Extra::Utils::ExtraTime;

// The screen is created and opened by this name, so its type is not needed here.
constexpr const char* kFragScreen = "UIVEXARedeemGift";

void SetEnable(::UI::Button* button, bool enable) {
    if (button != nullptr) {
        CompEx::SetEnable(*button, enable);
    }
}

// The button's "ad" child shows when the action needs an ad, "normal" when it is free.
void ShowAdState(::UI::Button* button, bool ad) {
    if (button == nullptr) {
        return;
    }
    Scene::Transform& t = button->gameObject().transform();
    if (Scene::Transform* c = t.Find("ad")) {
        c->gameObject().SetActive(ad);
    }
    if (Scene::Transform* c = t.Find("normal")) {
        c->gameObject().SetActive(!ad);
    }
}

}  // namespace

void UIVexaSpin::BindFields(Casual::FieldBinder& b) {
    UIBaseModel::BindFields(b);
    b.Field("m_Mutis", m_Mutis);
    b.Field("m_ContentMask", m_ContentMask);
    b.Field("m_IconRes", m_IconRes);
    b.Field("m_Places", m_Places);
    b.Field("m_ItemGraphicsTemplate", m_ItemGraphicsTemplate);
    b.Field("m_GroupReward", m_GroupReward);
    b.Field("m_TxtTotalScore", m_TxtTotalScore);
    b.Field("m_TxtScore", m_TxtScore);
    b.Field("m_TxtTotalRound", m_TxtTotalRound);
    b.Field("m_TxtTimes", m_TxtTimes);
    b.Field("m_TickText", m_TickText);
    b.Field("m_PPLabel", m_PPLabel);
    b.Field("m_AMLabel", m_AMLabel);
    b.Field("m_BtnStart", m_BtnStart);
    b.Field("m_BtnRound", m_BtnRound);
    b.Field("m_BtnRoundFinish", m_BtnRoundFinish);
    b.Field("m_BtnReturn", m_BtnReturn);
    b.Field("m_RedeemButton", m_RedeemButton);
    b.Field("m_BtnFrag", m_BtnFrag);
}

// TryResolve may leave a service null, so the code tests each before use. Without the ad service,
// a start or deal that needs an ad does nothing.
void UIVexaSpin::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _entityStore = services.TryResolve<Norvik::Extra::Persist::IEntity>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _fx = services.TryResolve<Norvik::SDK::FX::IFX>();
    _ad = services.TryResolve<Norvik::SDK::AD::IAD>();
    _audio = services.TryResolve<Norvik::Extra::Audio::IAudio>();
}

void UIVexaSpin::DoAwake() {
    if (_entityStore) {
        _spinEntity = _entityStore->Get<SpinEntity>();
    }
    // IsStartFree and CycleStart dereference the record without a test, so there must be one even
    // when the store gives none.
    if (!_spinEntity) {
        Core::Log::Error(UIName() + ": no record store, the spin record stays in memory");
        _spinEntity = std::make_shared<SpinEntity>();
    }
    if (_event) {
        _adSub = _event->Register<Norvik::SDK::AD::ADEvent>([this](const std::any& p) { OnAdHandler(p); });
        _moneySub = _event->Register<Norvik::SDK::FX::FXMoney>([this](const std::any& p) { OnFxMoneyHandler(p); });
    }
    BindClick(m_BtnReturn, [this] { OnReturnClick(); });
    BindClick(m_BtnRound, [this] { OnDealClick(); });
    BindClick(m_BtnRoundFinish, [this] { OnRoundFinishClick(); });
    BindClick(m_BtnStart, [this] { OnStartClick(); });
    BindClick(m_RedeemButton, [this] { OnRedeemClick(); });
    BindClick(m_BtnFrag, [this] { OnFragClick(); });
    if (m_Places != nullptr) {
        // The id is the child's position in the layout. A child without an ItemPlace is skipped
        // but still uses up a number, so an id can differ from the index in _places.
        for (int i = 0; i < m_Places->childCount(); ++i) {
            if (auto* place = m_Places->GetChild(i)->gameObject().GetComponent<ItemPlace>()) {
                place->SetId(i);
                _places.push_back(place);
            }
        }
    }
    if (m_GroupReward != nullptr) {
        for (int i = 0; i < m_GroupReward->childCount(); ++i) {
            if (auto* row = m_GroupReward->GetChild(i)->gameObject().GetComponent<ItemRewardInfo>()) {
                _rewardInfos.push_back(row);
            }
        }
    }
    if (static_cast<int32_t>(_places.size()) != SpinRules::PlaceCount ||
        _rewardInfos.size() != _dicRewardScore.size()) {
        Core::Log::Error(UIName() + ": the template lacks places or ticket rows");
    }
    ShowCurrencies();
}

// The rows get their thresholds first, because ResetScore ends up in SetTotalScore, which compares
// them with the total. CycleStart leaves the total alone, so ResetScore is needed as well.
void UIVexaSpin::DoStart() {
    if (_entityStore) {
        _spinEntity = _entityStore->Get<SpinEntity>();
    }
    if (m_TxtTotalRound != nullptr) {
        m_TxtTotalRound->SetText(Core::Format("{0}/{1}", _roundCount + 1, ROUND_TOTAL));
    }
    InitRewardScores();
    SetEnable(m_BtnStart, true);
    CycleStart();
    ResetScore();
}

void UIVexaSpin::DoDestroy() {
    _destroyed = true;
    // Ends the awaits now, while the screen is whole: their steps run to the end without its objects.
    Tasks().Cancel();
    if (_audio) {
        _audio->StopSound("spin_Reels.mp3");
    }
    // Both handlers capture this, so they must not be called once the screen is gone.
    _moneySub.Reset();
    _adSub.Reset();
}

bool UIVexaSpin::IsStartFree() const {
    return SpinRules::IsStartFree(_spinEntity->LastVexaSpinTimeStamp, ExtraTime::GetUTCTimeStamp());
}

void UIVexaSpin::ShowCurrencies() {
    auto cash = [this](XLabel* label, const char* currency) {
        if (label != nullptr && label->Title() != nullptr && _fx) {
            label->Title()->SetText(GameEx::FormatCash(_fx->GetCurrentCash(currency), true, "$"));
        }
    };
    cash(m_PPLabel, GameConst::CURRENCY_PP);
    cash(m_AMLabel, GameConst::CURRENCY_AM);
    if (m_TickText != nullptr && _spinEntity) {
        m_TickText->SetText(std::to_string(_spinEntity->SpinRewardTick));
    }
}

// The payload is ignored and the balances are read again, so a sender has to change the balance
// before it raises the event.
void UIVexaSpin::OnFxMoneyHandler(const std::any&) {
    ShowCurrencies();
}

// Thresholds go to rows by position, so the layout's rows must follow the table's order, which
// SetTotalScore relies on.
void UIVexaSpin::InitRewardScores() {
    for (size_t i = 0; i < _rewardInfos.size() && i < _dicRewardScore.size(); ++i) {
        _rewardInfos[i]->SetData(_dicRewardScore[i].Score, _dicRewardScore[i].Reward);
        _rewardInfos[i]->SwitchMask(true);
    }
}

// Goes back to the state before a game's first start; SetRound(0) re-enables the start button that
// OnSpinStartSuc disabled. The total is not cleared, so the last game's result stays on view until
// OnStartClick resets it.
void UIVexaSpin::CycleStart() {
    _rewardCount = 0;
    ShowAdState(m_BtnStart, !IsStartFree());
    _spinEntity->SetVexaSpinTimeStamp(ExtraTime::GetUTCTimeStamp());
    SetDealScore(0);
    SetRound(0);
    SetDealTimes(DEAL_TIMES);
    SetShown(m_BtnRound, false);
    SetShown(m_BtnRoundFinish, false);
    SetShown(m_BtnStart, true);
}

void UIVexaSpin::ResetScore() {
    SetDealScore(0);
    SetTotalScore(0);
    SetRound(0);
}

void UIVexaSpin::SetDealScore(int32_t score) {
    _dealScore = score;
    if (m_TxtScore != nullptr) {
        m_TxtScore->SetText(UIGraphicExtends::ToSpriteNum(score, false));
    }
}

void UIVexaSpin::SetRound(int32_t round) {
    if (round == 0) {
        SetEnable(m_BtnStart, true);
    }
    _roundCount = round;
    if (m_TxtTotalRound != nullptr) {
        m_TxtTotalRound->SetText(Core::Format("{0}/{1}", round + 1, ROUND_TOTAL));
    }
}

// The finish button is enabled only once a deal has been used: DEAL_TIMES fails the test,
// DEAL_TIMES - 1 passes it. The ad mark follows the limit in OnDealClick: 2 left is free, 1 left
// asks for an ad.
void UIVexaSpin::SetDealTimes(int32_t times) {
    _dealTimes = times;
    if (times <= DEAL_TIMES - 1) {
        SetEnable(m_BtnRoundFinish, true);
    }
    if (m_TxtTimes != nullptr) {
        m_TxtTimes->SetText(Core::Format("x{0}", times));
    }
    ShowAdState(m_BtnRound, times < 2);
}

// Stores the new total at once and lets only the label count up, so the ticket lookup below sees
// the final value. Going from 120 to 200, _totalScore is 200 immediately while the text climbs
// from 120.
void UIVexaSpin::SetTotalScore(int32_t score) {
    Core::Log::Info("---> SetTotalScore : " + std::to_string(score));
    if (score != 0) {
        const int32_t old = _totalScore;
        _totalScore = score;
        PlaySound("spin_Totalscore");
        ::UI::Text* text = m_TxtTotalScore;
        auto shown = std::make_shared<int32_t>(old);
        _tween = Tween::To<int>([shown] { return *shown; },
                                [shown, text](int v) {
                                    *shown = v;
                                    if (text != nullptr) {
                                        text->SetText(std::to_string(v));
                                    }
                                },
                                score, 0.65f);
        _tween.SetLink(*gameObject()).OnComplete([this, score] { _totalScore = score; });
    } else {
        // A count still running would write its numbers over the "0", and its completion step
        // would bring the old total back.
        _tween.Kill();
        _totalScore = 0;
        if (m_TxtTotalScore != nullptr) {
            m_TxtTotalScore->SetText("0");
        }
    }
    for (ItemRewardInfo* row : _rewardInfos) {
        row->SwitchMask(true);
    }
    // The first row below the total wins, which is the best one because the thresholds fall. The
    // test is strict: if they were 300, 150 and 50, a total of 200 would take the 150 row and
    // exactly 150 only the 50 row.
    for (ItemRewardInfo* row : _rewardInfos) {
        if (row->Score < _totalScore) {
            _rewardCount = row->Reward;
            row->SwitchMask(false);
            break;
        }
    }
}

void UIVexaSpin::OnStartClick() {
    if (_roundCount == 0) {
        ResetScore();
    }
    if (IsStartFree()) {
        Tasks().Start(OnSpinStartSuc());
    } else if (_ad) {
        // This only asks for the ad. The wheel starts when OnAdHandler receives the grant.
        Tasks().Start(_ad->ShowRewardAd(GameConst::Ad_SpinStart, false));
    }
}

Async::Task<> UIVexaSpin::OnSpinStartSuc() {
    SetEnable(m_BtnStart, false);
    SetEnable(m_BtnRoundFinish, false);
    // Held here: the record must outlive the screen for the stamp below.
    std::shared_ptr<SpinEntity> record = _spinEntity;
    co_await PlayRota();
    if (!_destroyed) {
        SetEnable(m_BtnRound, true);
        SetShown(m_BtnRound, true);
        SetShown(m_BtnRoundFinish, true);
        SetShown(m_BtnStart, false);
        if (m_BtnRound != nullptr) {
            CompEx::SetEffectEnable(m_BtnRound->gameObject(), true);
        }
    }
    record->LastVexaSpinTimeStamp = ExtraTime::GetUTCTimeStamp();
    record->UpdateEntity();
}

// The result is drawn before the animation, so the wheel merely turns to an index already fixed,
// the one CalcScore uses later. Without a wheel object the turn is skipped and the index still
// stands.
Async::Task<> UIVexaSpin::PlayRota() {
    _SpinIndex = SpinRules::DrawSpinIndex();
    PlaySound("spin_Reels");
    if (m_Mutis == nullptr) {
        co_return;
    }
    Tween::Tweener turn = Tween::LocalRotate(m_Mutis->gameObject().transform(),
                                             {0, 0, SpinRules::WheelAngle(_SpinIndex)}, _rotaDur,
                                             Tween::RotateMode::FastBeyond360)
                              .SetEase(Tween::Ease::OutCirc);
    co_await turn.AwaitForCompletion(Tasks().Token());
}

void UIVexaSpin::OnDealClick() {
    if (_dealTimes > 1) {
        Tasks().Start(OnRoundSuc());
    } else if (_ad) {
        Tasks().Start(_ad->ShowRewardAd(GameConst::Ad_SpinRound, false));
    }
}

// Runs one deal, after a click or an ad grant. The place listeners come off during the drop so
// that a click cannot change a lock while graphics are being replaced; removing them first also
// keeps them from stacking up over the deals.
Async::Task<> UIVexaSpin::OnRoundSuc() {
    PlaySound("spin_deal");
    CancelInsideMasks();
    RemoveAllPlacesHandler();
    SetDealTimes(_dealTimes - 1);
    SetEnable(m_BtnRound, false);
    Tween::Sequence drop = PlayRanGraphicsAnim();
    co_await drop.AwaitForCompletion(Tasks().Token());
    if (_destroyed) {
        co_return;
    }
    AddPlacesHandler();
    // This call also fills _dicGraphicKinds, which the mask loop and CalcScore read, so it must
    // come before both.
    const std::vector<EInsideType> combinations = ParseGraphicsResults();
    if (m_ContentMask != nullptr) {
        // Child i stands for the kind or the combination whose number is i. If kinds 2 and 3 were
        // dealt and a combination had the value 7, children 2, 3 and 7 would lose their mask and
        // the others would be covered.
        for (int i = 0; i < m_ContentMask->childCount(); ++i) {
            bool scores = false;
            for (EInsideType c : combinations) {
                scores = scores || static_cast<int>(c) == i;
            }
            for (const auto& [kind, n] : _dicGraphicKinds) {
                scores = scores || kind == i;
            }
            m_ContentMask->GetChild(i)->gameObject().SetActive(!scores);
        }
    }
    SetDealScore(SpinRules::CalcScore(_SpinIndex, combinations, _dicGraphicKinds));
    // With no deals left the button stays disabled until RoundFinish has turned the wheel for the
    // next round.
    if (_dealTimes > 0) {
        SetEnable(m_BtnRound, true);
    }
}

// Locked places keep their graphic and take no part. An old graphic is deactivated before a new
// one is requested, so the same object may come back with a new kind. The first drop is appended
// and the others joined, which makes them fall together.
Tween::Sequence UIVexaSpin::PlayRanGraphicsAnim() {
    Tween::Sequence seq = Tween::NewSequence();
    bool first = true;
    for (ItemPlace* place : _places) {
        if (place->IsSel()) {
            continue;
        }
        if (ItemPlaceGraphics* old = place->PlaceGraphic()) {
            old->gameObject().SetActive(false);
        }
        place->SetPlaceGraphic(GetRanItemPlaceGraphic(*place), false);
        Tween::Tweener drop = place->PlayLocalMoveY(-place->Height(), 0);
        if (first) {
            seq.Append(drop);
            first = false;
        } else {
            seq.Join(drop);
        }
    }
    seq.SetLink(*gameObject());
    return seq;
}

// Hands out the first inactive graphic, or copies the template when all are in use. Activating it
// marks it as taken; otherwise the next place would get the same one. Returns null when the
// template cannot supply an ItemPlaceGraphics.
ItemPlaceGraphics* UIVexaSpin::GetRanItemPlaceGraphic(ItemPlace& place) {
    ItemPlaceGraphics* graphic = nullptr;
    for (ItemPlaceGraphics* g : _graphicsPool) {
        if (!g->gameObject().activeSelf()) {
            graphic = g;
            break;
        }
    }
    if (graphic == nullptr) {
        Scene::GameObject* copy = m_ItemGraphicsTemplate != nullptr
                                      ? Scene::Instantiate(*m_ItemGraphicsTemplate, place.ItemGraphicParent())
                                      : nullptr;
        graphic = copy != nullptr ? copy->GetComponent<ItemPlaceGraphics>() : nullptr;
        if (graphic == nullptr) {
            Core::Log::Error(UIName() + ": the layout has no ItemGraphicsTemplate with an ItemPlaceGraphics");
            if (copy != nullptr) {
                Scene::GameObject::Destroy(copy);
            }
            return nullptr;
        }
        if (!graphic->ImgGraphics) {
            graphic->ImgGraphics = Scene::Ref<::UI::Image>(copy->GetComponent<::UI::Image>());
        }
        _graphicsPool.push_back(graphic);
    }
    const int32_t kind = SpinRules::DrawKind();
    graphic->gameObject().SetActive(true);
    std::shared_ptr<const Scene::Sprite> sprite;
    if (m_IconRes != nullptr && kind < m_IconRes->childCount()) {
        if (auto* image = m_IconRes->GetChild(kind)->gameObject().GetComponent<::UI::Image>()) {
            sprite = image->sprite();
        }
    }
    graphic->SetGraphic(sprite, kind);
    // A reused graphic may still sit under another place.
    graphic->gameObject().transform().SetParent(place.ItemGraphicParent(), false);
    return graphic;
}

// Locked places count too, so a combination can span kept and new graphics. The counts are cleared
// first because they still hold the previous deal.
std::vector<UIVexaSpin::EInsideType> UIVexaSpin::ParseGraphicsResults() {
    _dicGraphicKinds.clear();
    for (ItemPlace* place : _places) {
        if (ItemPlaceGraphics* g = place->PlaceGraphic()) {
            SpinRules::CountKind(_dicGraphicKinds, g->KindIndex);
        }
    }
    return SpinRules::Combinations(_dicGraphicKinds);
}

void UIVexaSpin::OnPlaceClick(ItemPlace& place) {
    // The sound is chosen before SwitchSel flips the state, so a locked place plays the unlock
    // sound.
    PlaySound(place.IsSel() ? "spin_graphic_unlock" : "spin_graphic_lock");
    place.SwitchSel();
}

void UIVexaSpin::OnRoundFinishClick() {
    Tasks().Start(RoundFinish());
}

// Banks the round: the deal score has to be added to the total before it is cleared. Resetting the
// deals does not re-enable the finish button, which waits for the next deal.
Async::Task<> UIVexaSpin::RoundFinish() {
    SetRound(_roundCount + 1);
    SetEnable(m_BtnRoundFinish, false);
    SetTotalScore(_totalScore + _dealScore);
    SetDealScore(0);
    SetDealTimes(DEAL_TIMES);
    CancelInsideMasks();
    // A place left locked would be skipped by the next deal and keep the graphic that
    // RemovePlaceGraphics switches off.
    CancelPlaceMasks();
    RemovePlaceGraphics();
    if (_roundCount == ROUND_TOTAL) {
        // SetTotalScore set _rewardCount above; 0 means that the total passed no threshold.
        if (_rewardCount <= 0) {
            if (_event) {
                _event->Call<Events::EventTipMessage>(Events::EventTipMessage::NotEnoughScore());
            }
            CycleStart();
        } else {
            _spinEntity->RewardCount = _rewardCount;
            _spinEntity->UpdateEntity();
            co_await OpenReward(_rewardCount);
            if (!_destroyed) {
                CycleStart();
            }
        }
        co_return;
    }
    co_await PlayRota();
    if (!_destroyed) {
        SetEnable(m_BtnRound, true);
    }
}

Async::Task<> UIVexaSpin::OpenReward(int32_t tickets) {
    if (_ui) {
        Norvik::Extra::UI::Args args;
        args.emplace_back(tickets);
        co_await _ui->OpenUIAsync<UIVexaSpinReward>(args);
    }
}

void UIVexaSpin::CancelInsideMasks() {
    if (m_ContentMask != nullptr) {
        for (int i = 0; i < m_ContentMask->childCount(); ++i) {
            m_ContentMask->GetChild(i)->gameObject().SetActive(false);
        }
    }
}

void UIVexaSpin::CancelPlaceMasks() {
    for (ItemPlace* place : _places) {
        place->SetSel(false);
    }
}

// Deactivating puts the graphics back in the pool. The places keep their pointers until the next
// deal replaces them.
void UIVexaSpin::RemovePlaceGraphics() {
    for (ItemPlace* place : _places) {
        if (ItemPlaceGraphics* g = place->PlaceGraphic()) {
            g->gameObject().SetActive(false);
        }
    }
}

void UIVexaSpin::RemoveAllPlacesHandler() {
    for (ItemPlace* place : _places) {
        place->RemoveListener();
    }
}

void UIVexaSpin::AddPlacesHandler() {
    for (ItemPlace* place : _places) {
        place->AddListener([this](ItemPlace& p) { OnPlaceClick(p); });
    }
}

void UIVexaSpin::OnAdHandler(const std::any& payload) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing.
    const auto* ad = std::any_cast<Norvik::SDK::AD::ADEvent>(&payload);
    if (ad == nullptr || ad->Status() != Norvik::SDK::AD::ADStatus::GIVEN) {
        return;
    }
    if (ad->Data().PlaceId() == GameConst::Ad_SpinStart) {
        Tasks().Start(OnSpinStartSuc());
    } else if (ad->Data().PlaceId() == GameConst::Ad_SpinRound) {
        Tasks().Start(OnRoundSuc());
    }
}

void UIVexaSpin::OnReturnClick() {
    Close();
}

void UIVexaSpin::OnRedeemClick() {
    if (_ui) {
        _ui->OpenUI<UISpinTickRedeem>();
    }
}

void UIVexaSpin::OnFragClick() {
    Tasks().Start(OpenFrag());
}

Async::Task<> UIVexaSpin::OpenFrag() {
    std::shared_ptr<Casual::HostedBehaviour> screen = CreateScreen(kFragScreen);
    if (!_ui || !screen) {
        Core::Log::Error(UIName() + ": no screen " + kFragScreen);
        co_return;
    }
    const Norvik::Extra::UI::Args none;
    co_await _ui->OpenUIAsync(kFragScreen, std::move(screen), none);
}

void UIVexaSpin::PlaySound(const std::string& name) {
    if (_audio) {
        Norvik::Extra::Audio::AudioExtends::SimplePlaySound_Mp3(*_audio, name, 0);
    }
}

}  // namespace Game
