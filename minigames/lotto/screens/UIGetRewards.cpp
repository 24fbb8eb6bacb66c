/*
 * Sets the latest draw against the player's saved lines and reports the outcome. DoAwake takes the
 * record from the store, builds a row for each line and sets the panels, texts and sound from the
 * line count and CurrentReward. ShowLine repaints a row's balls after the row has been filled.
 * Both buttons end in Finish, which raises the event and closes; _done lets that happen once.
 */
#include "minigames/lotto/screens/UIGetRewards.h"

#include "framework/audio/IAudio.h"
#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/util/GameEx.h"
#include "framework/util/SceneObject_Ex.h"
#include "framework/widget/CompEx.h"
#include "game/event/EventLottoNumbers.h"
#include "minigames/lotto/screens/LottoRows.h"
#include "minigames/lotto/ui/LottoGroup.h"
#include "platform/app/Container.h"

namespace Game::Lotto {

namespace {

// A missing number (a short stored array) matches nothing.
int32_t At(const std::vector<int32_t>& numbers, size_t i) {
    return i < numbers.size() ? numbers[i] : -1;
}

}  // namespace

void UIGetRewards::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_Group1", m_Group1);
    b.Field("m_Content", m_Content);
    b.Field("m_Success", m_Success);
    b.Field("m_Failed", m_Failed);
    b.Field("m_title", m_title);
    b.Field("m_des", m_des);
    b.Field("m_TxtRewards", m_TxtRewards);
    b.Field("m_BtnClaim", m_BtnClaim);
    b.Field("m_BtnOK", m_BtnOK);
}

void UIGetRewards::Inject(App::Container& services) {
    _entityStore = services.TryResolve<Norvik::Extra::Persist::IEntity>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _audio = services.TryResolve<Norvik::Extra::Audio::IAudio>();
}

void UIGetRewards::DoAwake() {
    if (m_BtnClaim != nullptr) {
        m_BtnClaim->onClick().AddListener([this] { OnClaimClick(); });
    }
    if (m_BtnOK != nullptr) {
        m_BtnOK->onClick().AddListener([this] { OnOKClick(); });
    }
    _lottoEntity = _entityStore ? _entityStore->Get<LottoEntity>() : nullptr;
    if (!_lottoEntity) {
        Core::Log::Error(UIName() + ": no record store, the lottery record stays in memory");
        _lottoEntity = std::make_shared<LottoEntity>();
    }
    const auto& lines = _lottoEntity->UserLottos;
    for (size_t i = 0; i < lines.size() && m_Content != nullptr; ++i) {
        if (LottoGroup* group = AddRow<LottoGroup>(m_Group1, *m_Content, UIName())) {
            group->Show(lines[i], static_cast<int32_t>(i), _lottoEntity->MainIndex, false);
            ShowLine(*group, lines[i], _lottoEntity->CurrentRecord);
            _groups.push_back(group);
        }
    }
    // A reward counts as a win while there are lines to show. The two panels go by the lines
    // alone, so lines that won nothing still show m_Success, under the losing title.
    const bool won = !lines.empty() && _lottoEntity->CurrentReward > 0.f;
    SetShown(m_Success, !lines.empty());
    SetShown(m_Failed, lines.empty());
    if (m_title != nullptr) {
        m_title->SetText(won ? "fortunately" : "Unfortunately");
    }
    if (m_des != nullptr) {
        m_des->SetText(won ? "Congratulation\xEF\xBC\x81You won the prize." : "You didn't win the prize.");
    }
    if (_audio) {
        _audio->SimplePlaySound(won ? "Settlement" : "failed", 0, "mp3");
    }
    if (m_TxtRewards != nullptr) {
        m_TxtRewards->SetText(GameEx::FormatCash(_lottoEntity->CurrentReward, true, "$"));
    }
}

void UIGetRewards::ShowLine(LottoGroup& group, const UserLotto& line, const std::optional<LottoRecord>& draw) {
    static const std::vector<int32_t> none;
    const std::vector<int32_t>& drawn = draw ? draw->NormalBalls : none;
    for (size_t j = 0; j < group.Balls.normals.size(); ++j) {
        LottoBall* ball = group.Balls.normals[j];
        const int32_t n = At(line.NormalBalls, j);
        // Slots are compared one to one: the line {3, 17, 22, 40, 58} against the draw {17, 3, 22,
        // 41, 58} lights slots 2 and 4, counted from 0, though 3 and 17 were drawn too. Without n
        // >= 0, a number missing on both sides would match as -1 == -1.
        const bool match = n >= 0 && n == At(drawn, j);
        ball->Show(n, match ? 1 : 0, false);
        if (!match) {
            CompEx::SetEffectEnable(ball->gameObject(), false);
        }
    }
    // With no draw, or with no colour picked (-1), the colour ball counts as unmatched.
    const bool colourMatch = draw && line.ColorBall >= 0 && line.ColorBall == draw->ColorBall;
    group.Balls.color->Show(line.ColorBall, colourMatch ? 2 : 0, true);
    if (!colourMatch) {
        CompEx::SetEffectEnable(group.Balls.color->gameObject(), false);
    }
}

void UIGetRewards::OnClaimClick() {
    if (_done) {
        return;
    }
    // The lines go before Finish raises the event, so listeners are called after the record has
    // changed.
    _lottoEntity->UserLottoClear();
    Finish();
}

void UIGetRewards::OnOKClick() {
    if (!_done) {
        Finish();
    }
}

void UIGetRewards::Finish() {
    // Set before the event goes out, so a click that arrives while listeners run does nothing.
    _done = true;
    if (_event) {
        _event->Call<Game::Event::EventLottoNumbers>(Game::Event::EventLottoNumbers{});
    }
    Close();
}

}  // namespace Game::Lotto
