#pragma once
// Screen: the screen size in pixels, a setting of the host (tests set it). Default 1080 x 1920.

namespace Scene {

class Screen {
public:
    static int width();
    static int height();
    // Sizes below 1 are refused (logged) and the old size kept.
    static void SetSize(int width, int height);
};

}  // namespace Scene
