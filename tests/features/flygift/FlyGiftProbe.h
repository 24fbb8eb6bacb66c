#pragma once
// Reads the fly gift's button and screen from code that must not see the UI toolkit's names (the
// in-process server's crypto headers declare a global `UI` of their own).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace FlyGiftTest {

constexpr const char* kGift = "UIRoot/GameUI/UIVexaBtnGroup/FlyGift";
constexpr const char* kScreen = "UIRoot/UIVexaFlyGift";

struct GiftView {
    bool shown = false;
    Core::Vector2 position;  // anchored, from the panel's centre
    Core::Vector2 panel;     // the panel's size
    float width = 0;         // the button's width
    int state = 0;           // EFlyGiftState
};
std::optional<GiftView> ReadGift();

struct BoxView {
    std::string event;  // its ad placement
    std::string unitId;
    std::string amount;
    int state = 0;  // EBoxState
    bool openFace = false;
    bool adBadge = false;
    Core::Vector3 position;  // world
};
// The open screen's boxes in box order; empty when it is not open.
std::vector<BoxView> ReadBoxes();
// The final button: takes touches and shows its ready mark.
bool RewardReady();
std::string ProgText();

}  // namespace FlyGiftTest
