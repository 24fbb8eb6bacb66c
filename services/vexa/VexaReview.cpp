#include "services/vexa/VexaReview.h"

#include <limits>

#include "platform/io/Json.h"

namespace VexaNS {
namespace {

constexpr const char* kMasked = "***";

std::string Build(const InitInfo& initInfo, std::string_view packageName, const VexaReview::CashInfo& cash,
                  bool masked, const VexaItem& item,
                  const std::vector<std::pair<std::string, std::string>>& achievement) {
    Io::Json::TransportWriter w;
    w.BeginObject();
    w.Key("gameId").OptionalString(initInfo.gameId);
    w.Key("packageName").String(packageName);
    w.Key("system").String("android");
    w.Key("deviceId").OptionalString(initInfo.deviceId);
    w.Key("idfa").OptionalString(initInfo.idfa);
    w.Key("cashInfo").BeginObject();
    w.Key("amount").Float(cash.amount);
    w.Key("paypalAccount").String(masked ? kMasked : cash.paypalAccount);
    w.Key("email").String(masked ? kMasked : cash.email);
    w.Key("itemName").String(item.name);
    w.Key("itemValue").Float(item.value);
    w.Key("itemCurrency").String(item.currency);
    w.EndObject();
    w.Key("achievement").BeginObject();
    for (const auto& [key, value] : achievement) {
        w.Key(key).String(value);
    }
    w.EndObject();
    w.EndObject();
    return w.Take();
}

VexaReview::Answer Unreadable(std::string error) {
    VexaReview::Answer answer;
    answer.error = std::move(error);
    return answer;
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
    Core::Result<Io::Json::Value> parsed = Io::Json::Parse(text);
    if (!parsed.ok()) {
        return Unreadable("not JSON (" + parsed.status().message() + ")");
    }
    const Io::Json::Value& root = *parsed;
    if (!root.is_object()) {
        return Unreadable("not a JSON object");
    }
    auto ok = root.find("isSuccess");
    if (ok == root.end() || !ok->is_boolean()) {
        return Unreadable("\"isSuccess\" is missing or not true or false");
    }
    Answer answer;
    if (!ok->get<bool>()) {
        auto msg = root.find("msg");
        if (msg == root.end() || !msg->is_string()) {
            return Unreadable("\"msg\" is missing or not a text");
        }
        answer.kind = Answer::Kind::Refused;
        answer.msg = msg->get<std::string>();
        return answer;
    }
    auto data = root.find("data");
    if (data == root.end() || !data->is_object()) {
        return Unreadable("\"data\" is missing or not an object");
    }
    auto id = data->find("reviewId");
    if (id == data->end() || !id->is_string()) {
        return Unreadable("\"reviewId\" is missing or not a text");
    }
    auto ts = data->find("timestamp");
    if (ts == data->end() || !ts->is_number_integer()) {
        return Unreadable("\"timestamp\" is missing or not a whole number");
    }
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    int64_t seconds = ts->is_number_unsigned() && ts->get<uint64_t>() > static_cast<uint64_t>(kMax)
                          ? kMax
                          : ts->get<int64_t>();
    answer.kind = Answer::Kind::Accepted;
    answer.reviewId = id->get<std::string>();
    answer.timestamp = static_cast<int32_t>(seconds > kMax ? kMax : (seconds < kMin ? kMin : seconds));
    return answer;
}

}  // namespace VexaNS
