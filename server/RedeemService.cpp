#include "server/RedeemService.h"

#include "platform/io/Crypto.h"
#include "server/ServerLog.h"

#include <chrono>
#include <cmath>

namespace Redeem {
namespace {

using nlohmann::json;

constexpr std::string_view kConfigPath = "/mulitConfigV2_1";
constexpr std::string_view kSubmitPath = "/submitV2_1";

// A request fault: the 400 answer and its one log line. Never holds a value the device sent.
struct Fault {
    std::string what;
};

Reply BadRequest(std::string_view path, const Fault& fault) {
    ServerLog::Warning("400 " + std::string(path) + ": " + fault.what);
    return Reply{400, "bad request: " + fault.what, "text/plain"};
}

std::variant<json, Fault> OpenRequest(const Transport& transport, std::string_view body) {
    auto plain = transport.Open(body);
    if (auto* fault = std::get_if<TransportFault>(&plain)) {
        return Fault{*fault == TransportFault::NotBase64 ? "body is not Base64"
                                                         : "body does not decrypt with the transport key"};
    }
    json request = json::parse(std::get<std::string>(plain), nullptr, false);
    if (request.is_discarded()) {
        return Fault{"decrypted body is not JSON"};
    }
    if (!request.is_object()) {
        return Fault{"decrypted body is not a JSON object"};
    }
    return request;
}

// A text member the game may send as null (a text that is none); null reads as empty.
std::optional<Fault> TextOrNull(const json& object, const char* name, std::string* out) {
    auto it = object.find(name);
    if (it == object.end()) {
        return Fault{std::string("member \"") + name + "\" is missing"};
    }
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

std::optional<Fault> Text(const json& object, const char* name, std::string* out) {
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

std::optional<Fault> Number(const json& object, const char* name, double* out) {
    auto it = object.find(name);
    if (it == object.end()) {
        return Fault{std::string("member \"") + name + "\" is missing"};
    }
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        return Fault{std::string("member \"") + name + "\" is not a finite number"};
    }
    *out = it->get<double>();
    return std::nullopt;
}

const json* ObjectMember(const json& object, const char* name, std::optional<Fault>* fault) {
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

// Reads the submission body of the game's cash-out; the first fault wins.
std::variant<Submission, Fault> ReadSubmission(const json& request) {
    Submission s;
    for (auto [name, out] :
         {std::pair{"gameId", &s.gameId}, std::pair{"packageName", &s.packageName},
          std::pair{"system", &s.system}, std::pair{"deviceId", &s.deviceId}, std::pair{"idfa", &s.idfa}}) {
        if (auto fault = TextOrNull(request, name, out)) {
            return *fault;
        }
    }
    std::optional<Fault> fault;
    const json* cashInfo = ObjectMember(request, "cashInfo", &fault);
    if (cashInfo == nullptr) {
        return *fault;
    }
    if ((fault = Number(*cashInfo, "amount", &s.amount)) ||
        (fault = TextOrNull(*cashInfo, "paypalAccount", &s.account)) ||
        (fault = TextOrNull(*cashInfo, "email", &s.email)) ||
        (fault = Text(*cashInfo, "itemName", &s.itemName)) ||
        (fault = Number(*cashInfo, "itemValue", &s.itemValue)) ||
        (fault = Text(*cashInfo, "itemCurrency", &s.itemCurrency))) {
        return *fault;
    }
    const json* achievement = ObjectMember(request, "achievement", &fault);
    if (achievement == nullptr) {
        return *fault;
    }
    s.achievement = achievement->dump();
    return s;
}

std::string Refusal(const std::string& msg) {
    return json{{"isSuccess", false}, {"msg", msg}}.dump();
}

// Device texts in a log line stay on one line and short.
std::string Printable(std::string_view text) {
    constexpr std::size_t kMax = 48;
    std::string out;
    for (char c : text.substr(0, kMax)) {
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    if (text.size() > kMax) {
        out += "...";
    }
    return out;
}

}  // namespace

Clock SystemClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

ReviewIdSource RandomReviewIds() {
    return [] {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string bytes = Io::Crypto::SecureRandomBytes(8);
        if (bytes.size() != 8) {
            return std::string();  // no id rather than a guessable one
        }
        std::string id = "R";
        for (unsigned char b : bytes) {
            id += kHex[b >> 4];
            id += kHex[b & 0x0f];
        }
        return id;
    };
}

RedeemService::RedeemService(const Settings& settings, SubmissionStore& store, Clock clock,
                             ReviewIdSource reviewIds)
    : settings_(settings),
      store_(store),
      clock_(std::move(clock)),
      reviewIds_(std::move(reviewIds)),
      transport_(settings.transportKey),
      passBody_(transport_.Seal(settings.configAnswer->Json().dump())),
      refuseBody_(transport_.Seal(json{{"isSuccess", false}}.dump())) {}

Reply RedeemService::Configuration(std::string_view body) const {
    auto opened = OpenRequest(transport_, body);
    if (auto* fault = std::get_if<Fault>(&opened)) {
        return BadRequest(kConfigPath, *fault);
    }
    const json& request = std::get<json>(opened);
    for (const char* name :
         {"gameId", "system", "packageName", "deviceId", "idfa", "channel", "appVersion"}) {
        if (auto fault = TextOrNull(request, name, nullptr)) {
            return BadRequest(kConfigPath, *fault);
        }
    }
    bool passes = settings_.passRule.Passes(request.at("channel"), request.at("deviceId"));
    return Reply{200, passes ? passBody_ : refuseBody_, "text/plain"};
}

Reply RedeemService::Submit(std::string_view body) const {
    auto opened = OpenRequest(transport_, body);
    if (auto* fault = std::get_if<Fault>(&opened)) {
        return BadRequest(kSubmitPath, *fault);
    }
    auto read = ReadSubmission(std::get<json>(opened));
    if (auto* fault = std::get_if<Fault>(&read)) {
        return BadRequest(kSubmitPath, *fault);
    }
    Submission submission = std::move(std::get<Submission>(read));
    submission.timeMs = clock_();

    // The device names the value it redeems; it may ask for more than the configured price (the whole
    // balance) but never for less.
    std::optional<float> configured =
        settings_.configAnswer->ItemValue(submission.itemCurrency, submission.itemName);
    float required = configured ? std::max(*configured, static_cast<float>(submission.itemValue)) : 0.0f;
    if (!configured) {
        submission.reason = "unknown item";
    } else if (static_cast<float>(submission.amount) < required) {
        submission.reason = "balance below the item's value";
    }

    if (!submission.reason.empty()) {
        submission.status = "refused";
        if (store_.Insert(submission) != InsertResult::Stored) {
            ServerLog::Error("store could not keep a refused submission");
        }
        ServerLog::Info("refused submission of " + Printable(submission.itemCurrency) + " item " +
                        Printable(submission.itemName) + ": " + submission.reason);
        return Reply{200, transport_.Seal(Refusal(submission.reason)), "text/plain"};
    }

    submission.status = "accepted";
    InsertResult stored = InsertResult::DuplicateReviewId;
    for (int attempt = 0; attempt < 5 && stored == InsertResult::DuplicateReviewId; ++attempt) {
        submission.reviewId = reviewIds_();
        stored = submission.reviewId.empty() ? InsertResult::Failed : store_.Insert(submission);
    }
    if (stored != InsertResult::Stored) {
        // Answering success here would make the device subtract a balance that no one will pay out.
        ServerLog::Error("500 /submitV2_1: store could not keep an accepted submission");
        return Reply{500, "store unavailable", "text/plain"};
    }
    ServerLog::Info("accepted submission " + submission.reviewId + " of " +
                    Printable(submission.itemCurrency) + " item " + Printable(submission.itemName));
    json answer = {{"isSuccess", true},
                   {"data", {{"reviewId", submission.reviewId}, {"timestamp", submission.timeMs / 1000}}}};
    return Reply{200, transport_.Seal(answer.dump()), "text/plain"};
}

Reply RedeemService::Timestamp() const {
    return Reply{200, json{{"timestamp", clock_()}}.dump(), "application/json"};
}

}  // namespace Redeem
