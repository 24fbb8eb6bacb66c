#pragma once
// Reads and drives the HUD's reward bar from code that must not see the UI toolkit's names (the
// in-process server's crypto headers declare a global `UI` of their own).
#include <vector>

namespace App {
class Container;
}

namespace HudTest {

// Closes the HUD and opens it again with a new reward bar, as the game manager opens it; false when
// the new bar is not there.
bool ReopenHud(App::Container& services);
// Whether the bar's one-second interval of the button delays still runs (false without a bar).
bool DelaysTicking();
// The bar's lottery delay in seconds (-1 without a bar).
float LottoDuration();
// Has the bar pulse the object at path (false without a bar or object).
bool DoCurrencyTween(const char* path);

struct SliderView {
    float value;
    bool done;  // the done mark shows
};
// The task widget's sliders, in order.
std::vector<SliderView> TaskSliders();

}  // namespace HudTest
