#pragma once
// Amounts of a currency as whole cents. The device writes its float balance and item values as decimal
// texts; they are read exactly here, never through a float, so 199.999999 is not 200.

#include "platform/core/Status.h"

#include <cstdint>
#include <string_view>

namespace Redeem {

struct Cents {
    int64_t cents = 0;   // truncated toward zero to the currency's precision
    bool exact = false;  // nothing was cut off
};

// Reads a decimal text (optional sign, digits with an optional point and fraction, an optional
// exponent: "12.5", "1e3") in units of the currency. isFloat: the currency has cents; otherwise only
// whole units count (cents a multiple of 100). InvalidArgument for anything else, OutOfRange when the
// absolute value exceeds limitCents.
[[nodiscard]] Core::Result<Cents> ReadCents(std::string_view text, bool isFloat, int64_t limitCents);

// The same for a number a JSON reader gave as a double: read from its shortest round-trip text, which
// is the text the device wrote whenever that had up to 15 significant digits. Non-finite: OutOfRange.
[[nodiscard]] Core::Result<Cents> ReadCents(double value, bool isFloat, int64_t limitCents);

}  // namespace Redeem
