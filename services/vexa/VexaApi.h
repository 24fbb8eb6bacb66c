#pragma once
// The redeem SDK's static facade: the server-time read, and everything the game asks of the SDK
// object (opening, pop decisions, balances and counters, items, redeem submissions). Every operation
// goes through the one SDK object; without it the reads answer 0 or none and the rest does nothing.
// Pop decisions, item lists and submissions need the SDK open; balances and counters do not.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/vexa/CanShowResult.h"
#include "services/vexa/CoinRuleType.h"
#include "services/vexa/InitInfo.h"
#include "services/vexa/VexaItem.h"
#include "services/vexa/VexaStatus.h"

namespace VexaNS {

class IVexaHost;
class VexaConfig;

class VexaApi {
public:
    // timestamp: whole seconds since 1970-01-01 00:00 UTC.
    using GetTimestampSuccess = std::function<void(int32_t timestamp)>;
    using GetTimestampFail = std::function<void(int64_t code, std::string errorMsg)>;

    // The callbacks of the latest time read.
    static inline GetTimestampSuccess gts;
    static inline GetTimestampFail gtf;

    // Keeps gts and gtf (replacing earlier ones) and starts the GET of the server time.
    static void GetTimestampFromNetwork(IVexaHost& sdk, GetTimestampSuccess gts, GetTimestampFail gtf);

    // The time answer: a JSON object whose "timestamp" is a whole number of milliseconds. Anything else
    // (also seconds beyond 32 bits) updates nothing and calls nothing.
    static void SuccessCall(const std::optional<std::string>& text);
    static void FailCall(int64_t code, const std::string& errorMsg);

    // --- The SDK object's facade ---
    using OpenVexaSuccess = std::function<void(const VexaConfig& vexaConfig)>;
    using OpenVexaFail = std::function<void(std::string msg)>;
    // result: the review id; timestamp: the server's seconds (not read by the game).
    using ReviewSuccessDelegate = std::function<void(std::string result, int32_t timestamp)>;
    // code: the HTTP status, 0 without a readable answer, -1 for a refusal by the server.
    using ReviewFailDelegate = std::function<void(int64_t code, std::string errorMsg)>;

    // Opens the SDK once per run; a later call only replaces the callbacks the load will call.
    static void Init(InitInfo info, OpenVexaSuccess success, OpenVexaFail fail);
    static VexaStatus GetVexaStatus();
    // Not open: a failed decision "vexasdk is not init"; otherwise the pop manager's decision.
    static CanShowResult ShowCollectWithEvent(const std::string& currency, const std::string& name);
    // Adds a decision's value to its currency's balance and flushes; no status check.
    static void CollectCash(const CanShowResult& decision);
    // Adds value to the currency's balance by the coin rule type and flushes; no status check.
    static void AddCashWithType(CoinRuleType type, const std::string& currency, float value);
    static float GetCash(const std::string& currency);
    static int32_t GetDayActive();
    // Sets the level counter of the redeem conditions ("cp_level") and flushes, as IncShowAdNumber does.
    static void SetLevel(int32_t level);
    static int32_t GetLevel();
    static void SetTollgate(int32_t level);
    static int32_t GetTollgate();
    // Counts one watched ad for the redeem conditions and flushes, so the count survives a killed app.
    static void IncShowAdNumber();
    static int32_t GetShowAdNumber();
    // Open: the configured currencies in order; otherwise none.
    static std::optional<std::vector<std::string>> GetAllCurrency();
    // Open and configured: the configuration's own list (not a copy; it lives for the run); else nullptr.
    static const std::vector<VexaItem>* GetAllItems(const std::string& currency);
    // Open, configured and 0 <= index < length: the item; otherwise none (a negative index too).
    static std::optional<VexaItem> GetVexaItemByIndex(const std::string& currency, int32_t index);
    // Open: posts the redeem request of the item; not open: nothing, and no callback ever.
    static void SendReviewByItem(std::string email, std::string account, VexaItem item,
                                 ReviewSuccessDelegate success, ReviewFailDelegate fail);
    // The same gate; redeems the currency's whole balance as the item "AllAmount".
    static void SendReviewWithAllAmount(std::string email, std::string account, const std::string& currency,
                                        ReviewSuccessDelegate success, ReviewFailDelegate fail);
};

}  // namespace VexaNS
