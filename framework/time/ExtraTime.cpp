/*
 * Computes the game's time as a base stamp plus the loop's run time plus a debug offset, and turns
 * stamps into day numbers, dates and text. SyncTime picks the base from the server or the device
 * clock and hands it to SyncNetworkTime, which stores it in UTC and local form; until then the
 * base is 0 and readings start at 1970. The state sits in one static struct reached through S().
 * Date-time overloads reduce their value to whole seconds and reuse the stamp code, except where
 * that would apply the device's zone.
 */
#include "framework/time/ExtraTime.h"

#include <charconv>
#include <cmath>

#include "framework/extra/Services.h"
#include "framework/extra/Settings.h"
#include "framework/time/INTP.h"
#include "platform/core/Format.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Log.h"
#include "platform/io/Http.h"
#include "platform/io/Json.h"
#include "platform/io/Preferences.h"
#include "platform/loop/MainLoop.h"

namespace Norvik::Extra::Utils {

namespace {

constexpr const char* kOffsetKey = "test_time_delta";

struct State {
    bool synced = false;
    int64_t networkUtc = 0;
    int64_t networkLocal = 0;
    std::optional<int64_t> testOffset;  // read at first use
    std::shared_ptr<Io::Preferences> preferences;
    std::function<int64_t()> deviceClock;
};

State& S() {
    // Built on the first call, so it does not depend on the initialisation order of other statics.
    static State state;
    return state;
}

std::shared_ptr<Io::Preferences> Store() {
    State& s = S();
    // A store that was set explicitly wins over the container's. The lookup is repeated on each
    // call, so a store registered later is still found.
    return s.preferences ? s.preferences : Services::Find<Io::Preferences>();
}

int64_t TestOffset() {
    State& s = S();
    // The result is cached even when it is 0 or no store was found, so SetPreferences must come
    // before the first clock reading for its stored offset to count.
    if (!s.testOffset) {
        int64_t value = 0;
        if (auto store = Store(); store && store->HasKey(kOffsetKey)) {
            const std::string text = store->GetString(kOffsetKey);
            int64_t parsed = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
            // The whole text must be a number that fits: "86400" is taken, while "86400x", an
            // empty text or an overflowing value leaves the offset at 0.
            if (ec == std::errc() && end == text.data() + text.size()) {
                value = parsed;
            }
        }
        s.testOffset = value;
    }
    return *s.testOffset;
}

int64_t SecondsSinceStart() {
    Loop::MainLoop* loop = Loop::MainLoop::Current();
    return loop != nullptr ? static_cast<int64_t>(loop->RealTime()) : 0;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    // Integer division rounds toward zero, so 1 is subtracted when there is a remainder and the
    // signs differ: -1 / 86400 is 0 with remainder -1, which becomes day -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

int64_t Seconds(DateTime t) {
    // Rounds toward the earlier second, also before 1970: -500 ms gives -1, where a plain duration
    // cast would give 0.
    return std::chrono::floor<std::chrono::seconds>(t).time_since_epoch().count();
}

// The milliseconds of a time answer, when it is {"timestamp": <whole number>}.
std::optional<int64_t> ParseTimestamp(std::string_view body) {
    Core::Result<Io::Json::Value> parsed = Io::Json::Parse(body);
    if (!parsed.ok() || !parsed->is_object()) {
        return std::nullopt;
    }
    auto it = parsed->find("timestamp");
    if (it == parsed->end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    // A larger unsigned value would not fit the signed result, so it is refused before the
    // conversion.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        return std::nullopt;
    }
    return it->get<int64_t>();
}

std::string DateText(const Core::LocalTime::DateParts& p, std::string_view split) {
    return Core::Format("{0:0000}{1}{2}{3}{4}", p.year, split, p.month, split, p.day);
}

}  // namespace

bool ExtraTime::IsSynced() {
    return S().synced;
}
void ExtraTime::SetIsSynced(bool synced) {
    S().synced = synced;
}

void ExtraTime::SetPreferences(std::shared_ptr<Io::Preferences> store) {
    S().preferences = std::move(store);
}
void ExtraTime::SetDeviceClock(std::function<int64_t()> clock) {
    S().deviceClock = std::move(clock);
}

int64_t ExtraTime::DeviceUtcMilliseconds() {
    if (S().deviceClock) {
        return S().deviceClock();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void ExtraTime::Reset() {
    S() = State{};
}

Async::Task<> ExtraTime::SyncTime(int timeoutSeconds) {
    // The fallback: the device clock to the nearest second.
    int64_t stamp = static_cast<int64_t>(std::llround(static_cast<double>(DeviceUtcMilliseconds()) / 1000.0));
    bool synced = false;
    try {
        std::shared_ptr<Settings> settings = Services::Find<Settings>();
        std::string base = settings ? settings->serverBaseUrl : std::string();
        // Trailing slashes go, so that appending "/timestamp" leaves exactly one.
        while (!base.empty() && base.back() == '/') {
            base.pop_back();
        }
        std::shared_ptr<Io::HttpClient> shared = Services::Find<Io::HttpClient>();
        // Owns a client made just for this call and keeps it alive across the co_await below; http
        // merely points at this one or the shared one.
        std::unique_ptr<Io::HttpClient> own;
        Io::HttpClient* http = shared.get();
        if (http == nullptr && Loop::MainLoop::Current() != nullptr) {
            own = std::make_unique<Io::HttpClient>(*Loop::MainLoop::Current());
            http = own.get();
        }
        if (base.empty()) {
            Core::Log::Warning("ExtraTime: no server address is set; the device clock is used");
        } else if (http != nullptr) {
            // The time-out is at least one second: 0 or a negative value becomes 1000 ms, 5
            // becomes 5000 ms.
            Io::HttpResponse answer =
                co_await http->Get(base + "/timestamp", std::max(1, timeoutSeconds) * 1000);
            if (answer.status >= 200 && answer.status < 300) {
                if (std::optional<int64_t> ms = ParseTimestamp(answer.body)) {
                    synced = true;
                    // Server time is cut to whole seconds, unlike the rounded fallback: 1999 ms
                    // gives 1 here and 2 there.
                    stamp = *ms / 1000;
                }
            }
        }
    } catch (...) {
        // Any failure of the request leaves the device clock.
    }
    // The tick starts on both paths, with the server's stamp or the fallback, and it is given UTC.
    if (std::shared_ptr<NTP::INTP> ntp = Services::Find<NTP::INTP>()) {
        ntp->StartTick(false, ConvertDateTime(stamp));
    }
    SyncNetworkTime(synced, stamp);
    if (!synced) {
        Core::Log::Warning("ExtraTime: server time not available; the device clock is used");
    }
}

void ExtraTime::SyncNetworkTime(bool isSynced, int64_t utcSeconds) {
    State& s = S();
    s.synced = isSynced;
    s.networkUtc = utcSeconds;
    // The local base is derived from the same stamp, so the two clocks differ by a constant until
    // the next call.
    s.networkLocal = Core::LocalTime::ToLocal(utcSeconds);
}

int64_t ExtraTime::GetUTCTimeStamp() {
    return S().networkUtc + SecondsSinceStart() + TestOffset();
}
int64_t ExtraTime::GetLocalTimeStamp() {
    return S().networkLocal + SecondsSinceStart() + TestOffset();
}
DateTime ExtraTime::GetUTCDateTime() {
    return ConvertDateTime(GetUTCTimeStamp());
}
DateTime ExtraTime::GetLocalDateTime() {
    return ConvertDateTime(GetLocalTimeStamp());
}

void ExtraTime::NextDay() {
    // Reading through TestOffset() first loads the stored value, so days add up across runs: 0,
    // then 86400, then 172800.
    const int64_t offset = TestOffset() + SEC_D;
    // Set in memory before the store is tried, so the new day counts at once even if nothing can
    // be saved.
    S().testOffset = offset;
    if (auto store = Store()) {
        store->SetString(kOffsetKey, std::to_string(offset));
        store->Save();
    } else {
        Core::Log::Warning("ExtraTime: no preferences store; the day offset lasts for this run only");
    }
}

DateTime ExtraTime::ConvertDateTime(int64_t timeStamp) {
    return DateTimeFromSeconds(timeStamp);
}

int64_t ExtraTime::ConvertTimeStamp(DateTime dateTime, bool tenBits) {
    const int64_t ms = dateTime.time_since_epoch().count();
    // Rounds to nearest, so 1500 ms gives 2, whereas Seconds() would give 1.
    return tenBits ? static_cast<int64_t>(std::llround(static_cast<double>(ms) / 1000.0)) : ms;
}

int64_t ExtraTime::ToZeroStamp(int64_t self, int32_t day, bool tenBits) {
    // The input is in seconds whatever tenBits says; the flag changes only the result. For 90000,
    // day 0 gives 86400 and day 1 gives 172800; -1 falls in the day starting at -86400.
    const int64_t seconds = (FloorDiv(self, SEC_D) + day) * SEC_D;
    return tenBits ? seconds : seconds * TimeUnit;
}

int64_t ExtraTime::ToZeroStamp(DateTime self, int32_t day, bool tenBits) {
    return ToZeroStamp(Seconds(self), day, tenBits);
}

DateTime ExtraTime::ToZeroDateTime(DateTime self, int32_t day) {
    // Seconds are asked for because ConvertDateTime takes seconds.
    return ConvertDateTime(ToZeroStamp(Seconds(self), day, true));
}

bool ExtraTime::IsSameDay(int64_t lf, int64_t rt) {
    // Compares day numbers of the stamps as given, so a local calendar day needs local stamps on
    // both sides. 86399 and 86400 fall on different days.
    return lf / SEC_D == rt / SEC_D;
}
int64_t ExtraTime::GetTotalDay(int64_t time) {
    return time / SEC_D;
}
int32_t ExtraTime::ToMilliseconds(float self) {
    // The fraction of a millisecond is cut off, and the product must fit 32 bits, which limits
    // self to about 2.1 million seconds.
    return static_cast<int32_t>(self * TimeUnitF);
}
float ExtraTime::ToSeconds(int32_t self) {
    return static_cast<float>(self) / TimeUnitF;
}

std::string ExtraTime::FormatHMS(int64_t self, std::string_view split) {
    if (self <= SEC_H) {
        return Core::Format("{0:00}{1}{2:00}", self / SEC_M, split, self % SEC_M);
    }
    // Hours do not wrap at a day: 3661 gives "01:01:01" and 90000 gives "25:00:00".
    return Core::Format("{0:00}{1}{2:00}{3}{4:00}", self / SEC_H, split, (self % SEC_H) / SEC_M, split,
                        self % SEC_M);
}

std::string ExtraTime::FormatDHM(int64_t self, std::string_view split) {
    if (self < SEC_H) {
        return Core::Format("{0:00}{1}{2:00}", self / SEC_M, split, self % SEC_M);
    }
    if (self <= SEC_D) {
        return Core::Format("{0:00}{1}{2:00}{3}{4:00}", self / SEC_H, split, (self % SEC_H) / SEC_M, split,
                            self % SEC_M);
    }
    // Seconds are dropped from here on: 86400 still gives "24:00:00" above, while 90060 gives
    // "01:01:01", meaning one day, one hour and one minute.
    return Core::Format("{0:00}{1}{2:00}{3}{4:00}", self / SEC_D, split, (self % SEC_D) / SEC_H, split,
                        (self % SEC_H) / SEC_M);
}

std::string ExtraTime::FormatYMD(int64_t self, std::string_view split) {
    // The zone is applied here, so pass a UTC stamp; a local one would be shifted twice.
    return DateText(Core::LocalTime::LocalParts(self), split);
}

std::string ExtraTime::FormatMDY(int64_t self, std::string_view split) {
    // No zone is applied, unlike in FormatYMD, so the same stamp can give a different day in the
    // two.
    const Core::LocalTime::DateParts p = Core::LocalTime::UtcParts(self);
    return Core::Format("{0}{1}{2}{3}{4:0000}", p.month, split, p.day, split, p.year);
}

std::string ExtraTime::FormatYMD_HMS(int64_t self, std::string_view split1, std::string_view split2) {
    const Core::LocalTime::DateParts p = Core::LocalTime::LocalParts(self);
    return Core::Format("{0:0000}{1}{2}{3}{4} {5:00}{6}{7:00}{8}{9:00}", p.year, split1, p.month, split1,
                        p.day, p.hour, split2, p.minute, split2, p.second);
}

std::string ExtraTime::FormatHMS(DateTime self, std::string_view split) {
    // The date-time counts as a duration since 1970, not as a time of day: 1970-01-02 01:00:00
    // gives "25:00:00".
    return FormatHMS(Seconds(self), split);
}
std::string ExtraTime::FormatDHM(DateTime self, std::string_view split) {
    return FormatDHM(Seconds(self), split);
}
std::string ExtraTime::FormatYMD(DateTime self, std::string_view split) {
    // Does not forward to the stamp overload, which would shift the reading by the device's zone.
    return DateText(Core::LocalTime::UtcParts(Seconds(self)), split);
}
std::string ExtraTime::FormatMDY(DateTime self, std::string_view split) {
    return FormatMDY(Seconds(self), split);
}
std::string ExtraTime::FormatYMD_HMS(DateTime self, std::string_view split1, std::string_view split2) {
    // UtcParts for the same reason: the reading is split as it stands.
    const Core::LocalTime::DateParts p = Core::LocalTime::UtcParts(Seconds(self));
    return Core::Format("{0:0000}{1}{2}{3}{4} {5:00}{6}{7:00}{8}{9:00}", p.year, split1, p.month, split1,
                        p.day, p.hour, split2, p.minute, split2, p.second);
}

}  // namespace Norvik::Extra::Utils
