#pragma once
// What redeem-server answers, without the HTTP around it: the configuration, the redeem submissions and
// the server time. Safe to call from several threads at once.
//
// A request that cannot be read (not Base64, wrong key, not a JSON object, a member missing or of the
// wrong type) gets 400 and one log line naming the endpoint and the fault; the log never carries the
// transport key, an account or an e-mail.

#include "server/Settings.h"
#include "server/SubmissionStore.h"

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

class RedeemService {
public:
    // The settings and the store are not owned and must outlive the service.
    RedeemService(const Settings& settings, SubmissionStore& store, Clock clock = SystemClock(),
                  ReviewIdSource reviewIds = RandomReviewIds());

    // POST "/mulitConfigV2_1": the configured answer, or {"isSuccess":false} for a device that does not
    // pass; both sealed with the transport key.
    [[nodiscard]] Reply Configuration(std::string_view body) const;

    // POST "/submitV2_1": stores the submission (accepted, refused or a repeat) and answers it sealed,
    // after the row is durable. Accepted when the item is configured, the value is its price (or, for
    // the whole-balance item, the balance), the balance covers it, the payee is an e-mail address and
    // every condition of the item is reached; otherwise refused with a "msg". A repeat of an accepted
    // body from the same device within the window gets the first answer again. 500 when the store
    // cannot keep an accepted one, 503 when its database cannot be reached.
    [[nodiscard]] Reply Submit(std::string_view body) const;

    // GET "/timestamp": plain {"timestamp": <ms>}.
    [[nodiscard]] Reply Timestamp() const;

private:
    const Settings& settings_;
    SubmissionStore& store_;
    Clock clock_;
    RecordOptions recordOptions_;
    std::string passBody_;  // sealed once: the answer is the same for every device that passes
    std::string refuseBody_;
};

}  // namespace Redeem
