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
    OpenParam(std::string uiName, bool useMask, bool closeByMask, Core::Color maskColor,
              BehaviourPtr behaviour, Args params) {
        pageName = std::move(uiName);
        this->useMask = useMask;
        this->closeByMask = closeByMask;
        this->maskColor = maskColor;
        this->behaviour = std::move(behaviour);
        Params = std::move(params);
    }
};

}  // namespace Norvik::Extra::UI
