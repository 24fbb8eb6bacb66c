/*
 * Fills the app and device description from the native bridge's data, taking the system name from
 * VexaBase rather than from the bridge.
 */
#include "services/vexa/InitInfo.h"

#include "services/native/StaticInfo.h"
#include "services/vexa/VexaBase.h"

namespace VexaNS {

InitInfo::InitInfo(const AmbrelNS::StaticInfo& staticInfo, std::string channel_)
    : gameId(staticInfo.gameName),
      system(VexaBase::GetSystem()),
      idfa(staticInfo.idfa),
      appVersion(staticInfo.appVersion),
      deviceId(staticInfo.deviceid),
      channel(std::move(channel_)),
      packageName(staticInfo.pn) {}

}  // namespace VexaNS
