/*
 * Holds the adapter in a function-local static: the first caller builds it, later ones share it.
 */
#include "services/native/AmbrelAd.h"

#include "services/native/AmbrelBridgeFactory.h"
#include "services/native/BridgeAdapterInterface.h"

namespace AmbrelNS {

AdapterInterface& AmbrelAd::instance() {
    static BridgeAdapterInterface adapter(AmbrelBridgeFactory::instance());
    return adapter;
}

}  // namespace AmbrelNS
