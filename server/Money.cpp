/*
 * Reads decimal amounts into whole cents with digit text and integers alone. The text overload
 * collects the digits and a power of ten, shifts them to cents and notes whether anything was cut
 * off. The double overload prints the number and passes that text to the first.
 */
#include "server/Money.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Redeem {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

Core::Result<Cents> ReadCents(std::string_view text, bool isFloat, int64_t limitCents) {
    const auto bad = [] { return Core::InvalidArgumentError("not a decimal number"); };
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // value = digits x 10^exponent
    std::string digits;
    int64_t exponent = 0;
    std::size_t count = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++count) {
        digits += text[i];
    }
    // The point is dropped and counted in the exponent: "12.5" becomes digits "125" with exponent
    // -1.
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++count) {
            digits += text[i];
            --exponent;
        }
    }
    // Needs a digit on at least one side of the point: "5." and ".5" pass, "." and "-" do not.
    if (count == 0) {
        return bad();
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        int64_t e = 0;
        const char* end = text.data() + text.size();
        // from_chars takes a minus but not a plus, so the plus is skipped by hand.
        if (i < text.size() && text[i] == '+') {
            ++i;
        }
        auto [next, ec] = std::from_chars(text.data() + i, end, e);
        if (ec == std::errc::result_out_of_range) {
            return Core::OutOfRangeError("beyond the limit");
        }
        if (ec != std::errc{} || next != end) {
            return bad();
        }
        exponent += e;
        i = text.size();
    }
    if (i != text.size()) {
        return bad();
    }
    // Zero returns early, whatever its exponent. For the rest, leading zeros go, so that the
    // length checks count significant digits only.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return Cents{0, true};
    }
    digits.erase(0, first);
    // In cents: shift the point two places right.
    const int64_t shift = exponent + 2;
    bool exact = true;
    // For "12.345" the digits are "12345" and the shift is -1, so "5" is cut, 1234 remains and
    // exact turns false. For "1e3" the shift is 5, which gives 100000.
    if (shift < 0) {
        const std::size_t drop = static_cast<std::size_t>(-shift);
        const std::string cut = drop >= digits.size() ? digits : digits.substr(digits.size() - drop);
        exact = cut.find_first_not_of('0') == std::string::npos;
        digits = drop >= digits.size() ? std::string("0") : digits.substr(0, digits.size() - drop);
    } else if (shift > 18 || digits.size() + static_cast<std::size_t>(shift) > 18) {
        return Core::OutOfRangeError("beyond the limit");
    } else {
        digits.append(static_cast<std::size_t>(shift), '0');
    }
    if (digits.size() > 18) {
        return Core::OutOfRangeError("beyond the limit");
    }
    int64_t cents = 0;
    // Cannot overflow: at most 18 digits are left, and int64_t holds any such number.
    std::from_chars(digits.data(), digits.data() + digits.size(), cents);
    if (!isFloat) {
        exact = exact && cents % 100 == 0;
        cents -= cents % 100;
    }
    if (cents > limitCents) {
        return Core::OutOfRangeError("beyond the limit");
    }
    return Cents{negative ? -cents : cents, exact};
}

Core::Result<Cents> ReadCents(double value, bool isFloat, int64_t limitCents) {
    if (!std::isfinite(value)) {
        return Core::OutOfRangeError("not finite");
    }
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc{}) {
        return Core::InvalidArgumentError("not a decimal number");
    }
    return ReadCents(std::string_view(text, static_cast<std::size_t>(end - text)), isFloat, limitCents);
}

}  // namespace Redeem
