/*
 * Implements the redeem SDK's shared helpers. A POST is encrypted, started on the host's HTTP
 * client and awaited by a coroutine, which decrypts the answer and calls one of the caller's
 * callbacks; a GET takes the same path without the cipher. Both coroutines check the host's
 * cancellation token before touching a callback. The debug switch and the two time-outs are
 * process-wide state with no locking of their own. Failures come back as empty optionals or
 * through the fail callback, not as exceptions.
 */
#include "services/vexa/VexaBase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "framework/time/ExtraTime.h"
#include "platform/async/Task.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Log.h"
#include "platform/io/Crypto.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "protocol/Transport.h"
#include "services/vexa/VexaBaseText.h"

namespace VexaNS {
namespace {

constexpr int kPostTimeoutMs = 15000;
constexpr int kGetTimeoutMs = 5000;

// Kept as a pointer, not a copy, so a change of the switch takes effect with the next log line.
const bool* g_debugSwitch = nullptr;
// Read when a request is started, so a change does not affect requests already running.
int g_postTimeoutMs = kPostTimeoutMs;
int g_getTimeoutMs = kGetTimeoutMs;

// Status 0 means that no answer came. Redirect codes count as success here: 399 passes and 400
// fails.
bool Failed(const Io::HttpResponse& response) {
    return response.status == 0 || response.status >= 400;
}

// The request runs at once; this routine only waits for it. It takes everything by value: it may
// outlive the caller's frame, and the host is reached only through the token.
Async::Task<> PostRoutine(Async::Task<Io::HttpResponse> request, std::string key,
                          Async::CancellationToken token, VexaBase::SuccessDelegate success,
                          VexaBase::FailDelegate fail) {
    Io::HttpResponse response = co_await std::move(request);
    // Must stay directly after the await and before any callback: once the host is destroyed, the
    // objects the callbacks captured may be gone as well.
    if (token.IsCancellationRequested()) {
        co_return;
    }
    if (Failed(response)) {
        VexaBase::Log("vexa: http request failed");
        VexaBase::Log("vexa:" + response.error);
        if (fail) {
            fail(response.status, response.error);
        }
        co_return;
    }
    // An answer that does not decrypt still goes to success, as an empty optional. The fail
    // callback is kept for transport errors and HTTP error codes.
    std::optional<std::string> plain = VexaBase::AesDecryptorBase64(response.body, key);
    if (success) {
        success(std::move(plain));
    }
}

Async::Task<> GetRoutine(Async::Task<Io::HttpResponse> request, Async::CancellationToken token,
                         VexaBase::SuccessDelegate success, VexaBase::FailDelegate fail) {
    Io::HttpResponse response = co_await std::move(request);
    if (token.IsCancellationRequested()) {
        co_return;
    }
    if (Failed(response)) {
        // Written straight to the engine log, so a failed GET shows even with the debug switch
        // off, unlike the lines in PostRoutine.
        Core::Log::Error("vexa: http request failed");
        Core::Log::Error("vexa:" + response.error);
        if (fail) {
            fail(response.status, response.error);
        }
        co_return;
    }
    if (success) {
        success(std::move(response.body));
    }
}

// Returns a view into the same characters, so the result is valid only as long as the caller's
// text.
std::string_view Trim(std::string_view text) {
    // The invariant number reading allows white space around the number.
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A plain range test does not depend on the locale and accepts negative char values, which
// std::isdigit does not.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// --- Log ---

void VexaBase::BindDebugSwitch(const bool* debugSwitch) {
    g_debugSwitch = debugSwitch;
}

bool VexaBase::DebugOn() {
    return g_debugSwitch != nullptr && *g_debugSwitch;
}

void VexaBase::Log(std::string_view text) {
    if (DebugOn()) {
        Core::Log::Info("vexa:" + std::string(text));
    }
}

void VexaBase::LogException(std::string_view text, const std::exception& e) {
    if (DebugOn()) {
        Core::Log::Exception(e, "vexa:" + std::string(text));
    }
}

// --- Transport ---

void VexaBase::HttpPostJson(IVexaHost& mono, std::string url, std::string jsonBody, std::string aesSecret,
                            SuccessDelegate success, FailDelegate fail) {
    // Encryption comes first because it only borrows the key; the key is moved into the routine
    // further down, which needs it for the answer.
    std::optional<std::string> body = AesEncryptorBase64(jsonBody, aesSecret);
    if (!body) {
        // Nothing could be sent; the caller still hears of it, as for any failed request.
        if (fail) {
            fail(0, "aes encryptor error");
        }
        return;
    }
    Async::Task<Io::HttpResponse> request =
        mono.Http().Post(std::move(url), std::move(*body), "text/plain", g_postTimeoutMs);
    // The routine receives the token instead of the host, so it can find out that the host is gone
    // without touching it.
    mono.Tasks().Start(PostRoutine(std::move(request), std::move(aesSecret), mono.DestroyToken(),
                                   std::move(success), std::move(fail)));
}

void VexaBase::HttpGET(IVexaHost& mono, std::string url, SuccessDelegate success, FailDelegate fail) {
    Async::Task<Io::HttpResponse> request = mono.Http().Get(std::move(url), g_getTimeoutMs);
    mono.Tasks().Start(
        GetRoutine(std::move(request), mono.DestroyToken(), std::move(success), std::move(fail)));
}

// --- Cipher ---

std::optional<std::string> VexaBase::AesEncryptorBase64(std::string_view text, std::string_view key) {
    Core::Result<std::string> body = Protocol::Seal(key, text);
    if (!body.ok()) {
        Core::Log::Error("aes encryptor error: " + body.status().message());
        return std::nullopt;
    }
    return std::move(body).value();
}

std::optional<std::string> VexaBase::AesDecryptorBase64(std::string_view text, std::string_view key) {
    Core::Result<std::string> plain = Protocol::Open(key, text);
    if (!plain.ok()) {
        Core::Log::Error("aes decryptor error: " + plain.status().message());
        return std::nullopt;
    }
    return std::move(plain).value();
}

// --- Files ---

void VexaBase::SaveFile(std::string_view fileName, std::string_view text) {
    std::filesystem::path folder = Io::AppPaths::persistentDataPath();
    Core::Status saved = Io::Files::CreateDirectories(folder);
    if (saved.ok()) {
        // The write is tried only when the folder exists, and its status replaces the first one,
        // so the check below reports either failure.
        saved = Io::Files::WriteAtomic(folder / std::string(fileName), text);
    }
    if (!saved.ok()) {
        // The exception object exists only because LogException takes one; nothing is thrown to
        // the caller.
        LogException("save file to " + std::string(fileName) + "catch exception",
                     std::runtime_error(saved.message()));
    }
}

std::optional<std::string> VexaBase::LoadFile(std::string_view fileName) {
    Core::Result<std::string> file =
        Io::Files::Read(Io::AppPaths::persistentDataPath() / std::string(fileName));
    if (file.ok()) {
        return *std::move(file);
    }
    // A missing file is an ordinary result and stays silent; only other read errors are reported.
    if (file.status().kind() != Core::StatusKind::NotFound) {
        LogException("read file with " + std::string(fileName) + "catch exception",
                     std::runtime_error(file.status().message()));
    }
    return std::nullopt;
}

// --- Numbers ---

std::optional<float> VexaBase::ParseFloat(std::string_view text) {
    // The syntax is scanned by hand first, because std::from_chars would also accept "inf" and
    // "nan" and would stop quietly at trailing text. For " -1.5e2 " the trimmed text is "-1.5e2",
    // the sign is noted, two digits and an exponent are found, and the conversion of "1.5e2" gives
    // 150, returned as -150.
    std::string_view t = Trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the point are counted together, so ".5" and "5." pass while "." and
    // a lone sign do not.
    if (digits == 0) {
        return std::nullopt;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            ++j;
        }
        // An exponent mark needs at least one digit after it: "1e" and "1e+" are refused.
        if (j >= t.size() || !IsDigit(t[j])) {
            return std::nullopt;
        }
        while (j < t.size() && IsDigit(t[j])) {
            ++j;
        }
        i = j;
    }
    if (i != t.size()) {
        return std::nullopt;
    }
    float value = 0.0f;
    // Starts after the sign because std::from_chars does not take a leading plus.
    auto [end, ec] = std::from_chars(t.data() + start, t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<int32_t> VexaBase::ParseInt(std::string_view text) {
    std::string_view t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    // Requiring a digit here refuses a second sign. std::from_chars accepts a minus itself, so
    // "--5" would otherwise come out as 5.
    if (t.empty() || !IsDigit(t.front())) {
        return std::nullopt;
    }
    // Held in 64 bits because the magnitude of "-2147483648" does not fit in int32_t until it is
    // negated.
    int64_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size()) {
        return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::string VexaBase::FloatToStirng(float value) {
    return Io::Json::TransportFloatText(value);
}

int32_t VexaBase::ToTimestamp(int64_t utcSeconds) {
    // Clamped while still 64 bits wide, since the cast alone would wrap a value beyond the range.
    return static_cast<int32_t>(std::clamp<int64_t>(
        ToTimestamp64(utcSeconds), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t VexaBase::ToTimestamp64(int64_t utcSeconds) {
    // With an offset of +8 hours in 1970 (28800 seconds), the instant 100000 becomes 71200.
    return utcSeconds - Core::LocalTime::UtcOffsetSeconds(0);
}

int VexaBase::CompareFloat(float a, float b) {
    // Within the tolerance on either side: a plain a - b test would call every smaller a equal.
    return std::fabs(static_cast<double>(a) - static_cast<double>(b)) < 0.0000001 ? 0 : 1;
}

// --- Texts ---

std::string VexaBase::CentToString(int32_t cent) {
    return VexaBaseText::CentToString(cent);
}

bool VexaBase::JudgeOp(int32_t ori, const std::optional<std::string>& op, int32_t value) {
    return VexaBaseText::JudgeOp(ori, op, value);
}

bool VexaBase::CheckEmail(std::string_view email) {
    return VexaBaseText::CheckEmail(email);
}

std::string VexaBase::MD5(std::string_view text) {
    return Io::Crypto::Md5Hex(text);
}

// --- Device and UI ---

std::string VexaBase::GetSystem() {
    return "android";
}

std::string VexaBase::GetTimeZone() {
    // The device clock of the game's time service, so a run on a virtual clock sees its own "now".
    const int64_t ms = Norvik::Extra::Utils::ExtraTime::DeviceUtcMilliseconds();
    // Rounds down for times before 1970 too: -1 ms and -1000 ms both give second -1, and -1001 ms
    // gives -2.
    return GetTimeZone(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
}

std::string VexaBase::GetTimeZone(int64_t utcSeconds) {
    const int32_t hours = Core::LocalTime::UtcOffsetSeconds(utcSeconds) / 3600;  // toward zero
    // The sign is written separately from the magnitude so that zero gets a plus: an offset of
    // -1800 seconds divides to 0 and gives "+0".
    return (hours < 0 ? "-" : "+") + std::to_string(hours < 0 ? -hours : hours);
}

void VexaBase::SetRect(Scene::GameObject& obj, float x, float y, float width, float height) {
    obj.transform().SetLocalPosition({x, y, 0.0f});
    Scene::RectTransform* rect = obj.rectTransform();
    if (rect == nullptr) {
        Core::Log::Warning("vexa: SetRect on \"" + obj.name() + "\", which has no UI rectangle; only moved");
        return;
    }
    // The rectangle is the anchor box plus sizeDelta; keep the anchors and make up the difference.
    const Core::Rect now = rect->rect();
    const Core::Vector2 delta = rect->sizeDelta();
    // With a current width of 300 and a sizeDelta of 100, the anchor box is 200 wide, so a
    // requested width of 500 needs a sizeDelta of 300.
    rect->SetSizeDelta({width - (now.width - delta.x), height - (now.height - delta.y)});
}

namespace Testing {
void SetTransportTimeouts(int postMs, int getMs) {
    // Each value is judged on its own: (50, 0) sets POST to 50 ms and returns GET to 5000 ms.
    g_postTimeoutMs = postMs > 0 ? postMs : kPostTimeoutMs;
    g_getTimeoutMs = getMs > 0 ? getMs : kGetTimeoutMs;
}
}  // namespace Testing

}  // namespace VexaNS
