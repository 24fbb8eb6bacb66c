/*
 * Sorts a screen into a shape class and a board row count by how far its height-to-width ratio
 * lies from 16:9 portrait.
 */
#include "game/view/AdapScreenHelper.h"

#include <algorithm>

#include "platform/scene/Screen.h"

namespace Game {

AdapScreenHelper::Classification AdapScreenHelper::Classify(int width, int height) {
    Classification c;
    // Single-precision throughout, as the rows of a stored board depend on it.
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    if (ratio > 2.0f) {
        c.TopMove = {0, -70};
    }
    const float d = ratio - 1.7777778f;
    if (d > 0.01f) {
        c.ScreenType = Game::ScreenType::EMoreHeight;
    } else if (d < -0.01f) {
        c.ScreenType = Game::ScreenType::EMoreWidth;
    } else {
        c.ScreenType = Game::ScreenType::ERefrence;
    }
    // The cast drops the fraction before the clamp: 1080 x 1920 gives 7, 1080 x 2400 gives 10.1,
    // so 10, held to 8, and 1536 x 2048 gives 3.9, so 3, raised to 5.
    c.Row = std::clamp(static_cast<int>((d + 1.0f) * 7.0f), 5, 8);
    return c;
}

const AdapScreenHelper::Classification& AdapScreenHelper::Cached() {
    static const Classification once = Classify(Scene::Screen::width(), Scene::Screen::height());
    return once;
}

}  // namespace Game
