/*
 * Runs the countdown screen for whichever currency a derived class names. Injection fetches the
 * services, waking wires the buttons and the account event, and starting fills in the texts and
 * launches the countdown task. Services and bound widgets are tested before use, so a missing one
 * leaves its part of the screen as the template has it.
 */
#include "cashout/wallet/UIVexaWalletPre.h"

#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "framework/ui/IUI.h"
#include "framework/util/GameEx.h"
#include "game/data/ShopEntity.h"
#include "game/event/EventToUIAccountFilled.h"
#include "platform/app/Container.h"
#include "platform/async/Delay.h"
#include "platform/core/Format.h"
#include "services/fx/IFX.h"
#include "services/vexa/VexaApi.h"

namespace Game {

using Norvik::Extra::Utils::ExtraTime;

void UIVexaWalletPre::BindFields(Casual::FieldBinder& b) {
    UIBaseModel::BindFields(b);
    b.Field("m_BtnReturn", m_BtnReturn);
    b.Field("m_BtnAccount", m_BtnAccount);
    b.Field("m_TxtCash", m_TxtCash);
    b.Field("m_TxtTime", m_TxtTime);
    b.Field("m_TxtCashoutTip", m_TxtCashoutTip);
}

void UIVexaWalletPre::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _entity = services.TryResolve<Norvik::Extra::Persist::IEntity>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _fx = services.TryResolve<Norvik::SDK::FX::IFX>();
}

void UIVexaWalletPre::DoAwake() {
    if (m_BtnReturn != nullptr) {
        m_BtnReturn->OnClick().AddListener([this] { Close(); });
    }
    if (m_BtnAccount != nullptr) {
        m_BtnAccount->OnClick().AddListener([this] {
            // The overrides of OpenAccount use _ui directly, so this test has to come before the
            // task starts.
            if (_ui) {
                Tasks().Start(OpenAccount());
            }
        });
    }
    if (_event) {
        // The payload is ignored, because Retitle reads the shop record afresh.
        _accountFilled = _event->Register<Events::EventToUIAccountFilled>([this](const std::any&) { Retitle(); });
    }
}

void UIVexaWalletPre::DoStart() {
    const std::string currency = Currency();
    if (m_TxtCash != nullptr && _fx) {
        m_TxtCash->SetText(_fx->CentToString(_fx->GetCurrentCash(currency)));
    }
    std::shared_ptr<ShopEntity> shop = _entity ? _entity->Get<ShopEntity>() : nullptr;
    // Without a shop record the stamp is 0, long past, so the countdown shows zero and ends at its
    // first check.
    Tasks().Start(CountDown(shop ? FinishStamp(*shop) : 0));
    // No configured item (the redeem SDK not open): the hint keeps the template's text.
    if (std::optional<VexaNS::VexaItem> first = VexaNS::VexaApi::GetVexaItemByIndex(currency, 0);
        first && m_TxtCashoutTip != nullptr) {
        m_TxtCashoutTip->SetText(
            Core::Format(GameEx::ToLan(TipTemplate), GameEx::FormatCash(first->value, true, "$")));
    }
    Retitle();
}

void UIVexaWalletPre::Retitle() {
    if (m_BtnAccount == nullptr) {
        return;
    }
    std::shared_ptr<ShopEntity> shop = _entity ? _entity->Get<ShopEntity>() : nullptr;
    const bool filled = shop != nullptr && IsFilled(*shop);
    GameEx::SetTitle_TM(m_BtnAccount->transform(), GameEx::ToLan(filled ? "Rebind" : FillTitle()));
}

Async::Task<> UIVexaWalletPre::CountDown(int64_t finish) {
    while (true) {
        // Worked out from the clock on each pass, so late wake-ups do not add up to drift. With
        // finish at 1060, a clock at 1000 gives 60; at 1060 it gives 0 and the loop ends.
        const int64_t remaining = finish - ExtraTime::GetUTCTimeStamp();
        if (remaining <= 0) {
            if (m_TxtTime != nullptr) {
                m_TxtTime->SetText(ExtraTime::FormatHMS(int64_t{0}, ":"));
            }
            co_return;
        }
        if (m_TxtTime != nullptr) {
            m_TxtTime->SetText(ExtraTime::FormatHMS(remaining, ":"));
        }
        co_await Async::DelayUnscaled(1000, Tasks().Token());
    }
}

}  // namespace Game
