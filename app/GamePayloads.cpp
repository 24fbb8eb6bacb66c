// The payload types that travel on the game's bus, for the event log.
#include "app/PayloadJson.h"
#include "game/event/ECoins.h"
#include "game/event/EventLottoNumbers.h"
#include "game/event/EventMaskSwitch.h"
#include "game/event/EventModelUI.h"
#include "game/event/EventRedeemAdNumberRefresh.h"
#include "game/event/EventRedeemOneItem.h"
#include "game/event/EventTipMessage.h"
#include "game/event/EventToUIAccountFilled.h"
#include "game/event/EventToUIActiveLoading.h"
#include "game/event/EventToUIFlyGift.h"
#include "game/event/EventToUIOnlineReward.h"
#include "game/event/EventToUIRedPoint.h"
#include "game/event/EventToUIResReward.h"
#include "game/event/GameEnd.h"
#include "game/event/GameStart.h"
#include "game/event/EPaypalTutorial.h"
#include "game/event/ETask.h"
#include "services/ad/ADEvent.h"
#include "services/ad/FXADLoading.h"
#include "services/fx/FXMoney.h"
#include "services/fx/FXOpen.h"
#include "services/fx/FXPanel.h"

namespace Host {

namespace {

// The names are spelled out by hand, and doubleRule is logged as "double", so the text does not
// always match the enumerator.
const char* PickName(VexaNS::PickCondition pick) {
    // There is no default case, so a compiler that checks enum switches can point out an
    // enumerator added later. A value outside the list ends at the "?" below.
    switch (pick) {
        case VexaNS::PickCondition::ad:
            return "ad";
        case VexaNS::PickCondition::direct:
            return "direct";
        case VexaNS::PickCondition::doubleRule:
            return "double";
        case VexaNS::PickCondition::nopop:
            return "nopop";
    }
    return "?";
}

// Gives the status as text, so that a log line does not depend on the numeric order of the
// enumerators; an unlisted value becomes "?", as in PickName.
const char* StatusName(Norvik::SDK::AD::ADStatus status) {
    using Norvik::SDK::AD::ADStatus;
    switch (status) {
        case ADStatus::SHOW:
            return "SHOW";
        case ADStatus::OPEN:
            return "OPEN";
        case ADStatus::CLOSE:
            return "CLOSE";
        case ADStatus::CLICK:
            return "CLICK";
        case ADStatus::GIVEN:
            return "GIVEN";
        case ADStatus::FAIL:
            return "FAIL";
        case ADStatus::NOREADY:
            return "NOREADY";
    }
    return "?";
}

// The FXPanel writer below nests this object under FXResult. The value goes through
// PayloadJson::Float, as the money of FXMoney does, so both are written the same way.
Json Decision(const VexaNS::CanShowResult& r) {
    return Json{{"currency", r.currency},
                {"isFloat", r.isFloat},
                {"canShow", r.canShow},
                {"reason", r.reason},
                {"pickCondition", PickName(r.pickCondition)},
                {"coinRuleType", VexaNS::ToString(r.coinRuleType)},
                {"value", PayloadJson::Float(r.value)}};
}

}  // namespace

// Registers the payload types with p. Those in the first group are added by type alone; the ones
// after them come with a function that builds their JSON member by member. These functions capture
// nothing, so they hold no reference to anything local to this call.
void AddGamePayloads(PayloadJson& p) {
    using namespace Game::Events;
    p.Add<ECoins>();
    p.Add<Game::Event::EventLottoNumbers>();
    p.Add<EventMaskSwitch>();
    p.Add<EventModelUI>();
    p.Add<EventRedeemAdNumberRefresh>();
    p.Add<EventRedeemOneItem>();
    p.Add<EventTipMessage>();
    p.Add<EventToUIAccountFilled>();
    p.Add<EventToUIActiveLoading>();
    p.Add<EventToUIFlyGift>();
    p.Add<EventToUIOnlineReward>();
    p.Add<EventToUIRedPoint>();
    p.Add<EventToUIResReward>();
    p.Add<Game::Event::GameEnd>();
    p.Add<Game::Event::GameStart>();
    p.Add<Game::EPaypalTutorial>();
    p.Add<Game::ETask>();

    using namespace Norvik::SDK;
    // The second parameter is the registry itself; Value turns a member into JSON without this
    // function having to know what it holds. The member names written here are also the ones that
    // EventLog::Clean tests, so renaming one can change whether it is hidden.
    p.Add<FX::FXMoney>([](const FX::FXMoney& e, const PayloadJson& self) {
        return Json{{"Currency", e.Currency()},
                    {"Money", PayloadJson::Float(e.Money())},
                    {"Extra", self.Value(e.Extra())}};
    });
    p.Add<FX::FXOpen>([](const FX::FXOpen& e, const PayloadJson& self) {
        return Json{{"Open", e.Open()}, {"FailMsg", self.Value(e.FailMsg())}};
    });
    p.Add<FX::FXPanel>([](const FX::FXPanel& e, const PayloadJson& self) {
        const FX::FXData& d = e.Data();
        // The JSON library reads a braced list as an object only when each element is a pair that
        // starts with a string. A single bare value among these pairs would turn the object into
        // an array.
        return Json{{"Data",
                     {{"Name", d.Name()},
                      {"UnitId", d.UnitId()},
                      {"FXResult", Decision(d.FXResult())},
                      {"Message", self.Value(d.Message())}}},
                    {"Direct", e.Direct()},
                    {"DoubleRule", e.DoubleRule()}};
    });
    p.Add<AD::ADEvent>([](const AD::ADEvent& e, const PayloadJson& self) {
        // Stays null when the event carries no callback info, so the CallbackInfo member is
        // present in either case.
        Json info = nullptr;
        if (const auto& c = e.CallbackInfo()) {
            info =
                Json{{"network", c->network}, {"placementId", c->placementId}, {"adsourceId", c->adsourceId}};
        }
        // FailCode and FailMessage are written whatever the status is, not just for FAIL.
        return Json{{"Data",
                     {{"PlaceId", e.Data().PlaceId()},
                      {"ReceivePlaceId", e.Data().ReceivePlaceId()},
                      {"Message", self.Value(e.Data().Message())}}},
                    {"Status", StatusName(e.Status())},
                    {"CallbackInfo", info},
                    {"FailCode", e.FailCode()},
                    {"FailMessage", e.FailMessage()}};
    });
    // Show is a plain data member, not an accessor as in the payloads above, and needs no
    // conversion, so the registry parameter is left unnamed.
    p.Add<AD::FXADLoading>([](const AD::FXADLoading& e, const PayloadJson&) {
        return Json{{"Show", e.Show}};
    });
}

}  // namespace Host
