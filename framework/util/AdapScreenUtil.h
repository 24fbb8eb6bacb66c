#pragma once
// AdapScreenUtil: how the screen differs from the 1080 x 1920 reference: a top offset for very tall
// screens, a scale and the screen type. Computed once, from the screen size at first use.
#include "platform/core/Math.h"

namespace Game {

enum class ScreenType {
    ERefrence = 0,    // the 16:9 reference shape
    EMoreHeight = 1,  // taller than 16:9
    EMoreWidth = 2,   // wider than 16:9
};

class AdapScreenUtil {
public:
    static constexpr float RefScreenW = 1080;
    static constexpr float RefScreenH = 1920;

    struct Adaptation {
        Core::Vector2 TopMove{0, 0};
        float Scale = 1;
        Game::ScreenType ScreenType = Game::ScreenType::ERefrence;
    };
    // The adaptation of a screen of w x h pixels.
    static Adaptation Compute(int width, int height);

    static Core::Vector2 TopMove() { return Cached().TopMove; }
    static float Scale() { return Cached().Scale; }
    static Game::ScreenType ScreenType() { return Cached().ScreenType; }

private:
    static const Adaptation& Cached();
};

}  // namespace Game
