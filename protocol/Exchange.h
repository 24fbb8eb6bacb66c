#pragma once
// The redeem exchanges as both sides speak them: the paths, the member names of the requests and
// answers, and the submission's answer.
//
//   POST kConfigPath  {gameId, system, packageName, deviceId, idfa, channel, appVersion}
//                     -> the configuration, or {"isSuccess":false}
//   POST kSubmitPath  {gameId, packageName, system, deviceId, idfa,
//                      cashInfo: {amount, paypalAccount, email, itemName, itemValue, itemCurrency},
//                      achievement: {...}}
//                     -> SubmissionAnswer
//   GET  kTimePath    -> {"timestamp": <ms>} (not sealed)

#include <cstdint>
#include <string>
#include <string_view>

namespace Protocol {

inline constexpr std::string_view kConfigPath = "/mulitConfigV2_1";
inline constexpr std::string_view kSubmitPath = "/submitV2_1";
inline constexpr std::string_view kTimePath = "/timestamp";

namespace Member {
// Device information, in both requests.
inline constexpr const char* kGameId = "gameId";
inline constexpr const char* kSystem = "system";
inline constexpr const char* kPackageName = "packageName";
inline constexpr const char* kDeviceId = "deviceId";
inline constexpr const char* kIdfa = "idfa";
// The configuration request only.
inline constexpr const char* kChannel = "channel";
inline constexpr const char* kAppVersion = "appVersion";
// The submission.
inline constexpr const char* kCashInfo = "cashInfo";
inline constexpr const char* kAmount = "amount";
inline constexpr const char* kPaypalAccount = "paypalAccount";
inline constexpr const char* kEmail = "email";
inline constexpr const char* kItemName = "itemName";
inline constexpr const char* kItemValue = "itemValue";
inline constexpr const char* kItemCurrency = "itemCurrency";
inline constexpr const char* kAchievement = "achievement";
// Answers.
inline constexpr const char* kIsSuccess = "isSuccess";
inline constexpr const char* kData = "data";
inline constexpr const char* kMsg = "msg";
inline constexpr const char* kReviewId = "reviewId";
inline constexpr const char* kTimestamp = "timestamp";
}  // namespace Member

// The configuration answer: {"isSuccess":true,"data":{"returnType":..,"mulit_currency":[{"currency":..,
// "is_float":.., "item_configs":[{"item_name":..,"value":..,"item_conditions":[{"name":..,"param":..,
// "op":..}]}], "pop_rules":[{"name":..,"pick_condition":..,"param":..,"event":..,"coin_rule_name":..,
// "coin_num":..}], "cash_rule":{"name":..,"params":[{"param":..}]}}]}}; numbers travel as texts.
namespace ConfigMember {
using Member::kData;
using Member::kIsSuccess;
inline constexpr const char* kReturnType = "returnType";
inline constexpr const char* kMulitCurrency = "mulit_currency";
inline constexpr const char* kCurrency = "currency";
inline constexpr const char* kIsFloat = "is_float";
inline constexpr const char* kItemConfigs = "item_configs";
inline constexpr const char* kItemName = "item_name";
inline constexpr const char* kValue = "value";
inline constexpr const char* kItemConditions = "item_conditions";
inline constexpr const char* kName = "name";
inline constexpr const char* kParam = "param";
inline constexpr const char* kOp = "op";
inline constexpr const char* kPopRules = "pop_rules";
inline constexpr const char* kPickCondition = "pick_condition";
inline constexpr const char* kEvent = "event";
inline constexpr const char* kCoinRuleName = "coin_rule_name";
inline constexpr const char* kCoinNum = "coin_num";
inline constexpr const char* kCashRule = "cash_rule";
inline constexpr const char* kParams = "params";
}  // namespace ConfigMember

// {"isSuccess":true,"data":{"reviewId":"..","timestamp":<seconds>}} or {"isSuccess":false,"msg":".."}.
struct SubmissionAnswer {
    enum class Kind {
        Accepted,    // reviewId and timestamp are set
        Refused,     // msg is set
        Unreadable,  // error says why (never quotes the text)
    };
    Kind kind = Kind::Unreadable;
    std::string reviewId;
    int64_t timestamp = 0;  // seconds
    std::string msg;
    std::string error;

    static SubmissionAnswer Accepted(std::string reviewId, int64_t timestampSeconds);
    static SubmissionAnswer Refused(std::string msg);
    // Anything but the two forms above is Unreadable; a timestamp must be a whole number.
    static SubmissionAnswer Parse(std::string_view text);
    // The plain text of an Accepted or Refused answer.
    std::string ToJson() const;
};

}  // namespace Protocol
