/*
 * Builds one line in _userLotto, where -1 marks a free slot, and appends it to the player's
 * record. A ball click edits that line and then calls Refresh, which repaints the grids and the
 * selected group from it and updates _readySubmit; that flag decides whether the shared button
 * draws random numbers or submits. DoAwake must run before clicks and guide, as it obtains the
 * record they use. OnMessage starts a fresh line and sets how it is paid.
 */
#include "minigames/lotto/screens/UIPickNumbers.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include "framework/audio/IAudio.h"
#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "framework/ui/IUI.h"
#include "game/consts/GameConst.h"
#include "game/event/EventLottoNumbers.h"
#include "game/interfaces/ILotto.h"
#include "game/ui/UITypes.h"
#include "game/ui/widget/GuideMask.h"
#include "minigames/lotto/screens/LottoGuide.h"
#include "minigames/lotto/ui/LottoBall.h"
#include "minigames/lotto/ui/YourGroup.h"
#include "platform/app/Container.h"
#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/PageKit.h"
#include "services/ad/IAD.h"
#include "services/fx/IFX.h"

namespace Game::Lotto {

namespace {

using Norvik::Extra::Utils::ExtraTime;

constexpr float kSlide = 0.2f;  // seconds
constexpr float kBetCost = 2.f;

// The guide's steps over the targets m_BottomGroup, m_BottomGroup again and m_BottomGroup2.
constexpr GuideStep kGuide[] = {
    {"The lottery lotto consists of 5 ordinary numbers and 1 lucky number.Here you can choose 5 numbers from "
     "0-59 as ordinary numbers",
     {0.5f, 0.3f},
     {0.f, 0.1f}},
    {"Then choose 1 from 0-29 as the lucky number", {0.5f, 0.3f}, {-2.f, 0.1f}},
    {"Click the button to quickly form a random number group", {0.5f, 0.3f}, {-1.f, 0.5f}},
};
constexpr int kGuideSteps = static_cast<int>(std::size(kGuide));
constexpr int kGuideDone = 2;  // the record's TutorialID once this guide has run

// A ball's place among the children is its number, so a child without a LottoBall stays in the
// list as null; leaving it out would shift the later numbers down by one. Callers test each entry
// for that reason.
std::vector<LottoBall*> BallsOf(Scene::RectTransform* content) {
    std::vector<LottoBall*> balls;
    if (content == nullptr) {
        return balls;
    }
    for (int i = 0; i < content->childCount(); ++i) {
        balls.push_back(content->GetChild(i)->gameObject().GetComponent<LottoBall>());
    }
    return balls;
}

}  // namespace

// Free slots hold -1 because 0 is a number the player can pick. All five must exist from the
// start, since picks overwrite slots in place.
UserLotto UIPickNumbers::EmptyLine(int32_t index) {
    UserLotto line;
    line.Index = index;
    line.NormalBalls.assign(kLineNormals, -1);
    line.ColorBall = -1;
    line.Multi = 1;
    return line;
}

void UIPickNumbers::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_BtnClose", m_BtnClose);
    b.Field("m_Btninfo", m_Btninfo);
    b.Field("m_BtnQuickPick", m_BtnQuickPick);
    b.Field("m_BtnPast", m_BtnPast);
    b.Field("m_TxtPcik", m_TxtPcik);
    b.Field("m_TxtTime", m_TxtTime);
    b.Field("m_TxtQuickPick", m_TxtQuickPick);
    b.Field("m_Center", m_Center);
    b.Field("m_NormalContent", m_NormalContent);
    b.Field("m_ColorContent", m_ColorContent);
    b.Field("m_SelectNumber", m_SelectNumber);
    b.Field("m_GuideMask", m_GuideMask);
    b.Field("m_BottomGroup", m_BottomGroup);
    b.Field("m_BottomGroup2", m_BottomGroup2);
}

void UIPickNumbers::Inject(App::Container& services) {
    _entityStore = services.TryResolve<Norvik::Extra::Persist::IEntity>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _fx = services.TryResolve<Norvik::SDK::FX::IFX>();
    _ad = services.TryResolve<Norvik::SDK::AD::IAD>();
    _audio = services.TryResolve<Norvik::Extra::Audio::IAudio>();
    _ui = services.TryResolve<Norvik::Extra::UI::IUI>();
    _lotto = services.TryResolve<ILotto>();
}

void UIPickNumbers::DoAwake() {
    auto bind = [](::UI::Button* button, std::function<void()> action) {
        if (button != nullptr) {
            button->onClick().AddListener(std::move(action));
        }
    };
    bind(m_BtnClose, [this] { OnCloseClick(); });
    bind(m_Btninfo, [this] { OpenByName("UIExplanation"); });
    bind(m_BtnPast, [this] { OpenByName("UIPastDraw"); });
    bind(m_BtnQuickPick, [this] { OnQuickPickClick(); });
    if (_entityStore) {
        _lottoEntityExecute = _entityStore->Get<LottoEntity>();
    }
    // The guide and the submit use the record without a null test, so an unsaved one stands in
    // when the store gives none.
    if (!_lottoEntityExecute) {
        Core::Log::Error(UIName() + ": no record store, the lottery record stays in memory");
        _lottoEntityExecute = std::make_shared<LottoEntity>();
    }
    // Records saved before the current draw was kept have none: the date stays empty.
    if (m_TxtTime != nullptr) {
        const auto& current = _lottoEntityExecute->CurrentRecord;
        m_TxtTime->SetText(current ? ExtraTime::FormatMDY(current->LottoTicks, ".") : std::string());
    }
    _normalBalls = BallsOf(m_NormalContent);
    _colorBalls = BallsOf(m_ColorContent);
    for (size_t i = 0; i < _normalBalls.size(); ++i) {
        if (LottoBall* ball = _normalBalls[i]) {
            ball->OnLottoClickAction = [this](int32_t n) { OnNormalLottoClick(n); };
            ball->Show(static_cast<int32_t>(i), 0, false);
        }
    }
    for (size_t i = 0; i < _colorBalls.size(); ++i) {
        if (LottoBall* ball = _colorBalls[i]) {
            ball->OnLottoClickAction = [this](int32_t n) { OnColorLottoClick(n); };
            ball->Show(static_cast<int32_t>(i), 0, false);
        }
    }
    if (_normalBalls.size() != kNormalCount || _colorBalls.size() != kColorCount) {
        Core::Log::Error(UIName() + ": the template lacks number balls");
    }
    if (m_SelectNumber != nullptr) {
        for (LottoBall* ball : m_SelectNumber->Balls.normals) {
            ball->SetRaycastTarget(true);
            ball->OnLottoClickAction = [this](int32_t n) { OnSelectedNormalClick(n); };
        }
        m_SelectNumber->Balls.color->SetRaycastTarget(true);
        m_SelectNumber->Balls.color->OnLottoClickAction = [this](int32_t n) { OnSelectedColorClick(n); };
        m_SelectNumber->Show(std::nullopt);
    }
    if (m_TxtQuickPick != nullptr) {
        m_TxtQuickPick->SetText("Quick Pick");
    }
    _readySubmit = false;
    _tutorialTargets = {m_BottomGroup, m_BottomGroup, m_BottomGroup2};
}

void UIPickNumbers::OnMessage(const std::string& msgName, const std::vector<std::any>& msgParams) {
    CUIBehaviour::OnMessage(msgName, msgParams);
    if (msgName != ::UI::kOpenMessage || msgParams.empty()) {
        return;
    }
    const auto* index = std::any_cast<int32_t>(&msgParams[0]);
    if (index == nullptr) {
        Core::Log::Error(UIName() + ": opened without a line index");
        return;
    }
    _lottoIndex = *index;
    _userLotto = EmptyLine(_lottoIndex);
    if (m_TxtPcik != nullptr) {
        m_TxtPcik->SetText("Pick 5 Numbers");
    }
    // Without a second parameter, or with one that is not a bool, the line counts as paid by an ad
    // and takes no cash.
    isAd = true;
    if (msgParams.size() >= 2) {
        if (const auto* ad = std::any_cast<bool>(&msgParams[1])) {
            isAd = *ad;
        }
    }
}

void UIPickNumbers::DoStart() {
    if (_ad) {
        _ad->HideBannerAD();
    }
    if (m_GuideMask != nullptr) {
        m_GuideMask->clickAction = [this] { OnGuideClick(); };
        m_GuideMask->Init();
    }
    tutorialIndex = 0;
    PlayGuide();
    Refresh();
}

void UIPickNumbers::OnGuideClick() {
    ++tutorialIndex;
    PlayGuide();
}

// tutorialIndex drives the guide: 0 starts the delayed first step, 1 and 2 show theirs at once,
// and 3 equals kGuideSteps, so the record is marked done and the mask closes. A record already at
// 2 or more returns at the top, which keeps a finished guide from running again.
void UIPickNumbers::PlayGuide() {
    if (_lottoEntityExecute->TutorialID >= kGuideDone) {
        return;
    }
    if (m_GuideMask == nullptr) {
        Core::Log::Error(UIName() + ": no guide mask, the guide is skipped");
        return;
    }
    if (tutorialIndex == 0) {
        // Two frames first, so the screen's layout stands before the hole is cut.
        Tasks().Start(PlayFirstStep());
        return;
    }
    if (tutorialIndex >= kGuideSteps) {
        _lottoEntityExecute->SaveTutorialID(kGuideDone);
        m_GuideMask->Close();
        return;
    }
    PlayGuideStep(*m_GuideMask, _tutorialTargets, tutorialIndex, kGuide[tutorialIndex], UIName());
}

Async::Task<> UIPickNumbers::PlayFirstStep() {
    co_await Async::DelayFrames(2, Tasks().Token());
    if (m_GuideMask != nullptr) {
        PlayGuideStep(*m_GuideMask, _tutorialTargets, 0, kGuide[0], UIName());
    }
}

// Fills the first free slot, so a gap left earlier is used again: {7, -1, 12, -1, -1} with a click
// on 30 becomes {7, 30, 12, -1, -1}. A number already picked, or a sixth one, changes nothing, but
// a full line still slides to the colour page.
void UIPickNumbers::OnNormalLottoClick(int32_t n) {
    auto& normals = _userLotto.NormalBalls;
    if (std::find(normals.begin(), normals.end(), n) == normals.end()) {
        if (auto free = std::find(normals.begin(), normals.end(), -1); free != normals.end()) {
            *free = n;
        }
    }
    if (std::find(normals.begin(), normals.end(), -1) == normals.end()) {
        SlideToColor();
    }
    Refresh();
}

void UIPickNumbers::OnColorLottoClick(int32_t n) {
    _userLotto.ColorBall = n;
    Refresh();
}

// Writes -1 over the number and leaves the other picks in their slots, then returns to the normal
// page so the gap can be filled. A number not in the line just repaints.
void UIPickNumbers::OnSelectedNormalClick(int32_t n) {
    auto& normals = _userLotto.NormalBalls;
    auto it = std::find(normals.begin(), normals.end(), n);
    if (it == normals.end()) {
        UpdateReady();
        Refresh();
        return;
    }
    *it = -1;
    UpdateReady();
    SlideToNormal();
    if (_audio) {
        _audio->SimplePlaySound("CancelSelection", 0, "mp3");
    }
    Refresh();
}

void UIPickNumbers::OnSelectedColorClick(int32_t n) {
    if (n == _userLotto.ColorBall) {
        SlideToColor();
        _userLotto.ColorBall = -1;
    }
    if (_audio) {
        _audio->SimplePlaySound("CancelSelection", 0, "mp3");
    }
    Refresh();
}

// An incomplete line is replaced as a whole, hand picks included, by a random one; a complete line
// is stored and the screen closes. Refresh sets the flag after a random pick, so submitting it
// takes a second press.
void UIPickNumbers::OnQuickPickClick() {
    if (!_readySubmit) {
        Core::IRandom& random = Core::Randoms::Rules();
        UserLotto line = EmptyLine(_lottoIndex);
        line.ColorBall = _colorPool[static_cast<size_t>(random.Range(0, kColorCount))];
        // A partial shuffle: step i swaps a random entry from place i onward into place i, so the
        // five numbers differ without retries. With i = 0 and j = 17, pool[0] becomes 17 and
        // pool[17] becomes 0; step 1 draws from places 1..59, where 17 is gone and 0 can still
        // come up. Range must exclude its upper bound, or j could pass the array's end.
        std::array<int32_t, kNormalCount> pool = _normalPool;
        for (int i = 0; i < kLineNormals; ++i) {
            const int j = random.Range(i, kNormalCount);
            std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(j)]);
            line.NormalBalls[static_cast<size_t>(i)] = pool[static_cast<size_t>(i)];
        }
        _userLotto = std::move(line);
        SlideToColor();
        Refresh();
        return;
    }
    // Ad lines skip payment. The first cash line finds IsFirstLotto unset, sets it and costs
    // nothing; later ones are charged kBetCost through _fx.
    if (!isAd) {
        if (!_lottoEntityExecute->IsFirstLotto) {
            _lottoEntityExecute->SetFirstLotto();
        } else if (_fx) {
            _fx->SubCash(GameConst::CURRENCY_PP, kBetCost);
        }
    }
    Refresh();
    // The order matters: MainIndex is taken from PickIndex as SetPickIndex leaves it, so a
    // PickIndex of 3 gives 2. The event comes after the record is updated, so a listener that
    // reads the record finds the new line.
    _lottoEntityExecute->UserLottos.push_back(_userLotto);
    _lottoEntityExecute->SetPickIndex();
    _lottoEntityExecute->SetMainIndex(_lottoEntityExecute->PickIndex - 1);
    _lottoEntityExecute->UpdateEntity();
    RaiseNumbers();
    Close();
}

void UIPickNumbers::OnCloseClick() {
    RaiseNumbers();
    Close();
}

void UIPickNumbers::RaiseNumbers() {
    if (_event) {
        _event->Call<Game::Event::EventLottoNumbers>(Game::Event::EventLottoNumbers{});
    }
}

// Draws from _userLotto alone, so it can follow any change to the line. Show gets 0 for a number
// not picked, 1 for a picked normal and 2 for the picked colour; a free slot's -1 equals no ball
// index and lights nothing.
void UIPickNumbers::Refresh() {
    const auto& normals = _userLotto.NormalBalls;
    for (size_t i = 0; i < _normalBalls.size(); ++i) {
        if (LottoBall* ball = _normalBalls[i]) {
            const auto n = static_cast<int32_t>(i);
            const bool picked = std::find(normals.begin(), normals.end(), n) != normals.end();
            ball->Show(n, picked ? 1 : 0, false);
        }
    }
    for (size_t i = 0; i < _colorBalls.size(); ++i) {
        if (LottoBall* ball = _colorBalls[i]) {
            const auto n = static_cast<int32_t>(i);
            ball->Show(n, n == _userLotto.ColorBall ? 2 : 0, false);
        }
    }
    UpdateReady();
    if (m_SelectNumber != nullptr) {
        m_SelectNumber->Show(_userLotto);
    }
}

// Five normals without a colour, or four with one, are not ready. Flag and label change together,
// so the button's text tells what the next press does.
void UIPickNumbers::UpdateReady() {
    const auto& normals = _userLotto.NormalBalls;
    _readySubmit =
        std::find(normals.begin(), normals.end(), -1) == normals.end() && _userLotto.ColorBall != -1;
    if (m_TxtQuickPick != nullptr) {
        m_TxtQuickPick->SetText(_readySubmit ? "Submit" : "Quick Pick");
    }
}

// The target is an absolute x, so repeated calls end at the same place, where relative moves would
// add up.
void UIPickNumbers::SlideToColor() {
    if (m_Center != nullptr) {
        Tween::LocalMoveX(*m_Center, kColorPageX, kSlide);
    }
    if (m_TxtPcik != nullptr) {
        m_TxtPcik->SetText("Pick 1 Lucky Number");
    }
}

void UIPickNumbers::SlideToNormal() {
    if (m_Center != nullptr) {
        Tween::LocalMoveX(*m_Center, 0.f, kSlide);
    }
    if (m_TxtPcik != nullptr) {
        m_TxtPcik->SetText("Pick 5 Numbers");
    }
}

void UIPickNumbers::OpenByName(const char* name) {
    std::shared_ptr<Casual::HostedBehaviour> screen = CreateScreen(name);
    if (!_ui || !screen) {
        Core::Log::Error(UIName() + ": no screen " + name);
        return;
    }
    _ui->OpenUI(name, std::move(screen), {});
}

}  // namespace Game::Lotto
