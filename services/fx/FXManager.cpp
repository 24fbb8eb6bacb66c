/*
 * Keeps the pending cash pops and pays them out. AskAndStore gets a decision from VexaApi and
 * files it under a new unit id in two maps, one for the result and one for the event data; Offer
 * then raises a panel or pays at once. A pop ends through CollectCash or CancelEvent, which ad
 * events call with their placement as the unit id, or unpaid through Quit. Start creates the maps
 * and joins the bus, but VexaApi::Init waits for the attribution, and no new pop is made until
 * FxReady is true.
 */
#include "services/fx/FXManager.h"

#include "platform/app/Container.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "services/fx/FXMoney.h"
#include "services/fx/FXOpen.h"
#include "services/fx/FXPanel.h"
#include "services/native/Ambrel.h"
#include "services/native/AttributionHelper.h"
#include "services/vexa/VexaApi.h"
#include "services/vexa/VexaBaseText.h"
#include "services/vexa/VexaSdk.h"

namespace Norvik::SDK::FX {
namespace {

using VexaNS::CanShowResult;
using VexaNS::PickCondition;
using VexaNS::VexaApi;

constexpr const char* kSubmitFail = "submit fail";

std::string Money(float value) {
    return Core::Format("{0:F}", value);
}

}  // namespace

// self_ is a shared holder of the plain this pointer. Callbacks keep a weak handle to it, which
// expires with the manager, so a late answer does not reach a destroyed object.
FXManager::FXManager(App::Container& services)
    : services_(services), self_(std::make_shared<FXManager*>(this)) {}

// Needed when Quit was not called; after Quit _event is empty and nothing is left to remove.
FXManager::~FXManager() {
    if (_event) {
        _event->Remove<AD::ADEvent>(this, &FXManager::OnADEvent);
    }
}

template <class T>
void FXManager::Raise(T payload) {
    if (_event) {
        _event->Call<T>(std::any(std::move(payload)));
    }
}

Async::Task<std::optional<App::StartError>> FXManager::Start() {
    _ad = services_.TryResolve<AD::IAD>();
    _event = services_.Resolve<Norvik::Extra::Event::IEvent>();

    Scene::GameObject::Create("FxSDK").AddComponent<VexaNS::VexaSdk>();

    // Replaces the ad service's listener; the bridge delivers the attribution once per process.
    std::weak_ptr<FXManager*> weak = self_;
    AmbrelNS::AttributionHelper::Instance().SetAttributionInfoListener(
        [weak](const AmbrelNS::AttributionInfo& info) {
            if (auto self = weak.lock()) {
                (*self)->GetAttribution(info);
            }
        });
    if (_event) {
        _event->Register<AD::ADEvent>(this, &FXManager::OnADEvent);
    }
    // The maps exist only while the service runs. Methods that store, offer or pay test them first
    // and do nothing before Start or after Quit.
    _showResults.emplace();
    _showEvents.emplace();
    co_return std::nullopt;
}

// Drops the pending pops unpaid and raises no event for them. The listener must be removed before
// _event is reset, since the removal goes through it. A second call changes nothing.
void FXManager::Quit() {
    if (_showResults) {
        _showResults->clear();
    }
    if (_showEvents) {
        _showEvents->clear();
    }
    _showResults.reset();
    _showEvents.reset();
    if (_event) {
        _event->Remove<AD::ADEvent>(this, &FXManager::OnADEvent);
    }
    _event.reset();
    _ad.reset();
}

// Init is called from here because its channel comes from info.network. Without a bridge it still
// goes ahead, with the device fields at their defaults.
void FXManager::GetAttribution(const AmbrelNS::AttributionInfo& info) {
    AmbrelNS::StaticInfo device;
    if (AmbrelNS::Ambrel* bridge = AmbrelNS::Ambrel::instance()) {
        device = bridge->GetStaticInfo();
    } else {
        Core::Log::Error("FXManager: no native bridge for the device information");
    }
    VexaNS::InitInfo initInfo;
    initInfo.gameId = device.gameName;
    initInfo.system = "android";
    initInfo.idfa = device.idfa;
    initInfo.appVersion = device.appVersion;
    initInfo.deviceId = device.deviceid;
    initInfo.channel = info.network;
    initInfo.packageName = device.pn;

    // If the manager is gone when the answer comes, it is only logged. After Quit the manager is
    // still found, but Raise has no bus to send on.
    std::weak_ptr<FXManager*> weak = self_;
    VexaApi::Init(
        std::move(initInfo),
        [weak](const VexaNS::VexaConfig&) {
            Core::Log::Info("FXManager Success");
            if (auto self = weak.lock()) {
                (*self)->Raise(FXOpen(true, std::nullopt));
            }
        },
        [weak](std::string msg) {
            Core::Log::Info("FXManager Fail");
            if (auto self = weak.lock()) {
                (*self)->Raise(FXOpen(false, std::move(msg)));
            }
        });
}

// Gates new decisions and reviews. CollectCash and CancelEvent do not ask for it, so a stored pop
// can still be settled if the status changes.
bool FXManager::FxReady() const {
    return VexaApi::GetVexaStatus() == VexaNS::VexaStatus::VEXA_OPEN;
}

// Callers must check FxReady and both maps first, as the maps are dereferenced here. A pop is
// stored, and data set, only when the SDK allows it. A refused ask still returns its result and
// uses up a unit id, so stored ids can have gaps.
FXManager::Ask FXManager::AskAndStore(const std::string& currency, const std::string& name,
                                      std::any message) {
    Ask ask{std::to_string(nextUnitId_++), VexaApi::ShowCollectWithEvent(currency, name), std::nullopt};
    // The SDK halves a double-rule value; the pop pays the doubled amount.
    if (ask.result.pickCondition == PickCondition::doubleRule) {
        // Doubled before it is stored, so panel, payout and money event agree: 2.5 becomes 5.0 in
        // all three.
        ask.result.value *= 2.0f;
    }
    if (ask.result.canShow) {
        ask.data.emplace(name, ask.unitId, ask.result, std::move(message));
        (*_showResults).insert_or_assign(ask.unitId, ask.result);
        (*_showEvents).insert_or_assign(ask.unitId, *ask.data);
    }
    return ask;
}

// data must not refer into _showEvents, because the entry can be erased during this call. The
// nopop case shows no panel: it pays at once and counts no ad.
void FXManager::Offer(const FXData& data) {
    switch (data.FXResult().pickCondition) {
        case PickCondition::ad:
            Raise(FXPanel(data, false, false));
            return;
        case PickCondition::direct:
            Raise(FXPanel(data, true, false));
            return;
        case PickCondition::doubleRule:
            Raise(FXPanel(data, false, true));
            return;
        case PickCondition::nopop:
            CollectCash(data.UnitId(), false);
            return;
    }
}

// Offers a pop that is already stored, such as one from GetFXData, without asking the SDK again.
// An unknown or settled id is ignored.
void FXManager::SendEvent(const std::string& unitId) {
    if (!FxReady() || !_showResults || !_showEvents || !_showResults->contains(unitId)) {
        return;
    }
    auto it = _showEvents->find(unitId);
    if (it == _showEvents->end()) {
        return;
    }
    const FXData data = it->second;  // a listener may collect it while the panel opens
    Offer(data);
}

void FXManager::SendEvent(const std::string& currency, const std::string& eventName) {
    SendEventWithUnitId(currency, eventName, std::any());
}

void FXManager::SendEvent(const std::string& currency, const std::string& eventName, std::any message) {
    SendEventWithUnitId(currency, eventName, std::move(message));
}

std::string FXManager::SendEventWithUnitId(const std::string& currency, const std::string& eventName) {
    return SendEventWithUnitId(currency, eventName, std::any());
}

// An empty string means not ready or refused. A returned id may already be settled: with nopop the
// cash is paid inside Offer, and HasEvent then gives false.
std::string FXManager::SendEventWithUnitId(const std::string& currency, const std::string& eventName,
                                           std::any message) {
    if (!FxReady() || !_showResults || !_showEvents) {
        return {};
    }
    Ask ask = AskAndStore(currency, eventName, std::move(message));
    if (!ask.data) {
        return {};
    }
    Offer(*ask.data);
    return ask.unitId;
}

void FXManager::SendReview(const std::string& currency, int32_t index, const std::string& email,
                           const std::string& account, std::function<void(bool, std::string)> callback) {
    auto answer = [callback](bool ok, std::string text) {
        if (callback) {
            callback(ok, std::move(text));
        }
    };
    std::optional<VexaNS::VexaItem> item =
        FxReady() ? VexaApi::GetVexaItemByIndex(currency, index) : std::nullopt;
    // Not ready and no such item end alike, with the failure answered before this returns.
    if (!item) {
        answer(false, kSubmitFail);
        return;
    }
    VexaApi::SendReviewByItem(
        email, account, std::move(*item),
        [answer](std::string, int32_t) { answer(true, "Your redeem request has been submitted.\r\n"); },
        [answer](int64_t, std::string) { answer(false, kSubmitFail); });
}

// Forgets the pop without paying or raising anything. Both maps must stay in step, since SendEvent
// needs the id in each.
void FXManager::CancelEvent(const std::string& unitId) {
    if (_showResults) {
        _showResults->erase(unitId);
    }
    if (_showEvents) {
        _showEvents->erase(unitId);
    }
}

bool FXManager::HasEvent(const std::string& unitId) const {
    return _showResults && _showResults->contains(unitId);
}

int32_t FXManager::GetShowAdNumber() const {
    return VexaApi::GetShowAdNumber();
}

int32_t FXManager::GetDayActive() const {
    return VexaApi::GetDayActive();
}

int32_t FXManager::GetLevel() const {
    return VexaApi::GetLevel();
}

void FXManager::SetLevel(int32_t level) {
    VexaApi::SetLevel(level);
}

std::optional<FXData> FXManager::GetFXData(const std::string& currency, const std::string& eventName) {
    return GetFXData(currency, eventName, std::any());
}

// Stores the pop but raises no panel. It stays pending until its unit id is collected or
// cancelled, or until Quit.
std::optional<FXData> FXManager::GetFXData(const std::string& currency, const std::string& eventName,
                                           std::any message) {
    if (!FxReady() || !_showResults || !_showEvents) {
        return std::nullopt;
    }
    return AskAndStore(currency, eventName, std::move(message)).data;
}

bool FXManager::GetFXData(const std::string& currency, const std::string& name, std::optional<FXData>& data) {
    data = GetFXData(currency, name, std::any());
    return data.has_value();
}

bool FXManager::GetFXData(const std::string& currency, const std::string& name, std::any message,
                          std::optional<FXData>& data) {
    data = GetFXData(currency, name, std::move(message));
    return data.has_value();
}

std::optional<VexaNS::VexaItem> FXManager::GetVexaItem(const std::string& currency, int32_t index) const {
    return VexaApi::GetVexaItemByIndex(currency, index);
}

const std::vector<VexaNS::VexaItem>* FXManager::GetVexaItems(const std::string& currency) const {
    return VexaApi::GetAllItems(currency);
}

std::optional<VexaNS::VexaItemCondition> FXManager::GetVexaItemCondition(
    const std::string& currency, int32_t index, const std::string& conditionName) const {
    std::optional<VexaNS::VexaItem> item = VexaApi::GetVexaItemByIndex(currency, index);
    if (!item) {
        return std::nullopt;
    }
    // The first match wins when names repeat. It is returned as a copy because item is local.
    for (const VexaNS::VexaItemCondition& condition : item->conditions) {
        if (condition.name == conditionName) {
            return condition;
        }
    }
    return std::nullopt;
}

float FXManager::GetCurrentCash(const std::string& currency) const {
    return VexaApi::GetCash(currency);
}

std::string FXManager::GetCurrentCashStr(const std::string& currency) const {
    return Money(GetCurrentCash(currency));
}

float FXManager::GetTargetCash(const std::string& currency, int32_t index) const {
    std::optional<VexaNS::VexaItem> item = VexaApi::GetVexaItemByIndex(currency, index);
    // A missing item gives 0, which cannot be told from a real target of 0.
    return item ? item->value : 0.0f;
}

std::string FXManager::GetTargetCashStr(const std::string& currency, int32_t index) const {
    return Money(GetTargetCash(currency, index));
}

// Pays a stored pop once: a second call with the same id finds no entry. Ad events pass
// addAdNumber as true, coupons included, and Offer passes false.
void FXManager::CollectCash(const std::string& unitId, bool addAdNumber) {
    if (!_showResults || !_showEvents) {
        return;
    }
    auto it = _showResults->find(unitId);
    if (it == _showResults->end()) {
        return;
    }
    // Forgotten before anything is raised: a listener that collects again finds nothing.
    const CanShowResult decision = it->second;
    _showResults->erase(it);
    _showEvents->erase(unitId);
    VexaApi::CollectCash(decision);
    if (addAdNumber) {
        VexaApi::IncShowAdNumber();
    }
    // Raised last, so listeners do not run ahead of the payment and the ad count.
    Raise(FXMoney(decision.currency, decision.value));
}

// Takes the amount as a positive number: 20 is subtracted as 20 and reaches listeners as -20.
void FXManager::SubCash(const std::string& currency, float value) {
    VexaNS::VexaSdk* sdk = VexaNS::VexaSdk::GetInstance();
    if (sdk == nullptr || !sdk->achievementManager) {
        Core::Log::Error("FXManager: SubCash without the SDK object; nothing is subtracted");
        return;
    }
    sdk->achievementManager->SubCash(currency, value);
    sdk->achievementManager->Save();
    Raise(FXMoney(currency, -value));
}

// Adds cash without a decision or a unit id, so the pending pops are untouched.
void FXManager::LocalAddCash(const std::string& currency, float cash, bool triggerMoneyEvent) {
    VexaApi::AddCashWithType(VexaNS::CoinRuleType::Fixed, currency, cash);
    if (triggerMoneyEvent && _event) {
        _event->CallNamed(FXMoney::EventName, App::kDefaultGroup, std::any(FXMoney(currency, cash)));
    }
}

bool FXManager::JudgeOp(int32_t ori, const std::string& op, int32_t value) const {
    return VexaNS::VexaBaseText::JudgeOp(ori, op, value);
}

bool FXManager::CheckEmail(const std::string& email) const {
    return VexaNS::VexaBaseText::CheckEmail(email);
}

std::string FXManager::CentToString(int32_t cent) const {
    return VexaNS::VexaBaseText::CentToString(cent);
}

std::string FXManager::CentToString(float cent) const {
    return Money(cent);
}

// Hands out the bare decision and raises no panel. A refusal returns false but still fills unitId
// and result, though that id is not stored. When not ready, both outputs are emptied.
bool FXManager::ShowCollectWithEvent(const std::string& currency, const std::string& name,
                                     std::string& unitId, std::optional<CanShowResult>& result) {
    if (!FxReady() || !_showResults || !_showEvents) {
        unitId.clear();
        result.reset();
        return false;
    }
    Ask ask = AskAndStore(currency, name, std::any());
    unitId = ask.unitId;
    result = ask.result;
    return ask.data.has_value();
}

// Sees the events of all ads, not just those watched for a pop. A placement that is no pending
// unit id matches nothing in the maps and has no effect.
void FXManager::OnADEvent(const std::any& payload) {
    const auto* event = std::any_cast<AD::ADEvent>(&payload);
    if (event == nullptr || event->Data().PlaceId().empty()) {
        return;
    }
    switch (event->Status()) {
        case AD::ADStatus::CLOSE:
        case AD::ADStatus::FAIL:
            // For unit id 7, a GIVEN pays and removes the pop, so a CLOSE after it finds nothing
            // to drop. A CLOSE or FAIL without a GIVEN before it ends the pop unpaid.
            CancelEvent(event->Data().PlaceId());
            return;
        case AD::ADStatus::GIVEN:
            CollectCash(event->Data().PlaceId(), true);
            return;
        default:
            return;
    }
}

}  // namespace Norvik::SDK::FX
