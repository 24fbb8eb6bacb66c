#pragma once
// Reads and clicks the open PayPal collect panel from code that must not see the UI toolkit's names
// (the in-process server's crypto headers declare a global `UI` of their own).
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace App {
class Container;
}

namespace CollectTest {

struct PanelView {
    bool freeShown = false;  // the claim group
    bool adShown = false;    // the rewarded-ad group
    std::string amount;
};

bool PanelOpen(App::Container& services);
// The open panel's state; none when it is not open.
std::optional<PanelView> ReadPanel(App::Container& services);
// Clicks the object at that path below the panel's root; false when nothing was hit.
bool ClickPanel(const std::string& pathBelowRoot);

// The HUD bar: whether its PayPal tutorial mask is up, the PayPal button's balance text ("" when the
// button is hidden), and a tap on the mask (false when nothing was hit).
bool GuideShown();
std::string PayPalTitle();
bool TapGuide();

// Opens the screen registered under uiName with those arguments, as the HUD and the host open them.
bool OpenScreen(App::Container& services, const std::string& uiName, const std::vector<std::any>& args);

// Any screen by its scene path below "UIRoot/" (for example "UIVexaCollectAM/Panel/TxtTip").
bool ScreenOpen(App::Container& services, const std::string& uiName);
// The Text at that path: its text, or none without the object or its Text.
std::optional<std::string> TextAt(const std::string& path);
bool TextEnabled(const std::string& path);
bool ActiveAt(const std::string& path);  // active in the hierarchy
Core::Vector3 LocalPositionAt(const std::string& path);
bool ParticlePlaying(const std::string& path);
bool ClickAt(const std::string& path);
// Focuses the input field at that path, replaces its text as typing would and ends editing.
bool TypeAt(const std::string& path, const std::string& text);

}  // namespace CollectTest
