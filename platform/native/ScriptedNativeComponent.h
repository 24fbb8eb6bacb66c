#pragma once
// Native component for tests: records every call, answers queries as told, and posts the callback
// messages a test asks for.

#include <map>
#include <string>
#include <vector>

#include "platform/native/INativeComponent.h"

namespace Native {

class ScriptedNativeComponent : public INativeComponent {
public:
    struct Record {
        std::string method;
        NativeArgs args;
    };

    void Call(std::string_view method, const NativeArgs& args = {}) override;
    bool CallBool(std::string_view method, const NativeArgs& args = {}) override;
    std::string CallString(std::string_view method, const NativeArgs& args = {}) override;

    /// What CallBool / CallString answer for a method from now on (unset: false / "").
    void SetBool(std::string method, bool answer) { bools_[std::move(method)] = answer; }
    void SetString(std::string method, std::string answer) {
        strings_[std::move(method)] = std::move(answer);
    }

    /// Sends a callback message to "NativeInternalObject"; delivered at the start of the next frame.
    void Post(std::string callback, std::string json);

    const std::vector<Record>& Calls() const { return calls_; }
    /// Calls of one method, in order.
    std::vector<Record> CallsOf(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }

private:
    std::vector<Record> calls_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, std::string, std::less<>> strings_;
};

}  // namespace Native
