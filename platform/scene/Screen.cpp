/*
 * Holds one screen size for the process in two file-level ints; SetSize checks both sides before
 * storing either, so 0 x 1920 leaves width and height untouched.
 */
#include "platform/scene/Screen.h"

#include <string>

#include "platform/core/Log.h"

namespace Scene {

namespace {
int screenWidth = 1080;
int screenHeight = 1920;
}  // namespace

int Screen::width() {
    return screenWidth;
}
int Screen::height() {
    return screenHeight;
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Core::Log::Error("Screen: refused size " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    screenWidth = width;
    screenHeight = height;
}

}  // namespace Scene
