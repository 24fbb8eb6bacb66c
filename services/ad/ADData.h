#pragma once

#include <any>
#include <string>
#include <utility>

namespace Norvik::SDK::AD {

// The placement an ad event belongs to.
class ADData {
public:
    ADData(std::string placeId, std::string receivePlaceId, std::any message)
        : placeId_(std::move(placeId)),
          receivePlaceId_(std::move(receivePlaceId)),
          message_(std::move(message)) {}

    // The placement the game asked for.
    const std::string& PlaceId() const { return placeId_; }
    // The ad unit id the native side reported.
    const std::string& ReceivePlaceId() const { return receivePlaceId_; }
    // The caller's message given with the show request; empty when none.
    const std::any& Message() const { return message_; }

private:
    std::string placeId_;
    std::string receivePlaceId_;
    std::any message_;
};

}  // namespace Norvik::SDK::AD
