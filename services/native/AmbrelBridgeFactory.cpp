/*
 * Holds the one AmbrelBridgeAndroid as a function static, built at the first call.
 */
#include "services/native/AmbrelBridgeFactory.h"

#include "services/native/AmbrelBridgeAndroid.h"

namespace AmbrelNS {

AmbrelBridge& AmbrelBridgeFactory::instance() {
    static AmbrelBridgeAndroid bridge;
    return bridge;
}

}  // namespace AmbrelNS
