/*
 * Turns numbers into text by first reducing them to decimal digits and a power-of-ten scale, so
 * that rounding and layout work on characters rather than on floating-point values. A pattern then
 * selects fixed, general or custom layout, and an unsuitable standard letter is logged and
 * replaced by the default layout. Composite formatting splits a template into literal text and
 * indexed items, and sends each valid item through the same conversions. Bad input shows up in the
 * output and the log instead of raising an error.
 */
#include "platform/core/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace Core {
namespace {

// A number as decimal digits: value = 0.d1d2d3... * 10^scale. No leading or trailing zeros in digits;
// zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int scale = 0;
};

// The digits sit after an implied point, so dropping zeros at the end leaves scale alone: "120"
// and "12" with scale 3 both mean 120. Zero gets scale 0 so that it has a single form.
void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.scale = 0;
    }
}

// Reads std::to_chars scientific output ("-1.25e+02", "5e-324").
Decimal FromScientific(std::string_view text) {
    Decimal d;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.') {
            d.digits += text[i];
        }
    }
    const int exponent = i < text.size() ? std::atoi(std::string(text.substr(i + 1)).c_str()) : 0;
    size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.scale = 0;
        return d;
    }
    d.digits.erase(0, lead);
    // The text has one digit before its point while Decimal has none, hence the + 1: "1.25e+02"
    // gives digits "125" and scale 3, which is 0.125 * 10^3.
    d.scale = exponent + 1 - static_cast<int>(lead);
    StripTrailingZeros(d);
    return d;
}

// Without a precision argument, to_chars writes the fewest digits that read back as the same T, so
// 0.1 gives "1" and not its long binary expansion.
template <class T>
Decimal ShortestDecimal(T v) {
    char buf[160];  // enough for 99 significant digits and the exponent
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return FromScientific(std::string_view(buf, r.ptr - buf));
}

// to_chars does the rounding here, from the exact binary value. Its precision counts digits after
// the point, so one less than significant is passed; significant must be at least 1.
template <class T>
Decimal PrecisionDecimal(T v, int significant) {
    char buf[160];  // enough for 99 significant digits and the exponent
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1);
    return FromScientific(std::string_view(buf, r.ptr - buf));
}

// For 1200 the scale is taken from all four digits before stripping, giving "12" with scale 4.
// Zero skips this, since to_string would give it a digit.
Decimal IntDecimal(bool negative, uint64_t magnitude) {
    Decimal d;
    d.negative = negative;
    if (magnitude != 0) {
        d.digits = std::to_string(magnitude);
        d.scale = static_cast<int>(d.digits.size());
        StripTrailingZeros(d);
    }
    return d;
}

// Keeps `decimals` digits after the decimal point, rounding half away from zero.
void RoundToDecimals(Decimal& d, int decimals) {
    // Index of the first digit to drop. It may be negative for small values, and decimals may
    // itself be negative to round left of the point.
    const long keep = static_cast<long>(d.scale) + decimals;
    if (keep >= static_cast<long>(d.digits.size())) {
        return;
    }
    // The first dropped place lies before the first stored digit, so the value is below half a
    // unit: 0.05 to 0 decimals has scale -1 and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    // keep can be 0 here, which leaves no digits but may still round up: 0.5 to 0 decimals becomes
    // "1" with scale 1.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // The carry ran past the first digit, so the number grows by one place: 9.96 to 1
            // decimal goes from "99" to "00" to "100" with scale 2, which is 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        }
    }
    StripTrailingZeros(d);
}

// The integer digits of d (at least minDigits, zero-filled on the left), with "," every three when grouped.
std::string IntegerPart(const Decimal& d, int minDigits, bool grouped) {
    std::string s;
    // Places beyond the stored digits are the stripped zeros. A scale of 0 or less adds nothing,
    // so a value below 1 shows a leading zero only through minDigits.
    for (int i = 0; i < d.scale; ++i) {
        s += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    }
    if (static_cast<int>(s.size()) < minDigits) {
        s.insert(0, minDigits - s.size(), '0');
    }
    if (grouped) {
        // Going from right to left keeps the positions still to come valid: "1234567" gets a comma
        // at 4, then at 1, giving "1,234,567". Filled zeros are grouped too.
        for (int at = static_cast<int>(s.size()) - 3; at > 0; at -= 3) {
            s.insert(at, 1, ',');
        }
    }
    return s;
}

// The first `count` digits after the decimal point.
std::string FractionPart(const Decimal& d, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        // A negative index is a zero between the point and the first digit: 0.005 has scale -2, so
        // three places read indexes -2, -1 and 0 and give "005".
        const int at = d.scale + i;
        s += at >= 0 && at < static_cast<int>(d.digits.size()) ? d.digits[at] : '0';
    }
    return s;
}

std::string Fixed(Decimal d, int decimals, bool grouped) {
    RoundToDecimals(d, decimals);
    // The sign is decided after rounding, so -0.001 with two decimals prints "0.00" without a
    // minus.
    std::string s = d.negative && !d.digits.empty() ? "-" : "";
    s += IntegerPart(d, 1, grouped);
    if (decimals > 0) {
        s += '.';
        s += FractionPart(d, decimals);
    }
    return s;
}

// Fixed notation unless the exponent is >= maxDigits or < -4; exponent as "E+XX".
std::string General(const Decimal& d, int maxDigits, bool signedZero) {
    std::string s = d.negative && (signedZero || !d.digits.empty()) ? "-" : "";
    if (d.digits.empty()) {
        return s + "0";
    }
    const int n = static_cast<int>(d.digits.size());
    // scale is the exponent plus one, which shifts both limits: 0.0001 has scale -3 and stays
    // fixed, while 0.00001 has scale -4 and prints as "1E-05".
    if (d.scale > maxDigits || d.scale < -3) {
        s += d.digits[0];
        if (n > 1) {
            s += '.';
            s.append(d.digits, 1);
        }
        const int exponent = d.scale - 1;
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) {
            e.insert(0, "0");
        }
        return s + (exponent < 0 ? "E-" : "E+") + e;
    }
    if (d.scale <= 0) {
        return s + "0." + std::string(-d.scale, '0') + d.digits;
    }
    if (d.scale >= n) {
        return s + d.digits + std::string(d.scale - n, '0');
    }
    return s + d.digits.substr(0, d.scale) + "." + d.digits.substr(d.scale);
}

// Custom numeric pattern: '0' digit or zero, '#' digit if any, '.' decimal point, ',' between integer
// placeholders turns on groups, '%' multiplies by 100; other characters before or after the
// placeholders are copied.
std::string Custom(Decimal d, std::string_view pattern) {
    // A comma or percent sign does not count as a placeholder here, so one outside the outermost
    // placeholders is copied with the prefix or suffix.
    const size_t first = pattern.find_first_of("0#.");
    const size_t last = pattern.find_last_of("0#.");
    if (first == std::string_view::npos) {
        return std::string(pattern);
    }
    const std::string_view prefix = pattern.substr(0, first);
    const std::string_view body = pattern.substr(first, last - first + 1);
    const std::string_view suffix = pattern.substr(last + 1);
    const size_t point = body.find('.');
    const std::string_view intPart = body.substr(0, point);
    const std::string_view fracPart =
        point == std::string_view::npos ? std::string_view{} : body.substr(point + 1);

    // From the first '0' on, every placeholder forces a digit: "#,##0" needs one and "0,000" needs
    // four. With no '0', a value below 1 has no integer digit, so 0.5 with "#.##" prints ".5".
    int minInt = 0;
    const size_t firstZero = intPart.find('0');
    if (firstZero != std::string_view::npos) {
        for (size_t i = firstZero; i < intPart.size(); ++i) {
            minInt += intPart[i] == '0' || intPart[i] == '#';
        }
    }
    const bool grouped = intPart.find(',') != std::string_view::npos;
    int maxFrac = 0, minFrac = 0;
    for (size_t i = 0; i < fracPart.size(); ++i) {
        if (fracPart[i] == '0' || fracPart[i] == '#') {
            ++maxFrac;
            if (fracPart[i] == '0') {
                // The last '0' sets the minimum, so a '#' before it is forced as well. "0.0#"
                // allows two decimals and keeps at least one.
                minFrac = maxFrac;
            }
        }
    }

    // This must precede rounding: 0.256 with "0%" becomes 25.6 and then "26%". Zero is skipped
    // because it must keep scale 0.
    if (pattern.find('%') != std::string_view::npos && !d.digits.empty()) {
        d.scale += 2;  // a percent sign shows the value times 100
    }
    RoundToDecimals(d, maxFrac);
    // The minus goes before the copied prefix, so -5 with "$0" prints "-$5".
    std::string s = d.negative && !d.digits.empty() ? "-" : "";
    s += prefix;
    s += IntegerPart(d, minInt, grouped);
    std::string frac = FractionPart(d, maxFrac);
    while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') {
        frac.pop_back();
    }
    if (!frac.empty()) {
        s += '.';
        s += frac;
    }
    s += suffix;
    return s;
}

// A standard pattern is one letter and up to two digits ("F", "N2", "D3"); anything else is custom.
struct Standard {
    char letter = 0;  // upper case
    int precision = -1;
};

// Leaves out untouched on failure. A letter without digits gives precision -1, which callers can
// tell from an explicit 0.
bool ParseStandard(std::string_view pattern, Standard& out) {
    // The length limit caps precision at 99, the most digits the to_chars buffers are sized for.
    if (pattern.empty() || pattern.size() > 3 || !std::isalpha(static_cast<unsigned char>(pattern[0]))) {
        return false;
    }
    int p = -1;
    for (size_t i = 1; i < pattern.size(); ++i) {
        if (pattern[i] < '0' || pattern[i] > '9') {
            return false;
        }
        p = (p < 0 ? 0 : p * 10) + (pattern[i] - '0');
    }
    out.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
    out.precision = p;
    return true;
}

void PatternMismatch(std::string_view pattern) {
    Log::Error(std::string("Format: format pattern \"") + std::string(pattern) +
               "\" does not apply to this value");
}

std::string NonFinite(double v) {
    return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity");
}

// Float and double share this; roundTripDigits is the most a shortest round-trip text can need.
template <class T>
std::string FormatFloating(T v, std::string_view pattern, int roundTripDigits) {
    // Infinity and NaN have no decimal digits to lay out, so they are handled first and the
    // pattern is ignored.
    if (!std::isfinite(v)) {
        return NonFinite(v);
    }
    Standard st;
    // An empty pattern skips parsing and leaves letter at 0, which selects the default layout
    // below.
    if (pattern.empty() || ParseStandard(pattern, st)) {
        switch (st.letter) {
            case 0:
            case 'R':
                break;
            case 'G':
                if (st.precision > 0) {
                    // 1234.5 with "G3" becomes "123" with scale 4; that exceeds 3, so it prints
                    // "1.23E+03".
                    return General(PrecisionDecimal(v, st.precision), st.precision, true);
                }
                break;
            case 'F':
                return Fixed(ShortestDecimal(v), st.precision < 0 ? 2 : st.precision, false);
            case 'N':
                return Fixed(ShortestDecimal(v), st.precision < 0 ? 2 : st.precision, true);
            default:
                PatternMismatch(pattern);
                break;
        }
        const Decimal d = ShortestDecimal(v);
        // The digit limit only decides when the exponent form starts, as the digits are already
        // the shortest: a double 1e16 prints in full and 1e17 prints "1E+17". Negative zero keeps
        // its sign.
        return General(d, std::max(static_cast<int>(d.digits.size()), roundTripDigits), true);
    }
    return Custom(ShortestDecimal(v), pattern);
}

std::string FormatInteger(bool negative, uint64_t magnitude, std::string_view pattern) {
    const Decimal d = IntDecimal(negative, magnitude);
    Standard st;
    if (pattern.empty() || ParseStandard(pattern, st)) {
        switch (st.letter) {
            case 'D': {
                std::string s = std::to_string(magnitude);
                // Padding counts digits only and the sign is added afterwards, so -5 with "D3"
                // prints "-005".
                if (static_cast<int>(s.size()) < st.precision) {
                    s.insert(0, st.precision - s.size(), '0');
                }
                return negative ? "-" + s : s;
            }
            case 'F':
                return Fixed(d, st.precision < 0 ? 2 : st.precision, false);
            case 'N':
                return Fixed(d, st.precision < 0 ? 2 : st.precision, true);
            case 'G':
                if (st.precision > 0) {
                    Decimal r = d;
                    // Subtracting the scale makes the rounding keep exactly precision digits:
                    // 12345 with "G2" passes -3, keeps "12" and prints "1.2E+04".
                    RoundToDecimals(r, st.precision - r.scale);
                    return General(r, st.precision, false);
                }
                break;
            case 0:
                break;
            default:
                PatternMismatch(pattern);
                break;
        }
        // Reached with no pattern, with "G" without a positive precision, and after a mismatch:
        // the plain integer without groups.
        return Fixed(d, 0, false);
    }
    return Custom(d, pattern);
}

}  // namespace

std::string ToString(double value, std::string_view pattern) {
    return FormatFloating(value, pattern, 17);
}
std::string ToString(float value, std::string_view pattern) {
    return FormatFloating(value, pattern, 9);
}

std::string ToString(int64_t value, std::string_view pattern) {
    // Negating in unsigned arithmetic is defined for the lowest int64_t as well, whose magnitude
    // 9223372036854775808 does not fit in int64_t.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FormatInteger(value < 0, magnitude, pattern);
}

std::string ToString(uint64_t value, std::string_view pattern) {
    return FormatInteger(false, value, pattern);
}

std::string FormatGeneral(float value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    return General(PrecisionDecimal(value, 7), 7, false);
}

std::string FormatGeneral(double value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    return General(PrecisionDecimal(value, 15), 15, false);
}

// Bool, Char and Text ignore the pattern. The Core:: prefix is needed because this member hides
// the free functions of the same name.
std::string FormatArg::ToString(std::string_view pattern) const {
    switch (kind_) {
        case Kind::Int:
            return Core::ToString(i_, pattern);
        case Kind::UInt:
            return Core::ToString(u_, pattern);
        case Kind::Float:
            return Core::ToString(f_, pattern);
        case Kind::Double:
            return Core::ToString(d_, pattern);
        case Kind::Bool:
            return b_ ? "True" : "False";
        case Kind::Char:
            return std::string(1, c_);
        case Kind::Text:
            return std::string(text_);
    }
    return {};
}

// Doubled braces give one literal brace. Each malformed piece stays visible in the output and sets
// bad, so a call logs at most one error however many pieces are wrong.
std::string FormatList(std::string_view composite, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(composite.size() + 16);
    bool bad = false;
    size_t i = 0;
    while (i < composite.size()) {
        const char c = composite[i];
        if (c == '}') {
            if (i + 1 < composite.size() && composite[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                bad = true;
                out += '}';
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < composite.size() && composite[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first '}' ends the item, so a pattern cannot contain one. In "{1:F2}" the index text
        // is "1" and the pattern is "F2".
        const size_t close = composite.find('}', i + 1);
        if (close == std::string_view::npos) {
            bad = true;
            out.append(composite.substr(i));
            break;
        }
        const std::string_view item = composite.substr(i + 1, close - i - 1);
        const size_t colon = item.find(':');
        const std::string_view indexText = item.substr(0, colon);
        const std::string_view pattern =
            colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        size_t index = 0;
        auto [end, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The number must fill the whole index text, so "{}", "{-1}", "{ 0}" and "{0,5}" are
        // rejected, as is an index past the last argument.
        if (indexText.empty() || ec != std::errc{} || end != indexText.data() + indexText.size() ||
            index >= args.size()) {
            bad = true;
            out.append(composite.substr(i, close - i + 1));
        } else {
            out += args[index].ToString(pattern);
        }
        i = close + 1;
    }
    if (bad) {
        Log::Error(std::string("Format: bad composite format \"") + std::string(composite) + "\" with " +
                   std::to_string(args.size()) + " argument(s)");
    }
    return out;
}

}  // namespace Core
