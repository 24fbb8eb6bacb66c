#pragma once
// OpenParam: a page waiting in the queue or on the page stack, with its open arguments and, once shown,
// the instance id of its page component.
#include <string>

#include "framework/ui/IUI.h"
#include "platform/ui/PageKit.h"

namespace Norvik::Extra::UI {

struct OpenParam : ::UI::OpenParams {
    Args Params;
    int InstanceId = 0;

    OpenParam() = default;
    OpenParam(std::string uiName, bool withMask, bool closeOnMask, Core::Color color, BehaviourPtr owner,
              Args params) {
        pageName = std::move(uiName);
        useMask = withMask;
        closeByMask = closeOnMask;
        maskColor = color;
        behaviour = std::move(owner);
        Params = std::move(params);
    }
};

}  // namespace Norvik::Extra::UI
