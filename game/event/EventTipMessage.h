#pragma once

#include <string>
#include <tuple>
#include <utility>

#include "game/reflect/Members.h"

namespace Game::Events {

// A short toast shown by the overlay layer. Made with a free text (shown unchanged) or by one of the
// factories below, whose fixed texts pass through the translate step.
class EventTipMessage {
public:
    static constexpr const char* EventName = "EventTipMessage";

    // "NO ADS".
    EventTipMessage();
    explicit EventTipMessage(std::string message) : Message(std::move(message)) {}

    std::string Message;

    // "NO ADS" on this tip.
    EventTipMessage& SetNoAd();
    // "Not Enough Money" on this tip.
    EventTipMessage& SetNotEnoughMoney();

    static EventTipMessage NetworkError();         // "Server time loading failed!"
    static EventTipMessage NotEnoughScore();       // "Not enough score to receive reward!"
    static EventTipMessage NoEnoughTick();         // "Not enough ticks to receive reward!"
    static EventTipMessage NoEnoughFrag();         // "Not enough  real rewards puzzle!" (two blanks)
    static EventTipMessage CongrationRedeemSuc();  // "The redeem is successful, please wait ..."
    static EventTipMessage NoCardHint();           // "No cards to move!"
    static EventTipMessage Test();                 // "testtest"
    static EventTipMessage GameOver();             // "GAME OVER"
    static EventTipMessage GameSuc();              // "CONGRATIONS!"
    static EventTipMessage PlayIdNull();           // "Please enter Player Id!"
    static EventTipMessage NotEnoughDiamond();     // "Not Enough Diamond"

    // The members by name, for event logs.
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"Message", &EventTipMessage::Message}};
    }
};

}  // namespace Game::Events
