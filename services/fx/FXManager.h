#pragma once
// FXManager: the cash-reward service (IFX). Its start creates the redeem SDK object "FxSDK", opens the
// SDK once the native bridge delivers the install attribution, and listens to the ad events that pay or
// drop the pops it keeps pending.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/event/IEvent.h"
#include "services/ad/ADEvent.h"
#include "services/ad/IAD.h"
#include "services/fx/IFX.h"
#include "services/fx/IFXInternal.h"
#include "services/native/AttributionInfo.h"

namespace App {
class Container;
}

namespace Norvik::SDK::FX {

class FXManager final : public IFX, public IFXInternal {
public:
    // services: the container the start takes the event and ad services from; must outlive this.
    explicit FXManager(App::Container& services);
    ~FXManager() override;
    FXManager(const FXManager&) = delete;
    FXManager& operator=(const FXManager&) = delete;

    // IFXInternal
    Async::Task<std::optional<App::StartError>> Start() override;
    void Quit() override;

    // IFX
    bool FxReady() const override;
    void SendEvent(const std::string& unitId) override;
    void SendEvent(const std::string& currency, const std::string& eventName) override;
    void SendEvent(const std::string& currency, const std::string& eventName, std::any message) override;
    std::string SendEventWithUnitId(const std::string& currency, const std::string& eventName) override;
    std::string SendEventWithUnitId(const std::string& currency, const std::string& eventName,
                                    std::any message) override;
    void SendReview(const std::string& currency, int32_t index, const std::string& email,
                    const std::string& account, std::function<void(bool, std::string)> callback) override;
    void CancelEvent(const std::string& unitId) override;
    bool HasEvent(const std::string& unitId) const override;
    int32_t GetShowAdNumber() const override;
    int32_t GetDayActive() const override;
    int32_t GetLevel() const override;
    void SetLevel(int32_t level) override;
    std::optional<FXData> GetFXData(const std::string& currency, const std::string& eventName) override;
    std::optional<FXData> GetFXData(const std::string& currency, const std::string& eventName,
                                    std::any message) override;
    bool GetFXData(const std::string& currency, const std::string& name,
                   std::optional<FXData>& data) override;
    bool GetFXData(const std::string& currency, const std::string& name, std::any message,
                   std::optional<FXData>& data) override;
    std::optional<VexaNS::VexaItem> GetVexaItem(const std::string& currency, int32_t index) const override;
    const std::vector<VexaNS::VexaItem>* GetVexaItems(const std::string& currency) const override;
    std::optional<VexaNS::VexaItemCondition> GetVexaItemCondition(
        const std::string& currency, int32_t index, const std::string& conditionName) const override;
    float GetCurrentCash(const std::string& currency) const override;
    std::string GetCurrentCashStr(const std::string& currency) const override;
    float GetTargetCash(const std::string& currency, int32_t index) const override;
    std::string GetTargetCashStr(const std::string& currency, int32_t index) const override;
    void CollectCash(const std::string& unitId, bool addAdNumber) override;
    void SubCash(const std::string& currency, float value) override;
    void LocalAddCash(const std::string& currency, float cash, bool triggerMoneyEvent) override;
    bool JudgeOp(int32_t ori, const std::string& op, int32_t value) const override;
    bool CheckEmail(const std::string& email) const override;
    std::string CentToString(int32_t cent) const override;
    std::string CentToString(float cent) const override;
    bool ShowCollectWithEvent(const std::string& currency, const std::string& name, std::string& unitId,
                              std::optional<VexaNS::CanShowResult>& result) override;

    // The bridge's attribution: opens the SDK with the device's information and the attribution's network.
    void GetAttribution(const AmbrelNS::AttributionInfo& info);

private:
    // Asks the SDK and keeps a pop that may show; the decision and its unit id either way.
    struct Ask {
        std::string unitId;
        VexaNS::CanShowResult result;
        std::optional<FXData> data;  // set when the pop may show (it is then pending)
    };
    Ask AskAndStore(const std::string& currency, const std::string& name, std::any message);
    // A panel, or the collect of a pop without one.
    void Offer(const FXData& data);
    void OnADEvent(const std::any& payload);
    template <class T>
    void Raise(T payload);

    App::Container& services_;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<AD::IAD> _ad;  // taken at start as the service always did; not used
    // Callbacks that may outlive this (the attribution, the SDK's opening) see it expire.
    std::shared_ptr<FXManager*> self_;

    // Pending pops by unit id, shared by the process; both exist from start to quit, a unit id is in
    // both or in neither.
    static inline std::optional<std::map<std::string, VexaNS::CanShowResult>> _showResults;
    static inline std::optional<std::map<std::string, FXData>> _showEvents;
    // Unit ids: a counter, so two pops pending at once never share one.
    static inline int64_t nextUnitId_ = 1;
};

}  // namespace Norvik::SDK::FX
