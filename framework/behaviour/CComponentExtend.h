#pragma once
// CComponentExtend: attaches a behaviour to a host component outside the page kit (the behaviour binds
// itself when it wakes).
#include <memory>

#include "framework/behaviour/CBehaviour.h"
#include "framework/behaviour/CComponent.h"

namespace Casual {

class CComponentExtend {
public:
    static CComponent* AddBehaviour(CComponent* host, std::shared_ptr<CBehaviour> behaviour,
                                    bool inject_bindings) {
        if (host != nullptr && behaviour && inject_bindings) {
            host->AttachBehaviour(std::move(behaviour));
        }
        return host;
    }
};

}  // namespace Casual
