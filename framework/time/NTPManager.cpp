/*
 * Keeps a UTC and a local clock that StartTick sets and a one-second interval advances, and asks
 * time servers over UDP what to set it to. Sync tries the hosts in order, runs each reply through
 * ParseAnswer and hands the first usable time to StartTick. When no server gives one, the clock
 * starts from the device's own time and the time-out flag is set, so a finished Sync leaves the
 * clock ticking either way. Quit stops the tick but leaves the last values readable.
 */
#include "framework/time/NTPManager.h"

#include "framework/extra/Settings.h"
#include "framework/time/ExtraTime.h"
#include "platform/app/Container.h"
#include "platform/core/Format.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Log.h"
#include "platform/io/Udp.h"
#include "platform/loop/MainLoop.h"
#include "platform/rx/Interval.h"

namespace Norvik::Extra::NTP {

namespace {
constexpr int64_t kSecondsFrom1900To1970 = 2208988800LL;
constexpr size_t kPacket = 48;

// Needs at + 3 to lie inside b; the casts to uint8_t keep bytes above 0x7F from being
// sign-extended before the shifts.
uint32_t BigEndian32(std::string_view b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
}  // namespace

NTPManager::NTPManager() = default;

NTPManager::NTPManager(App::Container& services) {
    if (services.Has<Settings>()) {
        if (auto settings = services.Resolve<Settings>()) {
            ServiceList = settings->timeServers;
            Port = settings->timeServerPort;
        }
    }
}

NTPManager::~NTPManager() = default;

std::optional<int64_t> NTPManager::ParseAnswer(std::string_view answer) {
    if (answer.size() > kPacket) {
        return std::nullopt;  // more bytes than the buffer holds
    }
    // The answer lands in the request buffer: what it does not cover keeps the request's bytes.
    std::string buffer(kPacket, '\0');
    buffer[0] = '\x1B';
    buffer.replace(0, answer.size(), answer);
    bool any = false;
    for (size_t i = 33; i < kPacket; ++i) {
        any = any || buffer[i] != '\0';
    }
    if (!any) {
        return std::nullopt;
    }
    const int64_t seconds = BigEndian32(buffer, OFF_TIME);
    const int64_t fraction = BigEndian32(buffer, OFF_TIME + 4);
    // The fraction counts 1/2^32 seconds: seconds 2208988801 with fraction 0x80000000 adds 500 ms,
    // and taking off the 1900 offset leaves 1500.
    const int64_t ms = seconds * 1000 + (fraction * 1000) / 0x100000000LL;
    return ms - kSecondsFrom1900To1970 * 1000;
}

void NTPManager::StartTick(bool synced, DateTime time) {
    utcDateTime_ = time;
    synced_ = synced;
    utcTimestamp_ = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    localTimestamp_ = Core::LocalTime::ToLocal(utcTimestamp_);
    // The offset from UTC is taken once, in whole seconds, and the ticks carry it on unchanged.
    // For a time of 1500 ms the timestamp is 1, while the date keeps its half second.
    localDateTime_ = time + std::chrono::seconds(localTimestamp_ - utcTimestamp_);
    tick_ = Rx::Interval(1000, [this](int64_t) {
        utcDateTime_ += std::chrono::seconds(1);
        localDateTime_ += std::chrono::seconds(1);
        ++utcTimestamp_;
        ++localTimestamp_;
    });
}

Async::Task<bool> NTPManager::Sync() {
    if (requestRunning_) {
        co_return true;
    }
    requestRunning_ = true;
    // Clears the flag on every way out, an exception from the request included; otherwise later
    // calls would keep returning early.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{requestRunning_};

    Loop::MainLoop* loop = Loop::MainLoop::Current();
    // The socket is made on the first sync and kept for later ones. Without a main loop there is
    // none, and the device time is used.
    if (loop != nullptr && !socket_) {
        socket_ = std::make_unique<Io::Udp>(*loop);
    }
    std::string request(kPacket, '\0');
    request[0] = '\x1B';
    for (const std::string& host : ServiceList) {
        if (!socket_) {
            break;
        }
        for (const std::string& address : Io::Udp::Resolve(host)) {
            Core::Log::Info(Core::Format("[NTP] SyncTime start --- {0} Ip:{1}", host, address));
            Io::UdpReply reply = co_await socket_->Request(address, Port, request, REQUEST_TIMEOUT);
            std::optional<int64_t> ms = reply.ok ? ParseAnswer(reply.bytes) : std::nullopt;
            if (ms) {
                Core::Log::Info(Core::Format("[NTP] SyncTime end --- {0} time:{1}", host, *ms));
                StartTick(true, DateTime(std::chrono::milliseconds(*ms)));
                synced_ = true;
                timeOut_ = false;
                co_return true;
            }
            Core::Log::Info("[NTP] SyncTime end --- " + host + " false");
        }
    }
    StartTick(false, DateTime(std::chrono::milliseconds(Utils::ExtraTime::DeviceUtcMilliseconds())));
    synced_ = false;
    timeOut_ = true;
    co_return false;
}

Async::Task<std::optional<App::StartError>> NTPManager::Start() {
    co_return std::nullopt;
}

void NTPManager::Quit() {
    socket_.reset();
    tick_.Reset();
}

}  // namespace Norvik::Extra::NTP
