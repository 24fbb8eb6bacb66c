#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/vexa/CanShowResult.h"
#include "services/vexa/VexaItem.h"

namespace Game {

// Small helpers of the cash-out screens over the redeem SDK and the cash service. The event bus and the
// cash service are the framework container's; without them the helpers do nothing. Main thread only.
class VexaUtil {
public:
    // The failure callback of a redeem submission: the loading cover goes, the code and message go to the
    // redeem SDK's debug log, and the player sees "Server not responding". No record is touched.
    static void OnFailHandler(int64_t code, const std::string& errormsg);
    // The overlay's tip with msg (named "EventTipMessage").
    static void ShowTipMsg(const std::string& msg);
    // The first configured item of the currency named itemId.
    static std::optional<VexaNS::VexaItem> GetVexaItemByIndex(const std::string& currency,
                                                              const std::string& itemId);
    // The cash service's pop decision for the currency and cash event; none while it is not ready. The
    // unit id it also makes is dropped.
    static std::optional<VexaNS::CanShowResult> GetEventResult(const std::string& currency,
                                                               const std::string& eventName);
    // Credits value as a fixed coin, decided on the spot; no money event.
    static void LocalAddCash(const std::string& currency, float value);
};

}  // namespace Game
