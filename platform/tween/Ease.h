#pragma once
// Eases: how a tween's progress (0..1 of its time) maps to progress of its value. A table of functions
// indexed by Ease, like the rest of the tween engine reads it.
//
// The default ease of every tween that does not set one is kDefaultEase (OutQuad: starts quick, settles
// softly), which is what the game means by "the tween engine's default easing".

#include <cstdint>
#include <optional>
#include <string_view>

namespace Tween {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,   // overshoots backwards first (by the overshoot, standard 1.70158)
    OutBack,  // overshoots past the end, then settles
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Curve,  // an AnimationCurve set on the tween (SetEase(curve)); linear without one
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased progress of t in [0, 1]; 0 gives 0 and 1 gives 1 for every ease. Curve evaluates as Linear
// here (the tween evaluates its curve itself).
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

// The ease of a name as templates write it ("Linear", "OutBack", ...); nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace Tween
