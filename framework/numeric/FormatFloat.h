#pragma once
// FormatFloat: a number kept as a mantissa and a power of ten (_num x 10^_scale), normalised after
// every operation so that a number of magnitude 1 or more has one digit before the point. Prints large
// values with unit suffixes: 1234 -> "1.23K", 10^15 -> "1.00aa".
#include <concepts>
#include <string>

namespace Game {

enum class BigFloatFormat : int {
    Scientific = 0,         // "N2" up to 10^3, "0" up to 10^6, then "1.23e7"
    UseLetters = 1,         // K, M, B, T, then aa, ab, ... az, ba, ... zz, aba, ...
    ChineseAndLetters = 2,  // 万, 亿, 兆 up to 10^15, then letters
};

class FormatFloat {
public:
    static constexpr int MAX_DIGIT_SCALE = 14;
    static constexpr const char* Fixed = "N2";
    static constexpr const char* LETTERS = "abcdefghijklmnopqrstuvwxyz";

    FormatFloat() = default;
    FormatFloat(double num, int scale);
    // Integers, characters (their code), floats and doubles convert with scale 0.
    template <class T>
    requires(std::integral<T> || std::floating_point<T>) FormatFloat(T value)  // NOLINT: implicit on purpose
        : FormatFloat(static_cast<double>(value), 0) {}

    double num() const { return _num; }
    double scale() const { return _scale; }

    // Moves the number to the power s (the value stays, up to precision). A target more than 14 above
    // the scale makes the mantissa 0; one more than 4 below throws std::logic_error.
    void ChangeScale(double s);

    static FormatFloat Pow(const FormatFloat& x, double y);

    friend FormatFloat operator+(FormatFloat a, FormatFloat b);
    friend FormatFloat operator-(FormatFloat a, FormatFloat b);
    friend FormatFloat operator*(const FormatFloat& a, const FormatFloat& b);
    friend FormatFloat operator/(FormatFloat a, const FormatFloat& b);
    friend bool operator<(FormatFloat a, FormatFloat b);
    friend bool operator>(FormatFloat a, FormatFloat b);
    friend bool operator==(FormatFloat a, FormatFloat b);
    friend bool operator!=(FormatFloat a, FormatFloat b) { return !(a == b); }
    // Same mantissa and same scale (no re-scaling).
    bool Equals(const FormatFloat& other) const { return _num == other._num && _scale == other._scale; }

    // The text of the number in a printing form; 0 is "0" in every form, an unknown form gives "".
    std::string ToString(BigFloatFormat format) const;
    std::string ToString() const { return ToString(BigFloatFormat::UseLetters); }

    // The letter suffix of a scale of 15 or more: 15 "aa", 18 "ab", 93 "ba", 2043 "aba".
    static std::string LetterSuffix(double scale);

private:
    void CutNumber();
    // The value itself, _num x 10^_scale.
    double Value() const;
    // Re-scales the one of a, b with the smaller scale to the larger one.
    static void Align(FormatFloat& a, FormatFloat& b);

    double _num = 0;
    double _scale = 0;
};

}  // namespace Game
