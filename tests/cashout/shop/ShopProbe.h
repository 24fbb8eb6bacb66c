#pragma once
// Reads and clicks the rows of an open redeem shop from code that must not see the UI toolkit's names
// (the in-process server's crypto headers declare a global `UI` of their own).
#include <optional>
#include <string>
#include <vector>

namespace App {
class Container;
}

namespace ShopTest {

// One row: its item and state, and what the state's child shows.
struct RowView {
    std::string item;
    int state = -1;           // ERedeemState
    bool shown = false;       // the row's own object is active
    std::string cash;         // the shown state's value text
    std::string countDown;    // the widget's countdown, "" outside the two order stages
    std::string prog;         // the widget's "{n}/{need}"
    std::string tip;          // the widget's condition text, or the waiting text
    float barTop = -1;        // AdProg or ProgTop
    float barBottom = -1;     // ItemProg or ProgBot
    int activeChildren = 0;   // state children shown
};

// The rows of the shop open under uiName, in list order; none when it is not open.
std::optional<std::vector<RowView>> ReadShop(App::Container& services, const std::string& uiName);
// Clicks the child at childPath of the row of that item (for example "BtnRedeem"); false when nothing
// was hit.
bool ClickRow(App::Container& services, const std::string& uiName, const std::string& item,
              const std::string& childPath);
// Opens the shop family's base screen, which has no template of its own, in the PayPal shop's template;
// false when it did not open.
bool OpenBaseShop(App::Container& services);
// The rows of that base screen, as ReadShop.
std::optional<std::vector<RowView>> ReadBaseShop(App::Container& services);

// The title texts of the shop's two balance labels.
std::vector<std::string> Balances(const std::string& uiName);

}  // namespace ShopTest
