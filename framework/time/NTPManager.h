#pragma once
// NTPManager: INTP. The time-protocol client asks each host of ServiceList in turn (each of its
// addresses in turn): a 48-byte request (first byte 0x1B) to UDP port 123, an answer within 3000 ms
// whose transmit time (bytes 40-47, seconds and fraction since 1900) sets the clock. Hosts and port are
// settings ("timeServers", "timeServerPort").
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/time/INTP.h"
#include "platform/core/Subscription.h"

namespace App {
class Container;
}
namespace Io {
class Udp;
}

namespace Norvik::Extra::NTP {

class NTPManager : public INTP, public INTPInternal {
public:
    static constexpr int REQUEST_TIMEOUT = 3000;
    static constexpr int OFF_TIME = 40;

    NTPManager();
    // ServiceList and the port from the container's Settings, when bound.
    explicit NTPManager(App::Container& services);
    ~NTPManager() override;

    std::vector<std::string> ServiceList;
    int Port = 123;

    bool Synced() const override { return synced_; }
    bool TimeOut() const override { return timeOut_; }
    DateTime LocalDateTime() const override { return localDateTime_; }
    int64_t LocalTimestamp() const override { return localTimestamp_; }
    DateTime UTCDateTime() const override { return utcDateTime_; }
    int64_t UTCTimestamp() const override { return utcTimestamp_; }
    Async::Task<bool> Sync() override;
    void StartTick(bool synced, DateTime time) override;

    Async::Task<std::optional<App::StartError>> Start() override;
    void Quit() override;

    // The transmit time of an answer in milliseconds since 1970, or nullopt when the answer does not
    // count (longer than 48 bytes, or bytes 33 on all zero once it fills the request buffer).
    static std::optional<int64_t> ParseAnswer(std::string_view answer);

private:
    bool synced_ = false;
    bool timeOut_ = false;
    DateTime localDateTime_{};
    int64_t localTimestamp_ = 0;
    DateTime utcDateTime_{};
    int64_t utcTimestamp_ = 0;
    bool requestRunning_ = false;
    std::unique_ptr<Io::Udp> socket_;
    Core::Subscription tick_;
};

// "Norvik.NTPManager".
class NTPProvider : public ManagerProvider<INTP, INTPInternal, NTPManager> {
public:
    NTPProvider() : ManagerProvider("Norvik.NTPManager") {}
};

}  // namespace Norvik::Extra::NTP
