#pragma once
// IVexa: the redeem and daily-state controller: collect panels for offered pops, awaited cash events,
// the free first PayPal pop and the debug next-day hook. Main thread only.

#include <cstdint>
#include <string>

#include "game/controller/IController.h"
#include "game/interfaces/FXResult.h"
#include "platform/async/Task.h"

namespace cfg::Game {
class RedeemGiftConfig;
}

namespace Game {

class IVexa : public IController {
public:
    // Seconds online today.
    virtual int64_t OnlineTotalDuration() const = 0;
    virtual void ClearOnlineDuration() = 0;
    // Completes the pending SendEventSync of eventName (once); anything else is ignored.
    virtual void SetFxResult(const std::string& eventName, FXResult result) = 0;
    // Sends the cash event and completes when a collect panel reports its result. A later call replaces
    // the pending wait, which then never completes.
    virtual Async::Task<> SendEventSync(std::string currency, std::string eventName) = 0;
    // Returns at once; sends "FreePP" for "PayPal" through SendEventSync, then raises EPaypalTutorial.
    virtual void DoSendFreePP() = 0;
    // Credits num fragments of a random prize; the prize's row (owned by the tables), or nullptr when the
    // gift table is empty or not loaded.
    virtual const cfg::Game::RedeemGiftConfig* AddScatterFrag(int num) = 0;
    // Debug: the clock one day ahead, the day's gift ad counts cleared, NextDay on every ITest service.
    virtual void NextDay() = 0;
};

}  // namespace Game
