/*
 * Reads the server time: GetTimestampFromNetwork stores the two callbacks, then starts a GET whose
 * outcome arrives in SuccessCall or FailCall. The callbacks are static and shared, so a handler
 * calls whichever pair was stored last. Milliseconds in the answer are range-checked and turned
 * into 32-bit seconds before delivery.
 */
#include "services/vexa/VexaApi.h"

#include <limits>

#include "platform/io/Json.h"
#include "services/vexa/IVexaHost.h"
#include "services/vexa/VexaBase.h"

namespace VexaNS {

void VexaApi::GetTimestampFromNetwork(IVexaHost& sdk, GetTimestampSuccess success, GetTimestampFail fail) {
    gts = std::move(success);
    gtf = std::move(fail);
    VexaBase::HttpGET(sdk, sdk.Settings().TimeUrl(), &VexaApi::SuccessCall, &VexaApi::FailCall);
}

void VexaApi::SuccessCall(const std::optional<std::string>& text) {
    if (!text) {
        return;
    }
    Core::Result<Io::Json::Value> parsed = Io::Json::Parse(*text);
    if (!parsed.ok() || !parsed->is_object()) {
        return;
    }
    auto it = parsed->find("timestamp");
    if (it == parsed->end() || !it->is_number_integer()) {
        return;
    }
    int64_t seconds = 0;
    if (it->is_number_unsigned()) {
        uint64_t ms = it->get<uint64_t>();
        // An unsigned value may exceed int64_t, so it is bounded before the cast below. The
        // largest one accepted, 2147483647999, divides to 2147483647 seconds.
        if (ms > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) * 1000 + 999) {
            return;
        }
        seconds = static_cast<int64_t>(ms / 1000);
    } else {
        seconds = it->get<int64_t>() / 1000;  // truncated toward zero
    }
    // Seconds beyond 32 bits would wrap into a wrong date.
    if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max()) {
        return;
    }
    if (gts) {
        gts(static_cast<int32_t>(seconds));
    }
}

void VexaApi::FailCall(int64_t code, const std::string& errorMsg) {
    if (gtf) {
        gtf(code, errorMsg);
    }
}

}  // namespace VexaNS
