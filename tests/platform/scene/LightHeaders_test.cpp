// The headers that every component and screen includes pass JSON values along without parsing the whole
// nlohmann header: only json_fwd.hpp. Included first, before anything that may bring the full header.
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/Template.h"

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "a scene interface header includes nlohmann/json.hpp; include it in the .cpp file"
#endif
