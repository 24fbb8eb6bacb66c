/*
 * Takes a prize from the open message, prefills both address fields from the saved record and
 * turns a confirmed entry into a spend. The confirm runs as a coroutine: its checks come first and
 * change nothing, then the record is written, and only after a timed wait is the result announced.
 * Two flags carry the state across that wait, one against a repeated spend and one for an
 * announcement still owed. Both the normal end and the destruction of the screen go through
 * FinishRedeem.
 */
#include "cashout/fragment/UIVexaAccountFrag.h"

#include "cashout/account/UIVexaAccount.h"
#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/util/GameEx.h"
#include "game/consts/GameConst.h"
#include "game/data/SpinEntity.h"
#include "game/event/EventTipMessage.h"
#include "game/event/EventToUIActiveLoading.h"
#include "platform/app/Container.h"
#include "platform/async/Delay.h"
#include "platform/ui/PageKit.h"
#include "services/fx/FXMoney.h"
#include "services/vexa/VexaBase.h"

namespace Game {

void UIVexaAccountFrag::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_BtnClose", m_BtnClose);
    b.Field("m_BtnSure", m_BtnSure);
    b.Field("m_InputEmail1", m_InputEmail1);
    b.Field("m_InputEmail2", m_InputEmail2);
}

void UIVexaAccountFrag::Inject(App::Container& services) {
    _entity = services.TryResolve<Norvik::Extra::Persist::IEntity>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
}

void UIVexaAccountFrag::DoAwake() {
    if (m_BtnClose != nullptr) {
        m_BtnClose->OnClick().AddListener([this] { Close(); });
    }
    if (m_BtnSure != nullptr) {
        m_BtnSure->OnClick().AddListener([this] { Tasks().Start(OnSureClick()); });
    }
}

void UIVexaAccountFrag::OnMessage(const std::string& msgName, const std::vector<std::any>& msgParams) {
    CUIBehaviour::OnMessage(msgName, msgParams);
    if (msgName != ::UI::kOpenMessage || msgParams.empty()) {
        return;
    }
    // The pointer form of any_cast gives null for an argument of another type instead of throwing,
    // so such a message leaves _info as it was.
    if (const auto* info = std::any_cast<FragRedeemInfo>(&msgParams[0])) {
        _info = *info;
    }
}

void UIVexaAccountFrag::DoStart() {
    if (_entity) {
        _spinEntity = _entity->Get<SpinEntity>();
    }
    const std::string email = _spinEntity && _spinEntity->FragEmail ? *_spinEntity->FragEmail : std::string();
    for (::UI::InputField* field : {m_InputEmail1, m_InputEmail2}) {
        if (field != nullptr) {
            field->SetText(email);
        }
    }
}

void UIVexaAccountFrag::Tip(const std::string& message) {
    if (_event) {
        _event->Call<Events::EventTipMessage>(Events::EventTipMessage(message));
    }
}

Async::Task<> UIVexaAccountFrag::OnSureClick() {
    // _redeeming is never set back, so one opened screen spends at most once. The failed checks
    // below return before it is set, which lets the player correct the entry and confirm again.
    if (_redeeming || !_spinEntity || m_InputEmail1 == nullptr || m_InputEmail2 == nullptr) {
        co_return;
    }
    const std::string email = m_InputEmail1->text();
    if (email.empty() || !VexaNS::VexaBase::CheckEmail(email)) {
        Tip(GameEx::ToLan(FormatTip));
        co_return;
    }
    if (email != m_InputEmail2->text()) {
        Tip(GameEx::ToLan(UIVexaAccount::MismatchTip));  // the account screens' own text
        co_return;
    }
    // The offer screen checked the count when it opened this one; a redeem on another e-mail screen may
    // have spent the fragments since.
    if (_spinEntity->RealFragCount < _info.Price) {
        if (_event) {
            _event->Call<Events::EventTipMessage>(Events::EventTipMessage::NoEnoughFrag());
        }
        co_return;
    }
    _redeeming = true;
    // Spent and saved before the wait: leaving during the loading keeps the spend.
    _spinEntity->RealFragCount -= _info.Price;
    _spinEntity->FragEmail = email;
    _spinEntity->UpdateEntity();
    _loading = true;
    if (_event) {
        _event->Call<Events::EventToUIActiveLoading>(Events::EventToUIActiveLoading(true));
    }
    // The coroutine gives up control here, so the screen can be closed before the next line runs;
    // everything that must survive that is already saved above.
    co_await Async::Delay(LoadingMs);
    FinishRedeem();
    Close();
}

void UIVexaAccountFrag::FinishRedeem() {
    // Makes the end happen once: after a full wait this runs from the confirm, and the later call
    // from DoDestroy finds _loading false and announces nothing.
    if (!_loading) {
        return;
    }
    _loading = false;
    if (_event) {
        _event->Call<Events::EventToUIActiveLoading>(Events::EventToUIActiveLoading(false));
        // The amount is negative because it is a spend: a price of 1 goes out as -1. The record
        // was lowered before, so a listener that rereads it gets the new count.
        _event->CallNamed(Norvik::SDK::FX::FXMoney::EventName, App::kDefaultGroup,
                          Norvik::SDK::FX::FXMoney(GameConst::CURRENCY_SPIN_FRAG, -static_cast<float>(_info.Price)));
        _event->Call<Events::EventTipMessage>(Events::EventTipMessage::CongrationRedeemSuc());
    }
}

// The confirm's task ends with the screen: a redeem closed during its loading still ends.
void UIVexaAccountFrag::DoDestroy() { FinishRedeem(); }

}  // namespace Game
