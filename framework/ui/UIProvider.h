#pragma once
// UIProvider: registers IUI (UIManager, a singleton) with the alias IUIInternal as "Norvik.UIManager".
#include "framework/extra/ManagerProvider.h"
#include "framework/ui/UIManager.h"

namespace Norvik::Extra::UI {

class UIProvider : public ManagerProvider<IUI, IUIInternal, UIManager> {
public:
    UIProvider() : ManagerProvider("Norvik.UIManager") {}
};

}  // namespace Norvik::Extra::UI
