/*
 * Turns a redeem request into compact JSON and reads the server's reply. The request text and its
 * log copy come from one builder with a masking flag, so both keep the same members in the same
 * order. Nothing is stored between calls; the caller supplies the ids, balance, item and
 * achievements each time.
 */
#include "services/vexa/VexaReview.h"

#include <algorithm>
#include <limits>

#include "platform/io/Json.h"

namespace VexaNS {
namespace {

namespace Member = Protocol::Member;

constexpr const char* kMasked = "***";

// Members appear in the order of the calls below. Masking covers the account and the e-mail, so
// another personal member added here needs its own check of masked.
std::string Build(const InitInfo& initInfo, std::string_view packageName, const VexaReview::CashInfo& cash,
                  bool masked, const VexaItem& item,
                  const std::vector<std::pair<std::string, std::string>>& achievement) {
    Io::Json::TransportWriter w;
    w.BeginObject();
    w.Key(Member::kGameId).OptionalString(initInfo.gameId);
    w.Key(Member::kPackageName).String(packageName);
    w.Key(Member::kSystem).String("android");
    w.Key(Member::kDeviceId).OptionalString(initInfo.deviceId);
    w.Key(Member::kIdfa).OptionalString(initInfo.idfa);
    w.Key(Member::kCashInfo).BeginObject();
    w.Key(Member::kAmount).Float(cash.amount);
    // The mask replaces an empty text too, so the log does not tell whether an account was
    // entered.
    w.Key(Member::kPaypalAccount).String(masked ? kMasked : cash.paypalAccount);
    w.Key(Member::kEmail).String(masked ? kMasked : cash.email);
    w.Key(Member::kItemName).String(item.name);
    w.Key(Member::kItemValue).Float(item.value);
    w.Key(Member::kItemCurrency).String(item.currency);
    w.EndObject();
    w.Key(Member::kAchievement).BeginObject();
    // Keys are written as they come, without a check for repeats.
    for (const auto& [key, value] : achievement) {
        w.Key(key).String(value);
    }
    w.EndObject();
    w.EndObject();
    return w.Take();
}

}  // namespace

std::string VexaReview::BuildJson(const InitInfo& initInfo, std::string_view packageName,
                                  const CashInfo& cash, const VexaItem& item,
                                  const std::vector<std::pair<std::string, std::string>>& achievement) {
    return Build(initInfo, packageName, cash, false, item, achievement);
}

std::string VexaReview::BuildLogJson(const InitInfo& initInfo, std::string_view packageName,
                                     const CashInfo& cash, const VexaItem& item,
                                     const std::vector<std::pair<std::string, std::string>>& achievement) {
    return Build(initInfo, packageName, cash, true, item, achievement);
}

VexaReview::Answer VexaReview::ParseAnswer(std::string_view text) {
    Answer answer = Answer::Parse(text);
    // The clamp changes the time alone and leaves the outcome as parsed: 5000000000 becomes
    // 2147483647, while a value already within 32 bits stays as it is.
    answer.timestamp = std::clamp<int64_t>(answer.timestamp, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max());
    return answer;
}

}  // namespace VexaNS
