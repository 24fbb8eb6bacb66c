#pragma once
// Reads the open prize list's rows and clicks their claim buttons from code that must not see the UI
// toolkit's names.
#include <optional>
#include <string>
#include <vector>

namespace App {
class Container;
}

namespace ScatterTest {

struct GiftRowView {
    std::string name;
    std::string progress;
    std::string icon;  // the picture's sprite name, empty without one
};

// The rows built so far; none when the list is not open.
std::optional<std::vector<GiftRowView>> ReadGiftList(App::Container& services);
// Clicks row index's claim button with the pointer; false when nothing was hit.
bool ClickClaim(App::Container& services, int index);

}  // namespace ScatterTest
