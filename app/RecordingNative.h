#pragma once
// RecordingNative: the native component as the host binds it: every call goes to the inner component
// (the desktop simulation) and is told to an observer first, with its arguments as JSON. The
// configuration text of "init" is not repeated (it is a file of the app, not an event); the JSON text of
// "log" is passed on parsed, so the event log shows the analytics event by its members.

#include <functional>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/native/INativeComponent.h"

namespace Host {

class RecordingNative : public Native::INativeComponent {
public:
    using Observer = std::function<void(std::string_view method, nlohmann::ordered_json args)>;

    RecordingNative(std::shared_ptr<Native::INativeComponent> inner, Observer observer);

    void Call(std::string_view method, const Native::NativeArgs& args = {}) override;
    bool CallBool(std::string_view method, const Native::NativeArgs& args = {}) override;
    std::string CallString(std::string_view method, const Native::NativeArgs& args = {}) override;

    // The arguments of a call as the event log writes them.
    static nlohmann::ordered_json ArgsJson(std::string_view method, const Native::NativeArgs& args);

private:
    void Tell(std::string_view method, const Native::NativeArgs& args) const;

    std::shared_ptr<Native::INativeComponent> inner_;
    Observer observer_;
};

}  // namespace Host
