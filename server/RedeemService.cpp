/*
 * Turns a request body into a finished reply for the configuration, the cash-out and the server
 * time. A sealed body is opened, parsed and read member by member, and the first fault ends the
 * request as a 400. A readable submission is then judged against the configured items; a refusal
 * is still a 200 with its reason, and it goes to the store just as an accepted one does. The store
 * also tells whether an accepted body is a repeat, and success is answered only once the store
 * reports the row as recorded. The request methods change no member of the service.
 */
#include "server/RedeemService.h"

#include "protocol/Email.h"
#include "protocol/Exchange.h"
#include "protocol/Transport.h"
#include "server/Money.h"
#include "server/ServerLog.h"

#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <variant>

namespace Redeem {
namespace {

using nlohmann::json;
// The request keeps the device's member order: "achievement" is stored as it came.
using ordered = nlohmann::ordered_json;

using Protocol::kConfigPath;
using Protocol::kSubmitPath;
using Protocol::SubmissionAnswer;
using namespace Protocol::Member;

// A request fault: the 400 answer and its one log line. Never holds a value the device sent.
struct Fault {
    std::string what;
};

// The same fault text goes to the log and back to the device, so whatever is put into a Fault is
// public to both.
Reply BadRequest(std::string_view path, const Fault& fault) {
    ServerLog::Warning("400 " + std::string(path) + ": " + fault.what);
    return Reply{400, "bad request: " + fault.what, "text/plain"};
}

// plainOut: the decrypted text, when the caller keeps it.
std::variant<ordered, Fault> OpenRequest(const std::string& key, std::string_view body,
                                         std::string* plainOut = nullptr) {
    Core::Result<std::string> plain = Protocol::Open(key, body);
    if (!plain.ok()) {
        return Fault{"body " + plain.status().message()};
    }
    // Copied before parsing, so the caller gets the exact decrypted text, spacing included, and
    // not a re-serialised form of it.
    if (plainOut != nullptr) {
        *plainOut = *plain;
    }
    // With exceptions off, bad JSON comes back as a discarded value instead of a throw, so it ends
    // as a 400 like the other faults.
    ordered request = ordered::parse(*plain, nullptr, false);
    if (request.is_discarded()) {
        return Fault{"decrypted body is not JSON"};
    }
    if (!request.is_object()) {
        return Fault{"decrypted body is not a JSON object"};
    }
    return request;
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0x3f becomes "3f"; the 32 bytes of SHA-256 give 64
        // characters.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

// A text member the game may send as null (a text that is none); null reads as empty.
std::optional<Fault> TextOrNull(const ordered& object, const char* name, std::string* out) {
    auto it = object.find(name);
    if (it == object.end()) {
        return Fault{std::string("member \"") + name + "\" is missing"};
    }
    // Null passes but a missing member does not: the device has to send the name even when it has
    // no text for it. A null out asks for the check alone.
    if (it->is_null()) {
        if (out != nullptr) {
            out->clear();
        }
        return std::nullopt;
    }
    if (!it->is_string()) {
        return Fault{std::string("member \"") + name + "\" is not a text"};
    }
    if (out != nullptr) {
        *out = it->get<std::string>();
    }
    return std::nullopt;
}

// Stricter than TextOrNull: null is a fault here, because an item cannot be looked up without its
// name and currency.
std::optional<Fault> Text(const ordered& object, const char* name, std::string* out) {
    auto it = object.find(name);
    if (it == object.end()) {
        return Fault{std::string("member \"") + name + "\" is missing"};
    }
    if (!it->is_string()) {
        return Fault{std::string("member \"") + name + "\" is not a text"};
    }
    *out = it->get<std::string>();
    return std::nullopt;
}

// Takes whole and fractional JSON numbers alike; a quoted "12.5" is a fault.
std::optional<Fault> Number(const ordered& object, const char* name, double* out) {
    auto it = object.find(name);
    if (it == object.end()) {
        return Fault{std::string("member \"") + name + "\" is missing"};
    }
    if (!it->is_number()) {
        return Fault{std::string("member \"") + name + "\" is not a number"};
    }
    *out = it->get<double>();
    return std::nullopt;
}

// Returns a pointer into object, valid only while object lives and is not changed. fault is
// written only when the result is nullptr, so the caller may read it then without a further check.
const ordered* ObjectMember(const ordered& object, const char* name, std::optional<Fault>* fault) {
    auto it = object.find(name);
    if (it == object.end()) {
        *fault = Fault{std::string("member \"") + name + "\" is missing"};
        return nullptr;
    }
    if (!it->is_object()) {
        *fault = Fault{std::string("member \"") + name + "\" is not an object"};
        return nullptr;
    }
    return &*it;
}

// The submission body of the game's cash-out as read; amounts are judged with the item's currency.
struct Request {
    Submission row;
    double itemValue = 0;
    double amount = 0;
    const ordered* achievement = nullptr;  // points into the parsed body
};

// Reads the submission body; the first fault wins.
std::variant<Request, Fault> ReadSubmission(const ordered& body) {
    Request request;
    Submission& s = request.row;
    // These members may all be null, so their absence of value is kept as an empty text in the
    // row. The list order decides which fault is reported when several are wrong.
    for (auto [name, out] :
         {std::pair{kGameId, &s.gameId}, std::pair{kPackageName, &s.packageName},
          std::pair{kSystem, &s.system}, std::pair{kDeviceId, &s.deviceId}, std::pair{kIdfa, &s.idfa}}) {
        if (auto fault = TextOrNull(body, name, out)) {
            return *fault;
        }
    }
    std::optional<Fault> fault;
    const ordered* cashInfo = ObjectMember(body, kCashInfo, &fault);
    if (cashInfo == nullptr) {
        return *fault;
    }
    // Each || stops the chain at the first reader that returns a fault, and fault still holds that
    // one when the branch is entered.
    if ((fault = Number(*cashInfo, kAmount, &request.amount)) ||
        (fault = TextOrNull(*cashInfo, kPaypalAccount, &s.account)) ||
        (fault = TextOrNull(*cashInfo, kEmail, &s.email)) ||
        (fault = Text(*cashInfo, kItemName, &s.itemName)) ||
        (fault = Number(*cashInfo, kItemValue, &request.itemValue)) ||
        (fault = Text(*cashInfo, kItemCurrency, &s.itemCurrency))) {
        return *fault;
    }
    request.achievement = ObjectMember(body, kAchievement, &fault);
    if (request.achievement == nullptr) {
        return *fault;
    }
    s.achievement = request.achievement->dump();
    return request;
}

// The device's counter behind a condition, as the SDK reports it ("VEXA_" and the name, an integer
// text). A name the SDK does not count, a missing or unreadable counter: 0.
int64_t Counter(const ordered& achievement, const std::string& name) {
    // A condition on any other name therefore reads 0, and the item stays out of reach if that
    // condition asks for more than 0.
    if (name != "active_day" && name != "cp_level" && name != "show_ad_number") {
        return 0;
    }
    auto it = achievement.find("VEXA_" + name);
    if (it == achievement.end() || !it->is_string()) {
        return 0;
    }
    const std::string& text = it->get_ref<const std::string&>();
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be one number that fits 64 bits: "12" gives 12, while "12a", "12.0",
    // an empty text or an overflow gives 0.
    return ec == std::errc{} && end == text.data() + text.size() ? value : 0;
}

// Why the request is refused, or empty when it qualifies; fills the amounts of the row.
std::string Judge(const Settings& settings, Request& request) {
    Submission& s = request.row;
    // Settings::Parse refuses settings without a configAnswer, which is why the pointer is used
    // unchecked.
    const ConfiguredCurrency* currency = settings.configAnswer->Currency(s.itemCurrency);
    if (currency == nullptr) {
        return "unknown item";
    }
    auto item = currency->items.find(s.itemName);
    if (item == currency->items.end()) {
        return "unknown item";
    }
    auto value = ReadCents(request.itemValue, currency->isFloat, settings.maxAmountCents);
    auto amount = ReadCents(request.amount, currency->isFloat, settings.maxAmountCents);
    // ok() is tested first because cents may be read only from a successful result. The amount is
    // stored right after this check, so a row refused further down still records the balance the
    // device claimed.
    if (!amount.ok() || amount->cents < 0) {
        return "amount out of range";
    }
    s.amountCents = amount->cents;
    if (!value.ok() || value->cents < 0) {
        return "item value out of range";
    }
    const int64_t price = item->second.valueCents;
    // With a configured minimum of 1000 cents, a value and an amount of 2500 each pass; a value of
    // 900 is below the minimum, and a value of 2500 with an amount of 2600 is not the balance.
    if (s.itemName == ConfigAnswer::kAllAmount) {
        // The whole balance: at least the configured minimum, and exactly what the device holds.
        s.itemValueCents = value->cents;
        if (value->cents < price) {
            return "item value below the item's price";
        }
        if (amount->cents != value->cents) {
            return "item value is not the balance";
        }
    } else {
        // The row gets the configured price, never the device's own figure, even when the next
        // check refuses the request. For a price of 1000 cents the device must send a value that
        // reads as exactly 1000.
        s.itemValueCents = price;
        if (!value->exact || value->cents != price) {
            return "item value is not the item's price";
        }
    }
    // For a priced item of 1000 cents, 999 is refused and 1000 passes. The whole-balance item
    // cannot fail here, as its two figures were just found equal.
    if (s.amountCents < s.itemValueCents) {
        return "balance below the item's value";
    }
    // A null account or e-mail was read as empty, so it ends here as a stored refusal and not as a
    // 400.
    if (s.account.empty() || s.email.empty()) {
        return "no payout account";
    }
    if (!Protocol::CheckEmail(s.account) || !Protocol::CheckEmail(s.email)) {
        return "payout account is not an e-mail address";
    }
    // Conditions are checked in their configured order, and the reason names the first one not
    // reached, using configured values and nothing the device sent.
    for (const ItemCondition& condition : item->second.conditions) {
        if (Counter(*request.achievement, condition.name) < condition.value) {
            return "condition " + condition.name + " " + std::to_string(condition.value) + " not reached";
        }
    }
    return {};
}

// Device texts in a log line stay on one line and short.
std::string Printable(std::string_view text) {
    constexpr std::size_t kMax = 48;
    std::string out;
    for (char c : text.substr(0, kMax)) {
        // Works byte by byte, so a line break becomes one '?' and a two-byte UTF-8 letter becomes
        // two.
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    if (text.size() > kMax) {
        out += "...";
    }
    return out;
}

}  // namespace

// This is wall-clock time, so it can step backwards when the system clock is corrected.
Clock SystemClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

// Both configuration answers are sealed here once, so a later change to the key or the
// configAnswer in settings would not reach them, while submissions read the key anew each time.
// The settings have to stay unchanged for as long as the service runs.
RedeemService::RedeemService(const Settings& settings, SubmissionStore& store, Clock clock,
                             ReviewIdSource reviewIds)
    : settings_(settings),
      store_(store),
      clock_(std::move(clock)),
      recordOptions_{std::move(reviewIds), settings.repeatWindowMs},
      passBody_(Protocol::Seal(settings.transportKey, settings.configAnswer->Json().dump()).value_or("")),
      refuseBody_(Protocol::Seal(settings.transportKey, json{{kIsSuccess, false}}.dump()).value_or("")) {}

Reply RedeemService::Configuration(std::string_view body) const {
    auto opened = OpenRequest(settings_.transportKey, body);
    if (auto* fault = std::get_if<Fault>(&opened)) {
        return BadRequest(kConfigPath, *fault);
    }
    const ordered& request = std::get<ordered>(opened);
    for (const char* name : {kGameId, kSystem, kPackageName, kDeviceId, kIdfa, kChannel, kAppVersion}) {
        if (auto fault = TextOrNull(request, name, nullptr)) {
            return BadRequest(kConfigPath, *fault);
        }
    }
    // at() throws on a missing member; the loop above has already shown that both are there.
    bool passes = settings_.passRule.Passes(request.at(kChannel), request.at(kDeviceId));
    return Reply{200, passes ? passBody_ : refuseBody_, "text/plain"};
}

Reply RedeemService::Submit(std::string_view body) const {
    std::string plain;
    auto opened = OpenRequest(settings_.transportKey, body, &plain);
    if (auto* fault = std::get_if<Fault>(&opened)) {
        return BadRequest(kSubmitPath, *fault);
    }
    // The request read here points into the JSON held by opened, so opened has to outlive the call
    // to Judge.
    auto read = ReadSubmission(std::get<ordered>(opened));
    if (auto* fault = std::get_if<Fault>(&read)) {
        return BadRequest(kSubmitPath, *fault);
    }
    Request& request = std::get<Request>(read);
    Submission& submission = request.row;
    submission.timeMs = clock_();
    // The hash covers the decrypted text, so it does not depend on how the body was encrypted. One
    // changed space gives another hash.
    submission.bodyHash = Sha256Hex(plain);
    submission.reason = Judge(settings_, request);
    submission.status = submission.reason.empty() ? "accepted" : "refused";

    const std::string what = Printable(submission.itemCurrency) + " item " + Printable(submission.itemName);
    Core::Result<Recorded> recorded = store_.Record(submission, recordOptions_);
    // A refusal promises no money, so a failed store is only logged and the device still gets its
    // reason.
    if (submission.status == "refused") {
        if (!recorded.ok()) {
            ServerLog::Error("store could not keep a refused submission: " + recorded.status().message());
        }
        ServerLog::Info("refused submission of " + what + ": " + submission.reason);
        return Reply{
            200,
            Protocol::Seal(settings_.transportKey, SubmissionAnswer::Refused(submission.reason).ToJson())
                .value_or(""),
            "text/plain"};
    }
    if (!recorded.ok()) {
        // Answering success here would make the device subtract a balance that no one will pay out.
        // A database out of reach is 503: the device may try again, and its retry is a repeat if the
        // row landed after all.
        const bool unreachable = recorded.status().kind() == Core::StatusKind::Unavailable;
        ServerLog::Error(std::string(unreachable ? "503" : "500") +
                         " /submitV2_1: store could not keep an accepted submission: " +
                         recorded.status().message());
        return Reply{unreachable ? 503 : 500, "store unavailable", "text/plain"};
    }
    ServerLog::Info((recorded->repeat ? "repeat of accepted submission " : "accepted submission ") +
                    recorded->reviewId + " of " + what);
    // Id and time come from the stored record and not from this request, which lets a repeat carry
    // the first answer. Milliseconds are cut to whole seconds: 1700000000999 becomes 1700000000.
    const SubmissionAnswer answer = SubmissionAnswer::Accepted(recorded->reviewId, recorded->timeMs / 1000);
    return Reply{200, Protocol::Seal(settings_.transportKey, answer.ToJson()).value_or(""), "text/plain"};
}

// Milliseconds here, unlike the seconds in a submission answer, though both start from the same
// clock.
Reply RedeemService::Timestamp() const {
    return Reply{200, json{{kTimestamp, clock_()}}.dump(), "application/json"};
}

}  // namespace Redeem
