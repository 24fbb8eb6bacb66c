#pragma once
// ExtraTime: the one game clock. Set once at boot from the redeem server's time (SyncTime), it then runs
// on the loop's real time since start, plus a persistent debug offset ("test_time_delta", whole
// seconds). UTC stamps count real UTC seconds since 1970; local stamps count the device's wall-clock
// seconds as if they were UTC, so stamp / 86400 is the local calendar day. The local offset is fixed at
// the sync.
//
// Host hooks: the preferences store that holds the debug offset (SetPreferences; else the container's
// Io::Preferences) and the device clock (SetDeviceClock; else the system clock). The server address is
// the container's Settings::serverBaseUrl. Static state; main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/time/DateTime.h"
#include "platform/async/Task.h"

namespace Io {
class Preferences;
}

namespace Norvik::Extra::Utils {

class ExtraTime {
public:
    static constexpr int64_t SEC_D = 86400;
    static constexpr int64_t SEC_H = 3600;
    static constexpr int64_t SEC_M = 60;
    static constexpr int TimeUnit = 1000;
    static constexpr float TimeUnitF = 1000.0f;
    static constexpr DateTime Time_Offset{};  // 1970-01-01 00:00:00

    static bool IsSynced();
    static void SetIsSynced(bool synced);

    // One GET of "<serverBaseUrl>/timestamp" with the time-out in seconds. An answer {"timestamp": T}
    // with T a whole number of milliseconds sets the clock to T / 1000 and IsSynced; anything else (no
    // answer in time, an HTTP error, a text, a number with a decimal point) keeps the device clock and
    // IsSynced false. Never fails, never retries. Also starts the time service's tick.
    static Async::Task<> SyncTime(int timeoutSeconds);
    static void SyncNetworkTime(bool isSynced, int64_t utcSeconds);

    static int64_t GetUTCTimeStamp();
    static int64_t GetLocalTimeStamp();
    static DateTime GetUTCDateTime();
    static DateTime GetLocalDateTime();
    // Debug hook: one day ahead, stored under "test_time_delta".
    static void NextDay();

    static DateTime ConvertDateTime(int64_t timeStamp);
    // Seconds (tenBits) or milliseconds since 1970, to the nearest whole number.
    static int64_t ConvertTimeStamp(DateTime dateTime, bool tenBits = true);
    // The start of the stamp's day plus day days, in seconds (tenBits) or milliseconds.
    static int64_t ToZeroStamp(int64_t self, int32_t day = 0, bool tenBits = true);
    static int64_t ToZeroStamp(DateTime self, int32_t day = 0, bool tenBits = true);
    static DateTime ToZeroDateTime(DateTime self, int32_t day = 0);
    static bool IsSameDay(int64_t lf, int64_t rt);
    static int64_t GetTotalDay(int64_t time);
    static int32_t ToMilliseconds(float self);
    static float ToSeconds(int32_t self);

    // Durations (seconds): "mm:ss" up to 3600 ("60:00"), else "hh:mm:ss".
    static std::string FormatHMS(int64_t self, std::string_view split = ":");
    // Durations: "mm:ss" below 3600, "hh:mm:ss" up to 86400, else "dd:hh:mm".
    static std::string FormatDHM(int64_t self, std::string_view split = ":");
    // Dates of stamps: year, month, day (unpadded) of the stamp in the device's zone.
    static std::string FormatYMD(int64_t self, std::string_view split = "-");
    // Month, day, year of the stamp as it is (callers pass local stamps).
    static std::string FormatMDY(int64_t self, std::string_view split = "-");
    // "yyyy-M-d hh:mm:ss" of the stamp in the device's zone.
    static std::string FormatYMD_HMS(int64_t self, std::string_view split1 = "-",
                                     std::string_view split2 = ":");
    // The same on date-times, taken as they stand (no zone conversion).
    static std::string FormatHMS(DateTime self, std::string_view split = ":");
    static std::string FormatDHM(DateTime self, std::string_view split = ":");
    static std::string FormatYMD(DateTime self, std::string_view split = "-");
    static std::string FormatMDY(DateTime self, std::string_view split = "-");
    static std::string FormatYMD_HMS(DateTime self, std::string_view split1 = "-",
                                     std::string_view split2 = ":");

    // --- host and test hooks ---
    static void SetPreferences(std::shared_ptr<Io::Preferences> store);
    // The device's UTC clock in milliseconds since 1970 (nullptr: the system clock).
    static void SetDeviceClock(std::function<int64_t()> utcMilliseconds);
    static int64_t DeviceUtcMilliseconds();
    // A fresh process: unsynced, offset not read yet, default hooks.
    static void Reset();
};

}  // namespace Norvik::Extra::Utils
