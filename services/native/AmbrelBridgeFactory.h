#pragma once

#include <memory>

#include "services/native/AmbrelBridge.h"

namespace AmbrelNS {

// Makes the platform bridge once per process, on first use: the Android bridge over the native class.
class AmbrelBridgeFactory {
public:
    static AmbrelBridge& instance();
};

}  // namespace AmbrelNS
