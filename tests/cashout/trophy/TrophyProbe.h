#pragma once
// Reads and clicks the open trophy screen's slots from code that must not see the UI toolkit's names.
#include <optional>
#include <string>

namespace App {
class Container;
}

namespace TrophyTest {

struct SlotView {
    std::string amount;
    bool clickable = false;
    bool rewarded = false;
};

std::optional<SlotView> ReadSlot(App::Container& services, int index);
// Clicks the slot's button with the pointer; false when nothing was hit.
bool ClickSlot(App::Container& services, int index);

}  // namespace TrophyTest
