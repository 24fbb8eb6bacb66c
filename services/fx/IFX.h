#pragma once
// IFX: the game's one door to the redeem SDK. Pops are asked for a currency and a cash event; a pop
// that may show is kept pending under a unit id until it is collected, cancelled or the service quits.
// "Ready" below means the SDK is open (FxReady). Main thread only; events are raised synchronously and
// listeners may call back into the service.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/fx/FXData.h"
#include "services/vexa/CanShowResult.h"
#include "services/vexa/VexaItem.h"
#include "services/vexa/VexaItemCondition.h"

namespace Norvik::SDK::FX {

class IFX {
public:
    virtual ~IFX() = default;

    // The redeem SDK is open.
    virtual bool FxReady() const = 0;
    // Re-offers a pending pop (panel, or collect for a pop without panel); nothing when not pending.
    virtual void SendEvent(const std::string& unitId) = 0;
    // Asks for a pop and offers it: FXPanel for ad, direct and double pops, an immediate collect (no ad
    // counted) for a pop without panel. Nothing when not ready or when the pop may not show.
    virtual void SendEvent(const std::string& currency, const std::string& eventName) = 0;
    virtual void SendEvent(const std::string& currency, const std::string& eventName, std::any message) = 0;
    // As SendEvent; the unit id, or "" when not ready or the pop may not show.
    virtual std::string SendEventWithUnitId(const std::string& currency, const std::string& eventName) = 0;
    virtual std::string SendEventWithUnitId(const std::string& currency, const std::string& eventName,
                                            std::any message) = 0;
    // Submits the redeem request of the item at index; callback(true, text) once accepted, else
    // callback(false, "submit fail").
    virtual void SendReview(const std::string& currency, int32_t index, const std::string& email,
                            const std::string& account, std::function<void(bool, std::string)> callback) = 0;
    // Forgets a pending pop; nothing when absent.
    virtual void CancelEvent(const std::string& unitId) = 0;
    virtual bool HasEvent(const std::string& unitId) const = 0;
    virtual int32_t GetShowAdNumber() const = 0;
    virtual int32_t GetDayActive() const = 0;
    virtual int32_t GetLevel() const = 0;
    virtual void SetLevel(int32_t level) = 0;
    // Asks and keeps the pop pending without raising anything; none when not ready or it may not show.
    virtual std::optional<FXData> GetFXData(const std::string& currency, const std::string& eventName) = 0;
    virtual std::optional<FXData> GetFXData(const std::string& currency, const std::string& eventName,
                                            std::any message) = 0;
    virtual bool GetFXData(const std::string& currency, const std::string& name,
                           std::optional<FXData>& data) = 0;
    virtual bool GetFXData(const std::string& currency, const std::string& name, std::any message,
                           std::optional<FXData>& data) = 0;
    virtual std::optional<VexaNS::VexaItem> GetVexaItem(const std::string& currency, int32_t index) const = 0;
    // The configuration's own list (not a copy), or nullptr.
    virtual const std::vector<VexaNS::VexaItem>* GetVexaItems(const std::string& currency) const = 0;
    // The first condition of that name of the item at index, or none.
    virtual std::optional<VexaNS::VexaItemCondition> GetVexaItemCondition(
        const std::string& currency, int32_t index, const std::string& conditionName) const = 0;
    virtual float GetCurrentCash(const std::string& currency) const = 0;
    // "{0:F}": two decimals ("1.50").
    virtual std::string GetCurrentCashStr(const std::string& currency) const = 0;
    // The value of the item at index, 0 when there is none.
    virtual float GetTargetCash(const std::string& currency, int32_t index) const = 0;
    virtual std::string GetTargetCashStr(const std::string& currency, int32_t index) const = 0;
    // Credits a pending pop (it is forgotten first), counts a watched ad when asked, raises FXMoney.
    virtual void CollectCash(const std::string& unitId, bool addAdNumber) = 0;
    // Subtracts from a balance, saves, raises FXMoney {currency, -value}.
    virtual void SubCash(const std::string& currency, float value) = 0;
    // Adds a fixed amount and saves; with triggerMoneyEvent raises "FXMoney" {currency, cash}.
    virtual void LocalAddCash(const std::string& currency, float cash, bool triggerMoneyEvent) = 0;
    virtual bool JudgeOp(int32_t ori, const std::string& op, int32_t value) const = 0;
    virtual bool CheckEmail(const std::string& email) const = 0;
    // The SDK's cents text ("0.05", "-0.05").
    virtual std::string CentToString(int32_t cent) const = 0;
    // "{0:F}" of the amount.
    virtual std::string CentToString(float cent) const = 0;
    // Asks and keeps the pop pending like GetFXData, handing back the raw decision and its unit id; not
    // ready: false, "" and none.
    virtual bool ShowCollectWithEvent(const std::string& currency, const std::string& name,
                                      std::string& unitId, std::optional<VexaNS::CanShowResult>& result) = 0;
};

}  // namespace Norvik::SDK::FX
