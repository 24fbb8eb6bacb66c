#pragma once
// INTP: the time service: a clock object that ticks once a second from the time the boot sync gives it,
// and a time-protocol (UDP) client that the game does not call.
#include <cstdint>

#include "framework/extra/ManagerProvider.h"
#include "framework/time/DateTime.h"

namespace Norvik::Extra::NTP {

using Utils::DateTime;

class INTP {
public:
    virtual ~INTP() = default;
    virtual bool Synced() const = 0;
    virtual bool TimeOut() const = 0;
    virtual DateTime LocalDateTime() const = 0;
    virtual int64_t LocalTimestamp() const = 0;
    virtual DateTime UTCDateTime() const = 0;
    virtual int64_t UTCTimestamp() const = 0;
    // Asks the time servers (see NTPManager); true when one answered, or when a sync is already running.
    virtual Async::Task<bool> Sync() = 0;
    // Sets the clock to time (UTC) and starts its one-second tick (replacing a running one).
    virtual void StartTick(bool synced, DateTime time) = 0;
};

// Start (no error); Quit ends the tick and drops the socket.
class INTPInternal : public IManagerInternal {};

}  // namespace Norvik::Extra::NTP
