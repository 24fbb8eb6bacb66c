/*
 * Turns page names into load paths: with root "UI/", the name "Shop" becomes "UI/Shop", while
 * "Act/Shop" is left alone.
 */
#include "framework/ui/PatternRouter.h"

namespace Norvik::Extra::UI {

PatternRouter::PatternRouter(std::string uiRootDirLoadPath) {
    if (uiRootDirLoadPath.empty()) {
        return;
    }
    if (uiRootDirLoadPath.back() == '/') {
        uiRootDirLoadPath.pop_back();
    }
    // Kept without the slash; a root of just "/" therefore ends up empty, and names pass through
    // unchanged.
    root_ = uiRootDirLoadPath;
    rootWithSlash_ = root_ + "/";
}

bool PatternRouter::TryGetUILoadPath(std::string_view uiName, std::string& uiLoadPath) const {
    if (uiName.find('/') == std::string_view::npos && !root_.empty()) {
        uiLoadPath = rootWithSlash_ + std::string(uiName);
    } else {
        uiLoadPath = std::string(uiName);
    }
    return true;
}

::UI::PageKit::Router PatternRouter::AsRouter() const {
    PatternRouter copy = *this;
    // The function owns its copy, so it may outlive the router it came from.
    return [copy](std::string_view name) -> std::optional<std::string> {
        std::string path;
        copy.TryGetUILoadPath(name, path);
        return path;
    };
}

}  // namespace Norvik::Extra::UI
