#pragma once
// The SDK's money operations with the server in the loop: collecting a pop decision and the redeem
// submission. Each submission carries its own item and callbacks, so answers to two submissions in
// flight never mix.

#include <memory>
#include <optional>
#include <string>

#include "services/vexa/CanShowResult.h"
#include "services/vexa/VexaApi.h"
#include "services/vexa/VexaItem.h"

namespace VexaNS {

class VexaSdk;

class VexaCallbackManager {
public:
    // One submission in flight: what its answer acts on.
    struct Review {
        VexaItem reviewItem;
        VexaApi::ReviewSuccessDelegate reviewSuccess;
        VexaApi::ReviewFailDelegate reviewFail;
    };

    // sdk: the object that owns this manager.
    explicit VexaCallbackManager(VexaSdk& sdk) : vexaSdk(sdk) {}

    // Adds the decision's value to its currency (and to the random counter for a random coin) and flushes.
    void CollectCash(const CanShowResult& decision);
    // Posts the redeem request of the item. Exactly one callback follows, unless the SDK object goes first.
    void SendReviewByItem(std::string email, std::string account, VexaItem item,
                          VexaApi::ReviewSuccessDelegate success, VexaApi::ReviewFailDelegate fail);
    // Redeems the whole balance of the currency as the item "AllAmount".
    void SendReviewWithAllAmount(std::string email, std::string account, const std::string& currency,
                                 VexaApi::ReviewSuccessDelegate success, VexaApi::ReviewFailDelegate fail);

    // The answer (decrypted; none when it did not decrypt). Accepted: the item's value is subtracted, the
    // review id kept and the store flushed, then success. Refused: fail(-1, ...). Unreadable: fail(0, ...)
    // and nothing subtracted.
    void SendReviewSuccess(const Review& review, const std::optional<std::string>& text);
    void SendReviewFail(const Review& review, int64_t code, const std::string& text);

    // The default text of the object: its full class name.
    std::string ToString() const { return "VexaNS.VexaCallbackManager"; }

private:
    VexaSdk& vexaSdk;
};

}  // namespace VexaNS
