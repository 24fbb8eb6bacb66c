#pragma once
// Reads the native component's configuration text, "AmbrelConfig.json" in the app's streaming assets.

#include <functional>
#include <optional>
#include <string>

namespace Scene {
class Component;
}

namespace AmbrelNS {

class AmbrelConfig {
public:
    static constexpr const char* fileName = "AmbrelConfig.json";

    // Receives the text, or nullopt when there is none (missing, unreadable or empty file, failed load).
    using Callback = std::function<void(std::optional<std::string> text)>;
    // The receiver of the latest GetConfig.
    static inline Callback configCallback;

    // Keeps callback as configCallback, then reads the file in a routine on the main loop that ends with
    // the host: a plain path is read at once (the callback runs before GetConfig returns); a path with
    // "://" (packed assets) is loaded as a URL ("http://", "https://" or "file://") and calls back on a
    // later frame. Logs "config load finish and callback" before calling back.
    static void GetConfig(Scene::Component& host, Callback callback);
};

}  // namespace AmbrelNS
