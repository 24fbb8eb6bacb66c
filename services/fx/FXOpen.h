#pragma once
// The redeem SDK's open outcome, raised once per run.

#include <optional>
#include <string>
#include <utility>

#include "framework/event/IEventData.h"

namespace Norvik::SDK::FX {

class FXOpen : public Norvik::Extra::Event::IEventData {
public:
    static constexpr const char* EventName = "FXOpen";

    FXOpen(bool open, std::optional<std::string> failMsg) : open_(open), failMsg_(std::move(failMsg)) {}

    // The SDK opened: cash pops can be asked for.
    bool Open() const { return open_; }
    // The SDK's failure text; none on success.
    const std::optional<std::string>& FailMsg() const { return failMsg_; }

private:
    bool open_;
    std::optional<std::string> failMsg_;
};

}  // namespace Norvik::SDK::FX
