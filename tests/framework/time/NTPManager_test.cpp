// The time service: its tick, and the time-protocol client against a local UDP responder.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "ServicesTest.h"
#include "framework/time/NTPManager.h"
#include "platform/core/Log.h"
#include "support/ScopedTimeZone.h"

namespace {

using Norvik::Extra::NTP::NTPManager;

// An answer whose transmit time is unixSeconds + 0.5 s.
std::string Answer(int64_t unixSeconds) {
    // An NTP message is 48 bytes. The bytes not written below stay zero, so the transmit time in
    // the last eight is the only time it carries.
    std::string packet(48, '\0');
    // Leap indicator 0, version 3, mode 4, the mode of a server's reply.
    packet[0] = 0x1C;
    // NTP counts seconds from 1900 and Unix from 1970, 2208988800 s apart. Answer(1700000000)
    // stores 3908988800, which still fits in 32 unsigned bits.
    const uint32_t seconds = static_cast<uint32_t>(unixSeconds + 2208988800LL);
    // The fraction counts units of 1/2^32 s, so this is one half.
    const uint32_t fraction = 0x80000000u;
    for (int i = 0; i < 4; ++i) {
        // Both fields go out with the most significant byte first: shifts of 24, 16, 8 and 0 fill
        // bytes 40 to 43, and likewise 44 to 47.
        packet[40 + i] = static_cast<char>(seconds >> (24 - 8 * i));
        packet[44 + i] = static_cast<char>(fraction >> (24 - 8 * i));
    }
    return packet;
}

// Answers every datagram on 127.0.0.1 with one fixed packet until destroyed.
class Responder {
public:
    explicit Responder(std::string answer) : answer_(std::move(answer)) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The port stays 0 from the zeroed address, so the system picks a free one at bind and
        // getsockname reads it back for Port().
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // recvfrom gives up after 50 ms, which lets the thread look at stop_ again. Without the
        // limit the join in the destructor could wait forever on a quiet socket.
        timeval tv{0, 50000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        // Started last, since the thread uses the bound socket and its timeout as soon as it runs.
        thread_ = std::thread([this] {
            char buf[512];
            while (!stop_) {
                sockaddr_in from{};
                socklen_t fromLen = sizeof from;
                const ssize_t n =
                    ::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
                // Only a client request is answered: 48 bytes opening with version 3, mode 3. A
                // timed-out recvfrom returns -1 and fails the same check.
                if (n == 48 && buf[0] == 0x1B) {
                    ::sendto(fd_, answer_.data(), answer_.size(), 0, reinterpret_cast<sockaddr*>(&from),
                             fromLen);
                }
            }
        });
    }
    ~Responder() {
        // Flag, join, then close: the descriptor has to stay open while the thread may still use
        // it.
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    int Port() const { return port_; }

private:
    std::string answer_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class TimeService : public FrameworkTest::ServicesTest {
protected:
    // Under UTC the local and UTC stamps agree, unless a test sets its own zone.
    TimeService() { setenv("TZ", "UTC", 1); }
    // Lets a plain test body wait for the coroutine: the loop turns until the task is done, and
    // its result tells whether a server's time was taken.
    bool Sync() {
        Async::Task<bool> sync = Async::Start(ntp_.Sync());
        loop_.RunUntil([&] { return sync.IsDone(); }, 20000);
        EXPECT_TRUE(sync.IsDone());
        return sync.Result();
    }
    NTPManager ntp_;
};

TEST_F(TimeService, TheTickAdvancesOneSecondPerSecond) {
    ntp_.StartTick(true, Norvik::Extra::Utils::DateTimeFromSeconds(1000));
    EXPECT_EQ(ntp_.UTCTimestamp(), 1000);
    // 3000 ms make three ticks, 1000 to 1003. After Quit a further 2000 ms add nothing.
    loop_.Advance(3000);
    EXPECT_EQ(ntp_.UTCTimestamp(), 1003);
    EXPECT_EQ(ntp_.LocalTimestamp(), 1003);
    ntp_.Quit();
    loop_.Advance(2000);
    EXPECT_EQ(ntp_.UTCTimestamp(), 1003);
}

TEST_F(TimeService, LocalStampsAreTheZonesWallClockAtTheStartAndTickOnFromThere) {
    TestSupport::ScopedTimeZone zone("America/New_York");
    const int64_t change = 1710054000;  // 2024-03-10 07:00 UTC: 02:00 EST becomes 03:00 EDT
    // Two seconds before the change New York is 5 h behind UTC. The offset is taken at StartTick,
    // and the ticks carry it across the change.
    ntp_.StartTick(true, Norvik::Extra::Utils::DateTimeFromSeconds(change - 2));
    EXPECT_EQ(ntp_.LocalTimestamp(), change - 2 - 5 * 3600);
    loop_.Advance(3000);
    EXPECT_EQ(ntp_.UTCTimestamp(), change + 1);
    EXPECT_EQ(ntp_.LocalTimestamp(), change + 1 - 5 * 3600);  // one second a tick, no jump
    EXPECT_EQ(ntp_.LocalDateTime().time_since_epoch().count(), (change + 1 - 5 * 3600) * 1000);
    // Starting again after the change takes the offset afresh, now 4 h.
    ntp_.StartTick(true, Norvik::Extra::Utils::DateTimeFromSeconds(change + 1));
    EXPECT_EQ(ntp_.LocalTimestamp(), change + 1 - 4 * 3600);
    ntp_.Quit();
}

TEST_F(TimeService, AnAnswerFromTheServerSetsTheClock) {
    Responder responder(Answer(1700000000));
    ntp_.ServiceList = {"127.0.0.1"};
    ntp_.Port = responder.Port();
    Core::LogCapture log;
    EXPECT_TRUE(Sync());
    EXPECT_TRUE(ntp_.Synced());
    EXPECT_FALSE(ntp_.TimeOut());
    EXPECT_EQ(ntp_.UTCTimestamp(), 1700000000);
    // The date keeps the answer's half second, in milliseconds, while UTCTimestamp drops it.
    EXPECT_EQ(ntp_.UTCDateTime().time_since_epoch().count(), 1700000000500LL);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Info, "[NTP] SyncTime start --- 127.0.0.1 Ip:127.0.0.1"));
}

TEST_F(TimeService, NoServerFallsBackToTheDeviceClock) {
    Responder silent(std::string(48, '\0'));  // answers, but with nothing from byte 33 on
    // The device clock counts milliseconds, so 42000 becomes the stamp 42.
    Norvik::Extra::Utils::ExtraTime::SetDeviceClock([] { return int64_t{42'000}; });
    ntp_.ServiceList = {"127.0.0.1"};
    ntp_.Port = silent.Port();
    Core::LogCapture log;
    EXPECT_FALSE(Sync());
    EXPECT_FALSE(ntp_.Synced());
    EXPECT_TRUE(ntp_.TimeOut());
    EXPECT_EQ(ntp_.UTCTimestamp(), 42);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Info, "[NTP] SyncTime end --- 127.0.0.1 false"));
}

TEST(NTPAnswer, OnlyAnswersThatFitAndCarryATimeCount) {
    // The Unix epoch plus the half second is 500 ms. A packet with no time in it and one of 49
    // bytes both give no value.
    EXPECT_EQ(NTPManager::ParseAnswer(Answer(0)), 500);
    EXPECT_EQ(NTPManager::ParseAnswer(std::string(48, '\0')), std::nullopt);
    EXPECT_EQ(NTPManager::ParseAnswer(Answer(0) + "x"), std::nullopt);
}

}  // namespace
