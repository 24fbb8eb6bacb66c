/*
 * Runs the account entry from prefill to save. BindFields and Inject supply widgets and services,
 * DoAwake wires the buttons, and DoStart fetches the shop record that OnSureClick later writes to.
 * The StoredAccount and Store hooks decide which field of that record is meant, so the flow itself
 * knows no currency.
 */
#include "cashout/account/UIVexaAccount.h"

#include "cashout/vexa/VexaUtil.h"
#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/util/GameEx.h"
#include "game/data/ShopEntity.h"
#include "game/event/EventToUIAccountFilled.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"

namespace Game {

void UIVexaAccount::BindFields(Casual::FieldBinder& b) {
    UIBaseModel::BindFields(b);
    b.Field("m_BtnClose", m_BtnClose);
    b.Field("m_BtnSure", m_BtnSure);
    b.Field("m_InputAccount", m_InputAccount);
    b.Field("m_InputEmail", m_InputEmail);
}

void UIVexaAccount::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _entity = services.TryResolve<Norvik::Extra::Persist::IEntity>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
}

void UIVexaAccount::DoAwake() {
    if (m_BtnClose != nullptr) {
        m_BtnClose->OnClick().AddListener([this] { Close(); });
    }
    if (m_BtnSure != nullptr) {
        m_BtnSure->OnClick().AddListener([this] { OnSureClick(); });
    }
}

void UIVexaAccount::DoStart() {
    _shop = _entity ? _entity->Get<ShopEntity>() : nullptr;
    if (_shop == nullptr) {
        return;
    }
    const std::optional<std::string>& stored = StoredAccount(*_shop);
    if (stored && !stored->empty()) {
        if (m_InputAccount != nullptr) {
            m_InputAccount->SetText(*stored);
        }
        // Both inputs get the stored value, so confirming without an edit passes the comparison
        // and stores the same account again.
        if (m_InputEmail != nullptr) {
            m_InputEmail->SetText(*stored);
        }
    }
}

void UIVexaAccount::OnSureClick() {
    if (m_InputAccount == nullptr || m_InputEmail == nullptr || _shop == nullptr) {
        Core::Log::Error(UIName() + ": the template lacks an input field, or the screen has not started");
        return;
    }
    if (m_InputAccount->text() != m_InputEmail->text()) {
        VexaUtil::ShowTipMsg(GameEx::ToLan(MismatchTip));
        return;
    }
    // Store comes before the event because the cash-out screen ignores the payload and rereads the
    // shop record when the event arrives.
    Store(*_shop, m_InputEmail->text());
    if (_event) {
        _event->Call<Events::EventToUIAccountFilled>(Events::EventToUIAccountFilled{});
    }
    Close();
}

}  // namespace Game
