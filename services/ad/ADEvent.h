#pragma once
// The payload of one ad callback, raised typed under "ADEvent", group "default".

#include <any>
#include <optional>
#include <string>
#include <utility>

#include "framework/event/IEventData.h"
#include "services/ad/ADData.h"
#include "services/ad/ADStatus.h"
#include "services/native/CallbackInfo.h"

namespace Norvik::SDK::AD {

class ADEvent : public Norvik::Extra::Event::IEventData {
public:
    static constexpr const char* EventName = "ADEvent";

    ADEvent(std::string placeId, std::string receivePlaceId, std::any message, ADStatus status,
            std::optional<AmbrelNS::CallbackInfo> callbackInfo)
        : data_(std::move(placeId), std::move(receivePlaceId), std::move(message)),
          status_(status),
          callbackInfo_(std::move(callbackInfo)) {}
    ADEvent(std::string placeId, std::string receivePlaceId, std::any message, ADStatus status,
            std::optional<AmbrelNS::CallbackInfo> callbackInfo, std::string code, std::string failMessage)
        : ADEvent(std::move(placeId), std::move(receivePlaceId), std::move(message), status,
                  std::move(callbackInfo)) {
        failCode_ = std::move(code);
        failMessage_ = std::move(failMessage);
    }

    const ADData& Data() const { return data_; }
    ADStatus Status() const { return status_; }
    // The native callback details; nullopt when the native side gave none.
    const std::optional<AmbrelNS::CallbackInfo>& CallbackInfo() const { return callbackInfo_; }
    // The native failure code and text of a failed rewarded video; "" otherwise.
    const std::string& FailCode() const { return failCode_; }
    const std::string& FailMessage() const { return failMessage_; }

private:
    ADData data_;
    ADStatus status_;
    std::optional<AmbrelNS::CallbackInfo> callbackInfo_;
    std::string failCode_;
    std::string failMessage_;
};

}  // namespace Norvik::SDK::AD
