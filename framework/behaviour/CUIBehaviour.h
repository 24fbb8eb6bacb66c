#pragma once
// CUIBehaviour: the base of every screen. A screen class names itself (UIName) and may give the path
// of its template as a class constant:
//   static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/SettingUI.prefab";
// (empty or absent: the class name plus the template suffix, routed under the UI root).
// Close() closes the screen through IUI by the instance id of its object, the page's id.
#include <memory>
#include <string>

#include "framework/behaviour/CBehaviour.h"

namespace UI {
class PageEntity;
}

namespace Casual {

class CUIBehaviour : public CBehaviour {
public:
    // The page entity; nothing sets it, so Show and Hide do nothing.
    std::shared_ptr<UI::PageEntity> UIEntity;

    virtual std::string UIName() const = 0;
    void Show();
    void Hide();
    // Closes the page of this screen through IUI; nothing when it is not in IUI's table (or there is
    // no IUI, or the screen is not attached).
    void Close();
};

}  // namespace Casual
