/*
 * Wraps a native component so that each call is reported and then forwarded unchanged, with the
 * inner component's result handed back. The three call forms share Tell, which builds the JSON
 * through ArgsJson.
 */
#include "app/RecordingNative.h"

namespace Host {

RecordingNative::RecordingNative(std::shared_ptr<Native::INativeComponent> inner, Observer observer)
    : inner_(std::move(inner)), observer_(std::move(observer)) {}

nlohmann::ordered_json RecordingNative::ArgsJson(std::string_view method, const Native::NativeArgs& args) {
    auto out = nlohmann::ordered_json::array();
    for (const auto& arg : args) {
        if (std::holds_alternative<Native::Activity>(arg)) {
            out.push_back("<activity>");
        } else if (const auto* n = std::get_if<int32_t>(&arg)) {
            out.push_back(*n);
        } else {
            // Anything that is neither an activity nor an int32_t is taken as a string; std::get
            // would throw on another alternative.
            const auto& text = std::get<std::string>(arg);
            if (method == "init") {
                out.push_back("<config>");
            } else if (method == "log") {
                // Parsing with exceptions off yields a discarded value for malformed text, which
                // is then kept as a plain string.
                auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
                out.push_back(parsed.is_discarded() ? nlohmann::ordered_json(text) : std::move(parsed));
            } else {
                out.push_back(text);
            }
        }
    }
    return out;
}

void RecordingNative::Tell(std::string_view method, const Native::NativeArgs& args) const {
    // Without an observer the JSON is not built at all.
    if (observer_) {
        observer_(method, ArgsJson(method, args));
    }
}

void RecordingNative::Call(std::string_view method, const Native::NativeArgs& args) {
    // Told before forwarding, so the call is on record even if the inner component throws.
    Tell(method, args);
    inner_->Call(method, args);
}

bool RecordingNative::CallBool(std::string_view method, const Native::NativeArgs& args) {
    Tell(method, args);
    return inner_->CallBool(method, args);
}

std::string RecordingNative::CallString(std::string_view method, const Native::NativeArgs& args) {
    Tell(method, args);
    return inner_->CallString(method, args);
}

}  // namespace Host
