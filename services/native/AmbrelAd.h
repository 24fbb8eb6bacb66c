#pragma once

#include "services/native/AdapterInterface.h"

namespace AmbrelNS {

// The process's ad adapter, made on first use over the bridge factory's bridge.
class AmbrelAd {
public:
    static AdapterInterface& instance();
};

}  // namespace AmbrelNS
