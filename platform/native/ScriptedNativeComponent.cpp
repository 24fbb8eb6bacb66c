/*
 * Keeps a log of the calls it receives and answers queries from two tables that a test fills
 * beforehand. Callback messages go out only when the test calls Post; no call triggers one by
 * itself.
 */
#include "platform/native/ScriptedNativeComponent.h"

#include "platform/scene/Messages.h"

namespace Native {

void ScriptedNativeComponent::Call(std::string_view method, const NativeArgs& args) {
    calls_.push_back({std::string(method), args});
}

bool ScriptedNativeComponent::CallBool(std::string_view method, const NativeArgs& args) {
    // Logged before the lookup, so a query without a scripted answer is found in Calls() as well.
    calls_.push_back({std::string(method), args});
    auto it = bools_.find(method);
    return it != bools_.end() && it->second;
}

std::string ScriptedNativeComponent::CallString(std::string_view method, const NativeArgs& args) {
    calls_.push_back({std::string(method), args});
    auto it = strings_.find(method);
    return it == strings_.end() ? std::string() : it->second;
}

void ScriptedNativeComponent::Post(std::string callback, std::string json) {
    Scene::Messages::Send(kCallbackObject, std::move(callback), std::move(json));
}

// Returns copies, which stay valid after ClearCalls().
std::vector<ScriptedNativeComponent::Record> ScriptedNativeComponent::CallsOf(std::string_view method) const {
    std::vector<Record> out;
    for (const Record& r : calls_) {
        if (r.method == method) {
            out.push_back(r);
        }
    }
    return out;
}

}  // namespace Native
