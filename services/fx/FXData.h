#pragma once
// A pending cash pop: the cash event asked for, its unit id (also the placement of the rewarded ad
// watched for it), the SDK's decision and the caller's message. Made only by the cash service.

#include <any>
#include <string>
#include <utility>

#include "services/vexa/CanShowResult.h"

namespace Norvik::SDK::FX {

class FXData {
public:
    FXData(std::string name, std::string unitId, VexaNS::CanShowResult result)
        : name_(std::move(name)), unitId_(std::move(unitId)), result_(std::move(result)) {}
    FXData(std::string name, std::string unitId, VexaNS::CanShowResult result, std::any message)
        : name_(std::move(name)),
          unitId_(std::move(unitId)),
          result_(std::move(result)),
          message_(std::move(message)) {}

    // The cash event name ("LevelPP").
    const std::string& Name() const { return name_; }
    const std::string& UnitId() const { return unitId_; }
    // The decision; a double-rule value is already doubled.
    const VexaNS::CanShowResult& FXResult() const { return result_; }
    // Opaque to the service; empty when none was given.
    const std::any& Message() const { return message_; }

private:
    std::string name_;
    std::string unitId_;
    VexaNS::CanShowResult result_;
    std::any message_;
};

}  // namespace Norvik::SDK::FX
