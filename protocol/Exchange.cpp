/*
 * Builds, reads and writes the answer to a submission. Parse checks the JSON step by step, with
 * isSuccess deciding which other members are required, and ends in one of three kinds. Malformed
 * input is reported through the kind and error text of the result. ToJson writes the same two
 * forms that Parse accepts.
 */
#include "protocol/Exchange.h"

#include <limits>

#include "platform/io/Json.h"

namespace Protocol {
namespace {

SubmissionAnswer Unreadable(std::string error) {
    // A new answer is Unreadable by default, so only the reason has to be filled in.
    SubmissionAnswer answer;
    answer.error = std::move(error);
    return answer;
}

}  // namespace

SubmissionAnswer SubmissionAnswer::Accepted(std::string reviewId, int64_t timestampSeconds) {
    SubmissionAnswer answer;
    answer.kind = Kind::Accepted;
    answer.reviewId = std::move(reviewId);
    answer.timestamp = timestampSeconds;
    return answer;
}

SubmissionAnswer SubmissionAnswer::Refused(std::string msg) {
    SubmissionAnswer answer;
    answer.kind = Kind::Refused;
    answer.msg = std::move(msg);
    return answer;
}

SubmissionAnswer SubmissionAnswer::Parse(std::string_view text) {
    using namespace Member;
    Core::Result<Io::Json::Value> parsed = Io::Json::Parse(text);
    if (!parsed.ok()) {
        return Unreadable("not JSON (" + parsed.status().message() + ")");
    }
    const Io::Json::Value& root = *parsed;
    if (!root.is_object()) {
        return Unreadable("not a JSON object");
    }
    auto ok = root.find(kIsSuccess);
    if (ok == root.end() || !ok->is_boolean()) {
        return Unreadable("\"isSuccess\" is missing or not true or false");
    }
    // A refusal needs only msg; data is not looked at.
    if (!ok->get<bool>()) {
        auto msg = root.find(kMsg);
        if (msg == root.end() || !msg->is_string()) {
            return Unreadable("\"msg\" is missing or not a text");
        }
        return Refused(msg->get<std::string>());
    }
    auto data = root.find(kData);
    if (data == root.end() || !data->is_object()) {
        return Unreadable("\"data\" is missing or not an object");
    }
    auto id = data->find(kReviewId);
    if (id == data->end() || !id->is_string()) {
        return Unreadable("\"reviewId\" is missing or not a text");
    }
    auto ts = data->find(kTimestamp);
    // The type is tested before the value is read, so a timestamp sent as text ends up Unreadable.
    if (ts == data->end() || !ts->is_number_integer()) {
        return Unreadable("\"timestamp\" is missing or not a whole number");
    }
    constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    // A value above the signed range is capped, as a plain conversion would turn it negative:
    // 9223372036854775808 becomes 9223372036854775807. Negative values pass unchanged.
    const int64_t seconds = ts->is_number_unsigned() && ts->get<uint64_t>() > kMax
                                ? std::numeric_limits<int64_t>::max()
                                : ts->get<int64_t>();
    return Accepted(id->get<std::string>(), seconds);
}

std::string SubmissionAnswer::ToJson() const {
    using namespace Member;
    if (kind == Kind::Accepted) {
        return Io::Json::Value{{kIsSuccess, true}, {kData, {{kReviewId, reviewId}, {kTimestamp, timestamp}}}}
            .dump();
    }
    // Every kind but Accepted takes this form, and error is never written out.
    return Io::Json::Value{{kIsSuccess, false}, {kMsg, msg}}.dump();
}

}  // namespace Protocol
