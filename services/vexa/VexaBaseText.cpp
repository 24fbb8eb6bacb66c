#include "services/vexa/VexaBaseText.h"

#include <cstdlib>

#include "protocol/Email.h"

namespace VexaNS {

std::string VexaBaseText::CentToString(int32_t cent) {
    // 64 bits: the absolute value of the smallest int32 does not fit in 32.
    const int64_t c = cent;
    const int64_t whole = c / 100;
    const int64_t part = std::llabs(c % 100);
    std::string text;
    if (c < 0 && whole == 0) {
        text.push_back('-');  // -5 / 100 is 0, which has no sign of its own
    }
    text.append(std::to_string(whole));
    text += '.';
    if (part < 10) {
        text += '0';
    }
    text += std::to_string(part);
    return text;
}

bool VexaBaseText::JudgeOp(int32_t ori, const std::optional<std::string>& op, int32_t value) {
    if (!op) {
        return false;
    }
    if (*op == "lessThan") {
        return ori <= value;
    }
    if (*op == "moreThan") {
        return ori >= value;
    }
    if (*op == "less") {
        return ori < value;
    }
    if (*op == "more") {
        return ori > value;
    }
    if (*op == "equal") {
        return ori == value;
    }
    return false;
}

bool VexaBaseText::CheckEmail(std::string_view email) {
    return Protocol::CheckEmail(email);
}

}  // namespace VexaNS
