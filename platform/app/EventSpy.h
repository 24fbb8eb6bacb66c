#pragma once
// App::EventSpy: records every call on an event bus while it lives (for tests and checks).

#include <algorithm>
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/EventBus.h"

namespace App {

class EventSpy {
public:
    struct Call {
        std::string name;
        std::string group;
        std::any payload;
    };

    explicit EventSpy(EventBus& bus)
        : sub_(bus.AddObserver([this](std::string_view name, std::string_view group, const std::any& p) {
              calls_.push_back({std::string(name), std::string(group), p});
          })) {}
    EventSpy(const EventSpy&) = delete;
    EventSpy& operator=(const EventSpy&) = delete;

    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& c : calls_) {
            names.push_back(c.name);
        }
        return names;
    }
    int Count(std::string_view name) const {
        return static_cast<int>(
            std::count_if(calls_.begin(), calls_.end(), [name](const Call& c) { return c.name == name; }));
    }
    // The payload of the latest call of that name when it is a T, else nullptr.
    template <class T>
    const T* Last(std::string_view name) const {
        for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
            if (it->name == name) {
                return std::any_cast<T>(&it->payload);
            }
        }
        return nullptr;
    }
    void Clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    Core::Subscription sub_;
};

}  // namespace App
