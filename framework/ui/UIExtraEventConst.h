/*
 * Names of the messages UIManager sends just before showing or hiding a page.
 */
#pragma once

namespace Norvik::Extra::UI {

struct UIExtraEventConst {
    static constexpr const char* ShowUI = "OnShowUIMessage";
    static constexpr const char* HideUI = "OnHideUIMessage";
};

}  // namespace Norvik::Extra::UI
