#pragma once
// AdapScreenHelper: the screen's shape and the board's row count (5 columns, 5 to 8 rows). Classified
// once, from the screen size in pixels at first use, and fixed for the life of the app.

#include "framework/util/AdapScreenUtil.h"
#include "platform/core/Math.h"

namespace Game {

class AdapScreenHelper {
public:
    struct Classification {
        Game::ScreenType ScreenType = Game::ScreenType::ERefrence;
        int Row = 7;
        Core::Vector2 TopMove{0, 0};  // nothing reads it
    };

    // The classification of a screen of width x height pixels (both above 0).
    static Classification Classify(int width, int height);

    static Game::ScreenType ScreenType() { return Cached().ScreenType; }
    static int Row() { return Cached().Row; }
    static Core::Vector2 TopMove() { return Cached().TopMove; }

private:
    static const Classification& Cached();
};

}  // namespace Game
