/*
 * Drives one shop row through the life of a redeem order. CheckState derives the state from the
 * order's time stamps, and SwitchState shows the matching child, fills it and fits the row to its
 * height. After that the one-second tick handles stamps that run out, while the ad refresh event
 * moves the row forward once enough ads are counted. The row, its state widgets and the shop
 * record share one order object, so DoAwake must have filled the state map and record before Init
 * is called.
 */
#include "cashout/shop/ItemShop.h"

#include <utility>

#include "cashout/vexa/VexaUtil.h"
#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "framework/ui/IUI.h"
#include "framework/util/GameEx.h"
#include "game/config/IConfig.h"
#include "game/data/TbGlobalConfig.h"
#include "game/data/ShopEntity.h"
#include "platform/app/Container.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "services/fx/IFX.h"

namespace Game {

using Norvik::Extra::Utils::ExtraTime;

namespace {
Scene::RectTransform* RectOf(Scene::Component* c) {
    return c != nullptr ? c->gameObject().rectTransform() : nullptr;
}
}  // namespace

void ItemShop::BindFields(Casual::FieldBinder& b) {
    CBehaviour::BindFields(b);
    b.Field("go_BtnRedeem", go_BtnRedeem);
    b.Field("go_TxtCash", go_TxtCash);
    b.Field("go_StateNormal", go_StateNormal);
    b.Field("go_StateAdCondi", go_StateAdCondi);
    b.Field("go_StateActiveOrder", go_StateActiveOrder);
    b.Field("go_StateWaitDes", go_StateWaitDes);
    b.Field("go_TxtWaitDesTip", go_TxtWaitDesTip);
    b.Field("go_TxtWaitDesCash", go_TxtWaitDesCash);
}

void ItemShop::Inject(App::Container& services) {
    _ui = services.TryResolve<Norvik::Extra::UI::IUI>();
    _fx = services.TryResolve<Norvik::SDK::FX::IFX>();
    _entity = services.TryResolve<Norvik::Extra::Persist::IEntity>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _config = services.TryResolve<IConfig>();
}

void ItemShop::DoAwake() {
    _rowRect = gameObject() != nullptr ? gameObject()->rectTransform() : nullptr;
    // The state widgets have different types, so they are kept as plain components that
    // SwitchState can toggle in one loop.
    _dicState = {{ERedeemState::ENormal, go_StateNormal},
                 {ERedeemState::EActiveOrder, go_StateActiveOrder},
                 {ERedeemState::EAdCondi, go_StateAdCondi},
                 {ERedeemState::EWaitDes, go_StateWaitDes}};
    if (_entity) {
        _shopExecute = _entity->Get<ShopEntity>();
    }
    if (go_BtnRedeem != nullptr) {
        go_BtnRedeem->OnClick().AddListener([this] { Tasks().Start(OnRedeemClick()); });
    }
    if (_event) {
        _adRefresh = _event->RegisterNamed(RefreshEvent, std::string(App::kDefaultGroup),
                                           [this](const std::any& obj) { OnAdRefreshHandler(obj); });
    }
}

void ItemShop::DoDestroy() { _adRefresh.Reset(); }

void ItemShop::Init(const VexaNS::VexaItem& item, std::shared_ptr<RedeemData> redeemDbData) {
    _vexaItem = item;
    _redeemDbData = std::move(redeemDbData);
    CheckState();
}

// Drops the order from the shop record and from the row together; otherwise the row would go on
// reading an order the record no longer has.
void ItemShop::RemoveOrder() {
    if (_shopExecute) {
        _shopExecute->RemoveRedeem(_vexaItem.currency, _vexaItem.name);
    }
    _redeemDbData.reset();
}

void ItemShop::CheckState() {
    ERedeemState state = ERedeemState::ENormal;
    if (_redeemDbData) {
        // The stamps are tested from the last stage back to the first, because an order may still
        // carry stamps of earlier stages. With ExchangeTicksCondi at 500 and
        // ExchangeTicksActiveOrder at 900, the row shows the active order.
        if (_redeemDbData->ExchangeTicksDisapper > 0) {
            state = ERedeemState::EWaitDes;
        } else if (_redeemDbData->ExchangeTicksActiveOrder > 0) {
            state = ERedeemState::EActiveOrder;
        } else if (_redeemDbData->ExchangeTicksCondi > 0) {
            // The window includes its last second: a stamp of 1000 still holds at 1000, and the
            // order is removed at 1001. OnUpdateSec draws the line at the same point.
            if (_redeemDbData->ExchangeTicksCondi < ExtraTime::GetUTCTimeStamp()) {
                RemoveOrder();
                state = ERedeemState::ENormal;
            } else {
                state = ERedeemState::EAdCondi;
            }
        } else {
            return;  // an order without any stamp: the row keeps what it shows
        }
    }
    SwitchState(state);
}

void ItemShop::SwitchState(ERedeemState redeemState) {
    for (auto& [key, child] : _dicState) {
        if (child != nullptr) {
            child->gameObject().SetActive(key == redeemState);
        }
    }
    // Read before the resize below, which writes the same width back so that just the height
    // follows the state.
    const float width = _rowRect != nullptr ? _rowRect->rect().width : 0;
    Scene::Component* measured = nullptr;
    bool known = true;
    switch (redeemState) {
        case ERedeemState::ENormal:
            if (go_TxtCash != nullptr) {
                go_TxtCash->SetText(GameEx::FormatCash(_vexaItem.value, true, "$"));
            }
            measured = go_StateNormal;
            break;
        case ERedeemState::EAdCondi:
            if (go_StateAdCondi != nullptr && _redeemDbData) {
                go_StateAdCondi->Init(_vexaItem, _redeemDbData);
            }
            measured = go_StateAdCondi;
            break;
        case ERedeemState::EActiveOrder:
            if (go_StateActiveOrder != nullptr && _redeemDbData) {
                go_StateActiveOrder->Init(_vexaItem, _redeemDbData);
            }
            measured = go_StateActiveOrder;
            // Has to follow Init, because the check reads the order held by the active widget. An
            // order that ran out while the shop was closed gets its new stamp here, without
            // waiting for a tick.
            CheckAutoSwitchToDissaper();
            break;
        case ERedeemState::EWaitDes:
            if (go_TxtWaitDesCash != nullptr) {
                go_TxtWaitDesCash->SetText(GameEx::FormatCash(_vexaItem.value, true, "$"));
            }
            if (go_TxtWaitDesTip != nullptr) {
                go_TxtWaitDesTip->SetText(GameEx::ToLan(WaitDesTip));
            }
            // Once the disappear stamp is past the whole row is hidden, while the order stays in
            // the record.
            if (_redeemDbData && _redeemDbData->ExchangeTicksDisapper < ExtraTime::GetUTCTimeStamp() &&
                gameObject() != nullptr) {
                gameObject()->SetActive(false);
            }
            measured = go_StateWaitDes;
            break;
        default:
            known = false;
            break;
    }
    if (known && _rowRect != nullptr) {
        // A state whose widget is not bound gives no rect, and the row keeps its former height.
        if (Scene::RectTransform* rect = RectOf(measured)) {
            ::UI::LayoutRebuilder::SetSizeWithCurrentAnchors(*_rowRect, 0, width);
            ::UI::LayoutRebuilder::SetSizeWithCurrentAnchors(*_rowRect, 1, rect->rect().height);
        }
    }
    AwaitRelayout();
    _curState = redeemState;
}

// Lets the parent list place its rows again after this row's height changed. The size fitter is
// switched off while the group lays out and back on afterwards; a row without a parent has nothing
// to lay out.
void ItemShop::AwaitRelayout() {
    Scene::Transform* parent = gameObject() != nullptr ? gameObject()->transform().parent() : nullptr;
    if (parent == nullptr) {
        return;
    }
    auto* fitter = parent->gameObject().GetComponent<::UI::ContentSizeFitter>();
    if (fitter != nullptr) {
        fitter->SetEnabled(false);
    }
    if (auto* group = parent->gameObject().GetComponent<::UI::VerticalLayoutGroup>()) {
        group->SetLayoutVertical();
    }
    if (fitter != nullptr) {
        fitter->SetEnabled(true);
    }
}

// Fetches the order anew because a row set up without one holds null until the item is redeemed.
// CheckState then picks the state from the fresh stamps.
void ItemShop::OnRedeem() {
    _redeemDbData = _shopExecute ? _shopExecute->GetRedeem(_vexaItem.currency, _vexaItem.name) : nullptr;
    CheckState();
}

void ItemShop::OnUpdateSec() {
    switch (_curState) {
        case ERedeemState::EActiveOrder:
            CheckAutoSwitchToDissaper();
            break;
        case ERedeemState::EAdCondi:
            // While the window is open just the countdown is redrawn. An expired window or a
            // missing order puts the row back to normal, ready for a new redeem.
            if (_redeemDbData && _redeemDbData->ExchangeTicksCondi >= ExtraTime::GetUTCTimeStamp()) {
                if (go_StateAdCondi != nullptr) {
                    go_StateAdCondi->ShowTicks();
                }
            } else {
                RemoveOrder();
                SwitchState(ERedeemState::ENormal);
            }
            break;
        default:
            break;
    }
}

// Null covers two cases, no order to look at and a review still running; the second also redraws
// the countdown. A stamp of 1000 counts as running at 1000 and as run out at 1001.
std::shared_ptr<RedeemData> ItemShop::RanOutReview(int64_t now) {
    if (go_StateActiveOrder == nullptr || !go_StateActiveOrder->RedeemDb()) {
        return nullptr;
    }
    const std::shared_ptr<RedeemData>& order = go_StateActiveOrder->RedeemDb();
    if (order->ExchangeTicksActiveOrder >= now) {
        go_StateActiveOrder->ShowTicks();
        return nullptr;
    }
    return order;
}

// Takes the getter as a member pointer so one null check serves each setting. Without a config the
// duration is 0, which makes a new stamp equal to now.
int64_t ItemShop::GlobalSeconds(int64_t (cfg::Game::TbGlobalConfig::*setting)() const) const {
    return _config && _config->Global() ? (_config->Global()->*setting)() : 0;
}

// Despite its name it does not change the row's state: a review that ran out gets a new stamp.
// With now at 1001 and a duration of 3600, the new stamp is 4601.
void ItemShop::CheckAutoSwitchToDissaper() {
    const int64_t now = ExtraTime::GetUTCTimeStamp();
    // A copy of the pointer, not a reference, because Init below replaces the widget's own
    // pointer.
    const std::shared_ptr<RedeemData> order = RanOutReview(now);
    if (!order) {
        return;
    }
    // Time alone never finishes an order: the review starts over with its fast-finish count cleared.
    if (_shopExecute) {
        _shopExecute->ResetActiveOrderState(
            Currency(), order->ItemName, now + GlobalSeconds(&cfg::Game::TbGlobalConfig::RedeemActiveOrderDuration));
    }
    // Redraws the texts, ad progress and countdown from the updated order.
    go_StateActiveOrder->Init(_vexaItem, order);
}

void ItemShop::OnAutoSwitchToAdCondi() {
    const int64_t now = ExtraTime::GetUTCTimeStamp();
    const std::shared_ptr<RedeemData> order = RanOutReview(now);
    if (!order) {
        return;
    }
    if (_shopExecute) {
        _shopExecute->UpdateCondiTime(Currency(), order->ItemName,
                                      now + GlobalSeconds(&cfg::Game::TbGlobalConfig::RedeemCondiDuration));
    }
    SwitchState(ERedeemState::EAdCondi);
}

void ItemShop::OnAdRefreshHandler(const std::any&) {
    switch (_curState) {
        case ERedeemState::EActiveOrder:
            // ShowTicks comes first, so a review that has run out cannot finish here even with
            // enough ads; the next tick restarts it.
            if (go_StateActiveOrder != nullptr && go_StateActiveOrder->ShowTicks() &&
                go_StateActiveOrder->RefreshAdNum()) {
                SwitchState(ERedeemState::EWaitDes);
            }
            break;
        case ERedeemState::EAdCondi:
            // Enough ads within the window make the order active, and SwitchState then initialises
            // the active widget with the same order object.
            if (go_StateAdCondi != nullptr && go_StateAdCondi->RefreshAdNum()) {
                SwitchState(ERedeemState::EActiveOrder);
            }
            break;
        default:
            break;
    }
}

Async::Task<> ItemShop::OnRedeemClick() {
    const float balance = _fx ? _fx->GetCurrentCash(_vexaItem.currency) : 0.0f;
    Core::Log::Info(Core::Format("cash  : {0}", balance));
    // An exact match is enough: a balance of 10 covers an item of 10. Nothing is deducted here;
    // the click just opens the cash-out screen.
    if (balance >= _vexaItem.value) {
        // The OpenCashout overrides use _ui without a check of their own, so this test must stay
        // ahead of the call.
        if (_ui) {
            co_await OpenCashout(_vexaItem);
        }
        co_return;
    }
    Core::Log::Error("Not enough money");
    VexaUtil::ShowTipMsg("Not enough money");
}

}  // namespace Game
