/*
 * Maps tween progress through a table of easing functions. Evaluate settles the two ends itself
 * and otherwise calls the table entry at the Ease's number; EaseFromName finds that number from a
 * parallel name table. The functions share one signature so they fit the table, though only the
 * back eases make use of the second argument.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <iterator>

namespace Tween {

namespace {

constexpr float kHalfPi = 1.57079632679f;
constexpr float kPi = 3.14159265359f;

float Linear(float t, float) {
    return t;
}
float InSine(float t, float) {
    return 1.f - std::cos(t * kHalfPi);
}
float OutSine(float t, float) {
    return std::sin(t * kHalfPi);
}
float InOutSine(float t, float) {
    return -0.5f * (std::cos(kPi * t) - 1.f);
}
float InQuad(float t, float) {
    return t * t;
}
float OutQuad(float t, float) {
    // Equals 1 - (1 - t)^2, so t = 0.5 gives 0.75.
    return -t * (t - 2.f);
}
float InOutQuad(float t, float) {
    // The in-out eases double t and join two half-height pieces at 0.5. Here t = 0.75 becomes 1.5,
    // then 0.5, and gives 0.875.
    t *= 2.f;
    if (t < 1.f) {
        return 0.5f * t * t;
    }
    t -= 1.f;
    return -0.5f * (t * (t - 2.f) - 1.f);
}
float InCubic(float t, float) {
    return t * t * t;
}
float OutCubic(float t, float) {
    t -= 1.f;
    return t * t * t + 1.f;
}
float InOutCubic(float t, float) {
    t *= 2.f;
    if (t < 1.f) {
        return 0.5f * t * t * t;
    }
    t -= 2.f;
    return 0.5f * (t * t * t + 2.f);
}
float InCirc(float t, float) {
    return 1.f - std::sqrt(1.f - t * t);
}
float OutCirc(float t, float) {
    t -= 1.f;
    return std::sqrt(1.f - t * t);
}
float InOutCirc(float t, float) {
    t *= 2.f;
    if (t < 1.f) {
        return -0.5f * (std::sqrt(1.f - t * t) - 1.f);
    }
    t -= 2.f;
    return 0.5f * (std::sqrt(1.f - t * t) + 1.f);
}
float InBack(float t, float s) {
    // Negative while t < s / (s + 1), about 0.63 for the default overshoot; that is the backwards
    // dip.
    return t * t * ((s + 1.f) * t - s);
}
float OutBack(float t, float s) {
    t -= 1.f;
    return t * t * ((s + 1.f) * t + s) + 1.f;
}
float InOutBack(float t, float s) {
    // Each half is drawn at half height, which would halve the overshoot. With the default s the
    // scaling brings the dip back to about 10 percent, as in InBack.
    s *= 1.525f;
    t *= 2.f;
    if (t < 1.f) {
        return 0.5f * (t * t * ((s + 1.f) * t - s));
    }
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}
float OutBounce(float t, float) {
    // Four parabolas of the same steepness. As 7.5625 is 2.75 squared, the first reaches 1 at t =
    // 1 / 2.75; the others are centred on their own low points, 0.75, 0.9375 and 0.984375, and
    // meet at 1, so there is no jump.
    if (t < 1.f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float InBounce(float t, float s) {
    return 1.f - OutBounce(1.f - t, s);
}
float InOutBounce(float t, float s) {
    return t < 0.5f ? 0.5f * InBounce(t * 2.f, s) : 0.5f * OutBounce(t * 2.f - 1.f, s) + 0.5f;
}

using EaseFn = float (*)(float, float);

// Indexed by Ease; keep in the enum's order.
constexpr EaseFn kTable[] = {
    Linear, InSine,  OutSine,   InOutSine, InQuad,  OutQuad,   InOutQuad, InCubic,   OutCubic,    InOutCubic,
    InCirc, OutCirc, InOutCirc, InBack,    OutBack, InOutBack, InBounce,  OutBounce, InOutBounce, Linear,
};
// Checks the length only; a swapped pair of entries would still compile.
static_assert(std::size(kTable) == static_cast<size_t>(Ease::Curve) + 1);

constexpr std::string_view kNames[] = {
    "Linear",  "InSine",    "OutSine",    "InOutSine", "InQuad",      "OutQuad",   "InOutQuad",
    "InCubic", "OutCubic",  "InOutCubic", "InCirc",    "OutCirc",     "InOutCirc", "InBack",
    "OutBack", "InOutBack", "InBounce",   "OutBounce", "InOutBounce", "Curve",
};
static_assert(std::size(kNames) == std::size(kTable));

}  // namespace

std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == name) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

float Evaluate(Ease ease, float t, float overshoot) {
    // The ends are exact, so a finished tween sits exactly on its end value.
    if (t <= 0.f) {
        return 0.f;
    }
    if (t >= 1.f) {
        return 1.f;
    }
    // A number beyond the table falls back to linear progress instead of reading past its end.
    const auto index = static_cast<size_t>(ease);
    return index < std::size(kTable) ? kTable[index](t, overshoot) : t;
}

}  // namespace Tween
