#pragma once
// Asks the redeem controller to open a collect panel for a pending pop.

#include <utility>

#include "framework/event/IEventData.h"
#include "services/fx/FXData.h"

namespace Norvik::SDK::FX {

class FXPanel : public Norvik::Extra::Event::IEventData {
public:
    static constexpr const char* EventName = "FXPanel";

    FXPanel(FXData data, bool direct, bool doubleRule)
        : data_(std::move(data)), direct_(direct), doubleRule_(doubleRule) {}

    const FXData& Data() const { return data_; }
    // A free claim; false: the pop pays after a rewarded ad placed under its unit id.
    bool Direct() const { return direct_; }
    // A double-rule pop (its value already doubled).
    bool DoubleRule() const { return doubleRule_; }

private:
    FXData data_;
    bool direct_;
    bool doubleRule_;
};

}  // namespace Norvik::SDK::FX
