#pragma once
// The redeem submission's texts: the plain request body and the reading of the server's answer.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/Exchange.h"
#include "services/vexa/InitInfo.h"
#include "services/vexa/VexaItem.h"

namespace VexaNS {

class VexaReview {
public:
    // What the body says of the player: the two personal texts are taken apart so the logged copy can
    // mask them.
    struct CashInfo {
        float amount = 0.0f;  // the balance of the item's currency now
        std::string paypalAccount;
        std::string email;
    };

    // {"gameId":..,"packageName":..,"system":"android","deviceId":..,"idfa":..,"cashInfo":{"amount":..,
    // "paypalAccount":..,"email":..,"itemName":..,"itemValue":..,"itemCurrency":..},"achievement":{..}},
    // compact, with the transport's escapes; the achievement members in the order given.
    static std::string BuildJson(const InitInfo& initInfo, std::string_view packageName, const CashInfo& cash,
                                 const VexaItem& item,
                                 const std::vector<std::pair<std::string, std::string>>& achievement);
    // The same body with the account and e-mail masked, for the log.
    static std::string BuildLogJson(const InitInfo& initInfo, std::string_view packageName,
                                    const CashInfo& cash, const VexaItem& item,
                                    const std::vector<std::pair<std::string, std::string>>& achievement);

    // The server's answer, read as the server writes it.
    using Answer = Protocol::SubmissionAnswer;
    // {"isSuccess":true,"data":{"reviewId":"..","timestamp":<whole number>}} or
    // {"isSuccess":false,"msg":".."}; anything else is unreadable. A timestamp beyond 32 bits is
    // clamped into them: the server has accepted the redeem, and the game does not read the time.
    static Answer ParseAnswer(std::string_view text);
};

}  // namespace VexaNS
