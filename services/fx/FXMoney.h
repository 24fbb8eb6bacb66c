#pragma once
// A balance changed: every balance display listens to it. Raised typed and by the name "FXMoney".

#include <any>
#include <string>
#include <utility>

#include "framework/event/IEventData.h"

namespace Norvik::SDK::FX {

class FXMoney : public Norvik::Extra::Event::IEventData {
public:
    static constexpr const char* EventName = "FXMoney";

    // Money 0: the receiver only refreshes its display.
    explicit FXMoney(std::string currency) : currency_(std::move(currency)) {}
    FXMoney(std::string currency, float money) : currency_(std::move(currency)), money_(money) {}
    FXMoney(std::string currency, float money, std::any extra)
        : currency_(std::move(currency)), money_(money), extra_(std::move(extra)) {}

    // A currency of the SDK store ("PayPal", "Amazon", "SPIN_TICK", ...).
    const std::string& Currency() const { return currency_; }
    // Credited (> 0), spent (< 0) or 0 for a plain refresh.
    float Money() const { return money_; }
    // Empty unless given.
    const std::any& Extra() const { return extra_; }

private:
    std::string currency_;
    float money_ = 0.0f;
    std::any extra_;
};

}  // namespace Norvik::SDK::FX
