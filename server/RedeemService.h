#pragma once
// What redeem-server answers, without the HTTP around it: the configuration, the redeem submissions and
// the server time. Safe to call from several threads at once.
//
// A request that cannot be read (not Base64, wrong key, not a JSON object, a member missing or of the
// wrong type) gets 400 and one log line naming the endpoint and the fault; the log never carries the
// transport key, an account or an e-mail.

#include "server/Settings.h"
#include "server/SubmissionStore.h"
#include "server/Transport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Redeem {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
};

// Milliseconds since 1970-01-01 00:00 UTC.
using Clock = std::function<int64_t()>;
Clock SystemClock();

// Makes a fresh review id; the store refuses a duplicate, and the service then asks again.
using ReviewIdSource = std::function<std::string()>;
ReviewIdSource RandomReviewIds();

class RedeemService {
public:
    // The settings and the store are not owned and must outlive the service.
    RedeemService(const Settings& settings, SubmissionStore& store, Clock clock = SystemClock(),
                  ReviewIdSource reviewIds = RandomReviewIds());

    // POST "/mulitConfigV2_1": the configured answer, or {"isSuccess":false} for a device that does not
    // pass; both sealed with the transport key.
    [[nodiscard]] Reply Configuration(std::string_view body) const;

    // POST "/submitV2_1": stores the submission (accepted or refused) and answers it sealed. A known
    // item with a balance that covers it is accepted with a new review id and the server time in
    // seconds; otherwise refused with a "msg". 500 when the store cannot keep an accepted one.
    [[nodiscard]] Reply Submit(std::string_view body) const;

    // GET "/timestamp": plain {"timestamp": <ms>}.
    [[nodiscard]] Reply Timestamp() const;

private:
    const Settings& settings_;
    SubmissionStore& store_;
    Clock clock_;
    ReviewIdSource reviewIds_;
    Transport transport_;
    std::string passBody_;  // sealed once: the answer is the same for every device that passes
    std::string refuseBody_;
};

}  // namespace Redeem
