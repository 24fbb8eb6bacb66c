/*
 * Carries a fade request as plain values: a colour, a length in seconds and a direction flag, with
 * accessors for the code and a name list for logs. Setters store values unchecked, so a reader
 * must cope with a zero or negative duration.
 */
#pragma once

#include <cstdint>
#include <tuple>

#include "game/reflect/Members.h"
#include "platform/core/Math.h"

namespace Game::Events {

// Drives the overlay's fade mask.
class EventMaskSwitch {
public:
    static constexpr const char* EventName = "EventMaskSwitch";

    EventMaskSwitch() = default;
    // Leaves the colour black; call SetColor afterwards for another one.
    EventMaskSwitch(bool isFadeToZero, float duration) : duration_(duration), isFadeToZero_(isFadeToZero) {}

    const Core::Color& Color() const { return color_; }
    void SetColor(const Core::Color& value) { color_ = value; }
    float Duration() const { return duration_; }  // seconds
    void SetDuration(float value) { duration_ = value; }
    bool IsFadeToZero() const { return isFadeToZero_; }
    void SetIsFadeToZero(bool value) { isFadeToZero_ = value; }

    // The members by name, for event logs.
    static constexpr auto Members() {
        // Names the private fields without their trailing underscore, so logs show Color rather
        // than color_.
        return std::tuple{Reflect::Member{"Color", &EventMaskSwitch::color_},
                          Reflect::Member{"Duration", &EventMaskSwitch::duration_},
                          Reflect::Member{"IsFadeToZero", &EventMaskSwitch::isFadeToZero_}};
    }

private:
    Core::Color color_{Core::Color::black()};
    float duration_{0};
    bool isFadeToZero_{false};
};

}  // namespace Game::Events
