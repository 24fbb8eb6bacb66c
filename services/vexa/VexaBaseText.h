#pragma once
// Small text utilities of the redeem SDK beside VexaBase: the cents text, the comparison names of
// redeem conditions, and the e-mail syntax check of the cash-out screens.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/Email.h"

namespace VexaNS {

class VexaBaseText {
public:
    // The whole part (cent / 100, truncated toward zero), ".", then |cent % 100| as two digits; the sign is
    // kept below one unit too: 12345 -> "123.45", 5 -> "0.05", -5 -> "-0.05".
    static std::string CentToString(int32_t cent);

    // "lessThan" ori <= value, "moreThan" ori >= value, "less" ori < value, "more" ori > value,
    // "equal" ori == value; none or any other name: false.
    static bool JudgeOp(int32_t ori, const std::optional<std::string>& op, int32_t value);

    // Longest text the check looks at: an address longer than this is refused without matching.
    static constexpr std::size_t kMaxEmailLength = Protocol::kMaxEmailLength;
    // True exactly when the whole text is a mailbox "name@domain.tld" (or "name@[1.2.3.4]") by the
    // redeem server's pattern; case-sensitive as the pattern is written.
    static bool CheckEmail(std::string_view email);
};

}  // namespace VexaNS
