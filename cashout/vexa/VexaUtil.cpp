#include "cashout/vexa/VexaUtil.h"

#include <any>
#include <memory>

#include "framework/event/IEvent.h"
#include "framework/extra/Services.h"
#include "framework/util/GameEx.h"
#include "game/event/EventTipMessage.h"
#include "game/event/EventToUIActiveLoading.h"
#include "services/fx/IFX.h"
#include "services/vexa/VexaApi.h"
#include "services/vexa/VexaBase.h"

namespace Game {

namespace {

void CallNamed(const char* name, std::any payload) {
    if (auto event = Norvik::Extra::Services::Find<Norvik::Extra::Event::IEvent>()) {
        event->CallNamed(name, App::kDefaultGroup, payload);
    }
}

}  // namespace

void VexaUtil::OnFailHandler(int64_t code, const std::string& errormsg) {
    CallNamed(Events::EventToUIActiveLoading::EventName, Events::EventToUIActiveLoading(false));
    VexaNS::VexaBase::Log("submit fail " + std::to_string(code) + " " + errormsg);
    ShowTipMsg(GameEx::ToLan("Server not responding"));
}

void VexaUtil::ShowTipMsg(const std::string& msg) {
    CallNamed(Events::EventTipMessage::EventName, Events::EventTipMessage(msg));
}

std::optional<VexaNS::VexaItem> VexaUtil::GetVexaItemByIndex(const std::string& currency,
                                                             const std::string& itemId) {
    if (const std::vector<VexaNS::VexaItem>* items = VexaNS::VexaApi::GetAllItems(currency)) {
        for (const VexaNS::VexaItem& item : *items) {
            if (item.name == itemId) {
                return item;
            }
        }
    }
    return std::nullopt;
}

std::optional<VexaNS::CanShowResult> VexaUtil::GetEventResult(const std::string& currency,
                                                              const std::string& eventName) {
    auto fx = Norvik::Extra::Services::Find<Norvik::SDK::FX::IFX>();
    std::string unitId;
    std::optional<VexaNS::CanShowResult> result;
    if (fx) {
        fx->ShowCollectWithEvent(currency, eventName, unitId, result);
    }
    return result;
}

void VexaUtil::LocalAddCash(const std::string& currency, float value) {
    VexaNS::VexaApi::CollectCash(VexaNS::CanShowResult::Success(currency, true, VexaNS::PickCondition::nopop,
                                                                VexaNS::CoinRuleType::Fixed, value));
}

}  // namespace Game
