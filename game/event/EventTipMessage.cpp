/*
 * Builds tip events whose text is already translated. The static factories go through Tip and
 * return a fresh event by value, while the two setters rewrite the text of an existing one.
 * Translation happens once, when the text is set, so the event holds a finished string.
 */
#include "game/event/EventTipMessage.h"

#include "framework/util/GameEx.h"

namespace Game::Events {

namespace {

// Fixed texts pass through the translate step; free texts do not.
std::string ToLan(const char* text) {
    return GameEx::ToLan(text);
}

EventTipMessage Tip(const char* text) {
    return EventTipMessage(ToLan(text));
}

}  // namespace

// A default-built tip is not empty: it carries the same text as SetNoAd.
EventTipMessage::EventTipMessage() : Message(ToLan("NO ADS")) {}

// Replaces whatever text was there and returns the same object, so the call can be chained.
EventTipMessage& EventTipMessage::SetNoAd() {
    Message = ToLan("NO ADS");
    return *this;
}

EventTipMessage& EventTipMessage::SetNotEnoughMoney() {
    Message = ToLan("Not Enough Money");
    return *this;
}

EventTipMessage EventTipMessage::NetworkError() {
    return Tip("Server time loading failed!");
}
EventTipMessage EventTipMessage::NotEnoughScore() {
    return Tip("Not enough score to receive reward!");
}
EventTipMessage EventTipMessage::NoEnoughTick() {
    return Tip("Not enough ticks to receive reward!");
}
EventTipMessage EventTipMessage::NoEnoughFrag() {
    return Tip("Not enough  real rewards puzzle!");
}
EventTipMessage EventTipMessage::CongrationRedeemSuc() {
    return Tip("The redeem is successful, please wait patiently. We will contact you soon.");
}
EventTipMessage EventTipMessage::NoCardHint() {
    return Tip("No cards to move!");
}
EventTipMessage EventTipMessage::Test() {
    return Tip("testtest");
}
EventTipMessage EventTipMessage::GameOver() {
    return Tip("GAME OVER");
}
EventTipMessage EventTipMessage::GameSuc() {
    return Tip("CONGRATIONS!");
}
EventTipMessage EventTipMessage::PlayIdNull() {
    return Tip("Please enter Player Id!");
}
EventTipMessage EventTipMessage::NotEnoughDiamond() {
    return Tip("Not Enough Diamond");
}

}  // namespace Game::Events
