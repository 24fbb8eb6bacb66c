#pragma once
// PatternRouter: the page kit's router. A page name without '/' goes under the UI root directory
// ("UI/" + name); a name with '/' (a layout path) or any name under an empty root stays as it is.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/PageKit.h"

namespace Norvik::Extra::UI {

class PatternRouter {
public:
    // uiRootDirLoadPath: the kit's UI root directory; one trailing '/' is dropped.
    explicit PatternRouter(std::string uiRootDirLoadPath = "");

    // Always true.
    bool TryGetUILoadPath(std::string_view uiName, std::string& uiLoadPath) const;
    // This router as the kit's router function.
    ::UI::PageKit::Router AsRouter() const;

    const std::string& m_UIRootDirLoadPath() const { return root_; }
    const std::string& m_UIRootDirLoadPathWithSlash() const { return rootWithSlash_; }

private:
    std::string root_;
    std::string rootWithSlash_;
};

}  // namespace Norvik::Extra::UI
