/*
 * Stores a number as _num times ten to the power _scale and does arithmetic, comparison and short
 * printing on that pair. Results pass through CutNumber, which brings _num back towards a single
 * whole digit; sums, differences and comparisons first go through Align, which lifts the operand
 * of smaller scale to the larger one. The operators work on copies, so the caller's numbers keep
 * their form.
 */
#include "framework/numeric/FormatFloat.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Format.h"

namespace Game {

FormatFloat::FormatFloat(double num, int scale) : _num(num), _scale(scale) {
    CutNumber();
}

void FormatFloat::CutNumber() {
    std::string whole = Core::ToString(_num, "0");
    if (!whole.empty() && whole[0] == '-') {
        whole.erase(0, 1);
    }
    if (whole == "0" && _scale > 0) {
        // Moves small mantissas up: 0.05 with scale 6 becomes 5 with scale 4. The zero test is
        // needed because multiplying zero would never end the loop.
        while (_num != 0 && std::trunc(_num) == 0) {
            _num *= 10;
            _scale -= 1;
        }
        return;
    }
    // The digit count without the sign gives the shift: 1234 with scale 0 has k = 3 and becomes
    // 1.234 with scale 3.
    const int k = static_cast<int>(whole.size()) - 1;
    if (k > 0) {
        _scale += k;
        _num /= std::pow(10.0, k);
    }
}

double FormatFloat::Value() const {
    return _num * std::pow(10.0, _scale);
}

// Rewrites the number for scale s: 5 at scale 3 becomes 0.05 at scale 5. When the rise exceeds
// MAX_DIGIT_SCALE the number is dropped to zero, and a fall of more than four throws.
void FormatFloat::ChangeScale(double s) {
    const double d = s - _scale;
    if (d > MAX_DIGIT_SCALE) {
        _num = 0;
    } else if (d < -4) {
        throw std::logic_error("不允许的移位方向。");
    } else {
        _num /= std::pow(10.0, d);
    }
    _scale = s;
}

// Only ever raises a scale, so the throw in ChangeScale is not reached from here.
void FormatFloat::Align(FormatFloat& a, FormatFloat& b) {
    if (a._scale < b._scale) {
        a.ChangeScale(b._scale);
    } else if (b._scale < a._scale) {
        b.ChangeScale(a._scale);
    }
}

FormatFloat FormatFloat::Pow(const FormatFloat& x, double y) {
    FormatFloat r;
    r._num = std::pow(x._num, y);
    // Powers multiply the exponent: 5 at scale 3, squared, is 25 at scale 6, which CutNumber turns
    // into 2.5 at scale 7.
    r._scale = x._scale * y;
    r.CutNumber();
    return r;
}

FormatFloat operator+(FormatFloat a, FormatFloat b) {
    FormatFloat::Align(a, b);
    a._num += b._num;
    a.CutNumber();
    return a;
}

FormatFloat operator-(FormatFloat a, FormatFloat b) {
    FormatFloat::Align(a, b);
    a._num -= b._num;
    a.CutNumber();
    return a;
}

FormatFloat operator*(const FormatFloat& a, const FormatFloat& b) {
    FormatFloat r;
    r._num = a._num * b._num;
    r._scale = a._scale + b._scale;
    r.CutNumber();
    return r;
}

FormatFloat operator/(FormatFloat a, const FormatFloat& b) {
    // Keeps the quotient's scale from going negative: 5 at scale 3 over 2 at scale 5 becomes 0.05
    // / 2 = 0.025 at scale 0.
    if (a._scale < b._scale) {
        a.ChangeScale(b._scale);
    }
    a._num /= b._num;
    a._scale -= b._scale;
    a.CutNumber();
    return a;
}

bool operator<(FormatFloat a, FormatFloat b) {
    FormatFloat::Align(a, b);
    return a._num < b._num;
}

bool operator>(FormatFloat a, FormatFloat b) {
    FormatFloat::Align(a, b);
    return a._num > b._num;
}

bool operator==(FormatFloat a, FormatFloat b) {
    FormatFloat::Align(a, b);
    // Exact comparison of doubles, so results reached by different roundings can differ.
    return a._num == b._num;
}

std::string FormatFloat::LetterSuffix(double scale) {
    static const std::string letters = LETTERS;
    // ToString passes multiples of three from 15 up. Scale 15 gives q = 0.67 and letter indices 0,
    // 0; scale 18 gives 0, 1; scale 93 gives q = 26.67 and 1, 0. Subtracting 13 keeps q away from
    // whole numbers, where rounding could pick the wrong letter.
    const double q = (scale - 13) / 3;
    std::string suffix(1, letters[static_cast<int>(std::fmod(q, 26.0))]);
    int t = static_cast<int>(q / 26 + 1);
    while (t > 26) {
        suffix.insert(suffix.begin(), letters[t % 26]);
        t /= 26;
    }
    suffix.insert(suffix.begin(), letters[t - 1]);
    return suffix;
}

std::string FormatFloat::ToString(BigFloatFormat format) const {
    if (_num == 0) {
        return "0";
    }
    FormatFloat n = *this;
    // Brings the scale down to a multiple of step; the caller's value is unchanged.
    auto snap = [&n](int step) { n.ChangeScale(n._scale - static_cast<int>(n._scale) % step); };
    switch (format) {
        case BigFloatFormat::Scientific:
            if (n._scale <= 3) {
                return Core::ToString(n.Value(), Fixed);
            }
            if (n._scale <= 6) {
                return Core::ToString(n.Value(), "0");
            }
            return Core::Format("{0}e{1:0}", Core::ToString(n._num, Fixed), n._scale);
        case BigFloatFormat::UseLetters:
            if (n._scale < 3) {
                return Core::ToString(n.Value(), Fixed);
            }
            snap(3);
            break;
        case BigFloatFormat::ChineseAndLetters:
            if (n._scale < 4) {
                return Core::ToString(n.Value(), Fixed);
            }
            if (n._scale <= 15) {
                // Scale 6 drops to 4, so 1.5 prints as 150 of the first unit; scales 12 to 15
                // share the last one.
                snap(4);
                const int s = static_cast<int>(n._scale);
                const char* unit = s == 4 ? "万" : s == 8 ? "亿" : "兆";
                return Core::ToString(n._num, Fixed) + unit;
            }
            // Scales here are above 15 and snap to 15 or more, so this format goes straight to
            // letter pairs.
            snap(3);
            break;
        default:
            return "";
    }
    const int s = static_cast<int>(n._scale);
    std::string unit;
    switch (s) {
        case 3:
            unit = "K";
            break;
        case 6:
            unit = "M";
            break;
        case 9:
            unit = "B";
            break;
        case 12:
            unit = "T";
            break;
        default:
            unit = LetterSuffix(n._scale);
    }
    return Core::ToString(n._num, Fixed) + unit;
}

}  // namespace Game
