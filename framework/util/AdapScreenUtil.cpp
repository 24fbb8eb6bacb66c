/*
 * Classifies a screen by its height over width against 16:9 and keeps one result for the process,
 * so a later resize changes nothing.
 */
#include "framework/util/AdapScreenUtil.h"

#include "platform/scene/Screen.h"

namespace Game {

AdapScreenUtil::Adaptation AdapScreenUtil::Compute(int width, int height) {
    Adaptation a;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float r = h / w;
    constexpr float ref = 16.f / 9.f;
    if (r >= 2) {
        a.TopMove = {0, -60};
    }
    if (r < ref) {
        // Equals ref / r, so the scale exceeds 1 here too: 1536 x 2048 gives 1.333.
        a.Scale = (w * RefScreenH) / (h * RefScreenW);
    } else if (r > ref) {
        a.Scale = r / ref;
    }
    // Within 0.01 of the reference the type stays ERefrence.
    const float d = r - ref;
    if (d > 0.01f) {
        a.ScreenType = Game::ScreenType::EMoreHeight;
    } else if (d < -0.01f) {
        a.ScreenType = Game::ScreenType::EMoreWidth;
    }
    return a;
}

const AdapScreenUtil::Adaptation& AdapScreenUtil::Cached() {
    static const Adaptation once = Compute(Scene::Screen::width(), Scene::Screen::height());
    return once;
}

}  // namespace Game
