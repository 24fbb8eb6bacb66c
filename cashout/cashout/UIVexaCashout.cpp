/*
 * Carries one cash-out from the opening of the confirm screen to the stored order. OnMessage takes
 * the item handed over at opening, and DoStart builds a whole-balance item when there was none, so
 * the click finds _item settled. OnCashoutClick copies what the outcome needs into a Submission
 * shared with the SDK callbacks, and the static OnRedeemSuc works from that copy alone. The PayPal
 * and Amazon classes at the end supply currency, account field, sentence and bookkeeping through
 * the virtual hooks.
 */
#include "cashout/cashout/UIVexaCashout.h"

#include "cashout/account/UIVexaAMAccount.h"
#include "cashout/account/UIVexaPPAccount.h"
#include "cashout/cashout/UIVexaAMCashout.h"
#include "cashout/cashout/UIVexaPPCashout.h"

#include <utility>

#include "cashout/vexa/VexaUtil.h"
#include "framework/audio/AudioExtends.h"
#include "framework/audio/IAudio.h"
#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "framework/ui/IUI.h"
#include "framework/util/GameEx.h"
#include "game/config/IConfig.h"
#include "game/consts/GameConst.h"
#include "game/data/RedeemData.h"
#include "game/data/ShopEntity.h"
#include "game/event/EventRedeemOneItem.h"
#include "game/event/EventToUIAccountFilled.h"
#include "game/event/EventToUIActiveLoading.h"
#include "platform/app/Container.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/ui/PageKit.h"
#include "services/fx/FXMoney.h"
#include "services/fx/IFX.h"
#include "services/vexa/VexaApi.h"

namespace Game {

// What the success needs, kept apart from the screen: the SDK may answer after it closed.
struct UIVexaCashout::Submission {
    VexaNS::VexaItem item;
    std::shared_ptr<ShopEntity> shop;
    std::shared_ptr<Norvik::SDK::FX::IFX> fx;
    std::shared_ptr<Norvik::Extra::Event::IEvent> event;
    std::shared_ptr<Norvik::Extra::Audio::IAudio> audio;
    // Added to GetUTCTimeStamp() later, so it must be in the same unit. Stays 0 without a config,
    // which makes the order's stamp the moment of the answer.
    int64_t condiDuration = 0;
    std::function<void(ShopEntity&)> markRedeemed;
    // Captures the raw screen pointer, so it may be called only while *alive is true.
    std::function<void()> close;
    std::shared_ptr<bool> alive;
};

void UIVexaCashout::BindFields(Casual::FieldBinder& b) {
    UIBaseModel::BindFields(b);
    b.Field("m_BtnReturn", m_BtnReturn);
    b.Field("m_BtnCashout", m_BtnCashout);
    b.Field("m_BtnRebind", m_BtnRebind);
    b.Field("m_TxtCash", m_TxtCash);
    b.Field("m_TxtEmail", m_TxtEmail);
    b.Field("m_TxtCurCondi", m_TxtCurCondi);
}

void UIVexaCashout::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _entity = services.TryResolve<Norvik::Extra::Persist::IEntity>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _audio = services.TryResolve<Norvik::Extra::Audio::IAudio>();
    _fx = services.TryResolve<Norvik::SDK::FX::IFX>();
    _config = services.TryResolve<IConfig>();
}

void UIVexaCashout::DoAwake() {
    if (m_BtnReturn != nullptr) {
        m_BtnReturn->OnClick().AddListener([this] { Close(); });
    }
    if (m_BtnCashout != nullptr) {
        m_BtnCashout->OnClick().AddListener([this] { OnCashoutClick(); });
    }
    if (m_BtnRebind != nullptr) {
        m_BtnRebind->OnClick().AddListener([this] {
            if (_ui) {
                Tasks().Start(OpenAccount());
            }
        });
    }
    // Refreshes the shown account after the account screen has stored a new one. The callback
    // holds this, which is why DoDestroy resets the subscription.
    if (_event) {
        _accountFilled =
            _event->Register<Events::EventToUIAccountFilled>([this](const std::any&) { ShowAccount(); });
    }
}

void UIVexaCashout::OnMessage(const std::string& msgName, const std::vector<std::any>& msgParams) {
    if (msgName != ::UI::kOpenMessage || msgParams.empty()) {
        return;
    }
    if (_audio) {
        Norvik::Extra::Audio::AudioExtends::SimplePlaySound_Mp3(*_audio, "ui_pop_open", 0);
    }
    // The pointer form of any_cast gives null for another type instead of throwing, so a foreign
    // argument leaves _item empty and DoStart treats the screen as opened without one.
    if (const auto* item = std::any_cast<VexaNS::VexaItem>(&msgParams.front())) {
        _item = *item;
    }
}

void UIVexaCashout::DoStart() {
    _shop = _entity ? _entity->Get<ShopEntity>() : nullptr;
    if (_shop == nullptr) {
        Core::Log::Error(UIName() + ": no entity store");
        Close();
        return;
    }
    const std::string currency = Currency();
    // An item passed at opening is kept even when the one-time flag is set. Without an item, an
    // unused flag leads to the whole-balance item and a used one to the close further down.
    if (!_item && !IsUsedCashoutAll(*_shop)) {
        // The whole-balance item copies the first item's conditions: without one there is nothing to send.
        if (!VexaNS::VexaApi::GetVexaItemByIndex(currency, 0)) {
            Core::Log::Error(UIName() + ": no redeem item of " + currency + " is configured");
            Close();
            return;
        }
        _item = GameConst::CreateRedeemAllItemInfo(currency, VexaNS::VexaApi::GetCash(currency));
    }
    if (!_item) {
        // Opened without an item after the one-time cash-out was used: nothing to confirm.
        Close();
        return;
    }
    ShowAccount();
    const auto [sentence, amount] = Sentence(*_item);
    if (m_TxtCurCondi != nullptr) {
        m_TxtCurCondi->SetText(Core::Format(GameEx::ToLan(sentence), GameEx::FormatCash(amount, true, "$")));
    }
    // This is the item's own value, which can differ from the amount in the sentence: with a
    // balance of 12 and an item of 5, the standard sentence names 12 and this text 5.
    if (m_TxtCash != nullptr) {
        m_TxtCash->SetText(GameEx::FormatCash(_item->value, true, "$"));
    }
}

void UIVexaCashout::DoDestroy() {
    *_alive = false;
    _accountFilled.Reset();
}

void UIVexaCashout::ShowAccount() {
    if (m_TxtEmail == nullptr || _entity == nullptr) {
        return;
    }
    // Asks the store for the record instead of using _shop; an account that was not set shows as
    // empty text.
    const std::optional<std::string>& account = StoredAccount(*_entity->Get<ShopEntity>());
    m_TxtEmail->SetText(account.value_or(""));
}

void UIVexaCashout::OnCashoutClick() {
    if (!_item || _shop == nullptr) {
        return;
    }
    const std::optional<std::string>& stored = StoredAccount(*_shop);
    // An empty string counts as missing too, since the account entry accepts and stores an empty
    // pair.
    if (!stored || stored->empty()) {
        if (_ui) {
            Tasks().Start(OpenAccount());
        }
        return;
    }
    // The SDK answers neither callback while it is not open: say so now instead of waiting for ever.
    if (!_fx || !_fx->FxReady()) {
        VexaUtil::OnFailHandler(0, "the redeem SDK is not open");
        return;
    }
    // The cover goes up only after the checks above, so their early returns leave none behind.
    // OnRedeemSuc sends the matching false.
    if (_event) {
        _event->CallNamed(Events::EventToUIActiveLoading::EventName, App::kDefaultGroup,
                          Events::EventToUIActiveLoading(true));
    }
    auto submission = std::make_shared<Submission>();
    submission->item = *_item;
    submission->shop = _shop;
    submission->fx = _fx;
    submission->event = _event;
    submission->audio = _audio;
    if (_config && _config->Global() != nullptr) {
        submission->condiDuration = _config->Global()->RedeemCondiDuration();
    }
    // MarkRedeemed is virtual and needs the living screen, so it is called now; the function it
    // returns captures no screen pointer and can run later.
    submission->markRedeemed = MarkRedeemed();
    submission->close = [this] { Close(); };
    // Shares the flag itself, not its present value, so the false written by DoDestroy is visible
    // to an answer that comes later.
    submission->alive = _alive;

    VexaNS::VexaApi::ReviewSuccessDelegate success = [submission](std::string, int32_t) {
        OnRedeemSuc(submission);
    };
    VexaNS::VexaApi::ReviewFailDelegate fail;
    if (CompletesOnFailure(*_item)) {
        // The code and message of the refusal are dropped here; order, flag and events follow as
        // for an acceptance.
        fail = [submission](int64_t, std::string) { OnRedeemSuc(submission); };
    } else {
        fail = [](int64_t code, std::string message) { VexaUtil::OnFailHandler(code, message); };
    }
    VexaNS::VexaApi::SendReviewByItem(*stored, *stored, *_item, std::move(success), std::move(fail));
}

// Stores the order and sets the one-time flag before it sends the events, so a listener that reads
// the shop record finds both in place. The references into the submission stay valid because the
// calling callback holds a shared pointer to it.
void UIVexaCashout::OnRedeemSuc(const std::shared_ptr<Submission>& s) {
    const VexaNS::VexaItem& item = s->item;
    auto order = std::make_shared<RedeemData>();
    order->RedeemCashAmount = item.value;
    order->ItemName = item.name;
    // Counted from the answer, not from the click: a UTC stamp of 1000 and a duration of 300 give
    // 1300.
    order->ExchangeTicksCondi = Norvik::Extra::Utils::ExtraTime::GetUTCTimeStamp() + s->condiDuration;
    s->shop->AddRedeem(item.currency, order);

    if (s->fx) {
        Core::Log::Info(Core::Format("AVexaReward Currency PP: {0}, AM : {1}",
                                     s->fx->GetCurrentCash(GameConst::CURRENCY_PP),
                                     s->fx->GetCurrentCash(GameConst::CURRENCY_AM)));
    }
    if (s->markRedeemed) {
        s->markRedeemed(*s->shop);
    }
    VexaUtil::ShowTipMsg(GameEx::ToLan(SubmittedTip) + item.name);
    if (s->event) {
        s->event->CallNamed(Events::EventToUIActiveLoading::EventName, App::kDefaultGroup,
                            Events::EventToUIActiveLoading(false));
        s->event->Call<Norvik::SDK::FX::FXMoney>(Norvik::SDK::FX::FXMoney(item.currency, 0));
        Events::EventRedeemOneItem redeemed;
        redeemed.VexaName = item.name;
        s->event->Call<Events::EventRedeemOneItem>(redeemed);
    }
    // Read after the events rather than before them, so a screen destroyed while they run is not
    // called through its old pointer.
    if (*s->alive) {
        if (s->audio) {
            Norvik::Extra::Audio::AudioExtends::SimplePlaySound_Mp3(*s->audio, "ui_pop_close", 0);
        }
        s->close();
    }
}

}  // namespace Game

// --- PayPal ---

namespace Game {

// Fetches the gaming record that MarkRedeemed hands to its function. This needs _entity, so Inject
// must have run; without a store _gaming stays null and the tick is skipped.
void UIVexaPPCashout::DoAwake() {
    if (_entity) {
        _gaming = _entity->Get<VexaGamingEntity>();
    }
    UIVexaCashout::DoAwake();
}

std::string UIVexaPPCashout::Currency() const { return GameConst::CURRENCY_PP; }

const std::optional<std::string>& UIVexaPPCashout::StoredAccount(const ShopEntity& shop) const {
    return shop.PPEmail;
}

bool UIVexaPPCashout::IsUsedCashoutAll(const ShopEntity& shop) const { return shop.IsUsedCashoutAllPP; }

// The one test behind both special treatments: Sentence and the failure branch of OnCashoutClick
// both ask it, so a name added here changes the wording and the outcome together.
bool UIVexaPPCashout::CompletesOnFailure(const VexaNS::VexaItem& item) const {
    return item.name == GameConst::VexaItemNameTaskReward1 || item.name == GameConst::VexaItemNameTaskReward2;
}

// A task reward worth 2 gives the reward sentence with 2; another item worth 2 gives the standard
// sentence with the whole balance of its currency.
std::pair<std::string, float> UIVexaPPCashout::Sentence(const VexaNS::VexaItem& item) const {
    if (CompletesOnFailure(item)) {
        return {RewardTemplate, item.value};
    }
    return {StandardTemplate, VexaNS::VexaApi::GetCash(item.currency)};
}

std::function<void(ShopEntity&)> UIVexaPPCashout::MarkRedeemed() const {
    // Copies the shared pointer, which keeps the gaming record alive for an answer that comes
    // after the screen has gone.
    return [gaming = _gaming](ShopEntity& shop) {
        // Saved at once: a killed app must not offer the one-time cash-out again.
        shop.IsUsedCashoutAllPP = true;
        shop.UpdateEntity();
        if (gaming) {
            gaming->SubTick();
        }
    };
}

// Dereferences _ui, so callers must test it first, as the rebind button and the cash-out click do.
Async::Task<> UIVexaPPCashout::OpenAccount() { co_await _ui->OpenUIAsync<UIVexaPPAccount>(); }

// --- Amazon ---

std::string UIVexaAMCashout::Currency() const { return GameConst::CURRENCY_AM; }

const std::optional<std::string>& UIVexaAMCashout::StoredAccount(const ShopEntity& shop) const {
    return shop.AmEmail;
}

bool UIVexaAMCashout::IsUsedCashoutAll(const ShopEntity& shop) const { return shop.IsUsedCashOutAllAM; }

// The item plays no part: the amount is the Amazon balance for a shop row and for the
// whole-balance item alike.
std::pair<std::string, float> UIVexaAMCashout::Sentence(const VexaNS::VexaItem&) const {
    return {StandardTemplate, VexaNS::VexaApi::GetCash(GameConst::CURRENCY_AM)};
}

// Needs nothing from the screen, so the function captures nothing; the record's own method does
// the marking.
std::function<void(ShopEntity&)> UIVexaAMCashout::MarkRedeemed() const {
    return [](ShopEntity& shop) { shop.SetUsedCashoutAll(); };
}

Async::Task<> UIVexaAMCashout::OpenAccount() { co_await _ui->OpenUIAsync<UIVexaAMAccount>(); }

}  // namespace Game
