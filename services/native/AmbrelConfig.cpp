/*
 * Loads the configuration text and hands it to the receiver kept in AmbrelConfig::configCallback.
 * GetConfig stores the receiver and starts LoadRoutine on the host's tasks; the routine reads a
 * plain path directly or awaits LoadPacked for a URL. Failures on either path come out as nullopt,
 * so the receiver has one case to handle.
 */
#include "services/native/AmbrelConfig.h"

#include <string_view>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Http.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/Component.h"

namespace AmbrelNS {

namespace {

constexpr int kLoadTimeoutMs = 10000;
constexpr std::string_view kFileScheme = "file://";

std::optional<std::string> ReadPlain(const std::string& path) {
    Core::Result<std::string> read = Io::Files::Read(path);
    if (read.ok()) {
        return *std::move(read);
    }
    // The kind of failure changes the log text and not the result: both branches end in nullopt.
    if (read.status().kind() == Core::StatusKind::NotFound) {
        Core::Log::Warning(std::string("Ambrel: no ") + AmbrelConfig::fileName + " at " + path);
    } else {
        Core::Log::Warning("Ambrel: cannot read " + std::string(AmbrelConfig::fileName) + ": " +
                           read.status().message());
    }
    return std::nullopt;
}

// What a web request of the packed assets yields: the body of a successful load, else nothing.
Async::Task<std::optional<std::string>> LoadPacked(std::string url) {
    if (url.starts_with(kFileScheme)) {
        co_return ReadPlain(url.substr(kFileScheme.size()));
    }
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        Core::Log::Warning("Ambrel: cannot load " + std::string(AmbrelConfig::fileName) + " from " + url);
        co_return std::nullopt;
    }
    Loop::MainLoop* loop = Loop::MainLoop::Current();
    if (loop == nullptr) {
        co_return std::nullopt;
    }
    // The client is a local of the coroutine, so it lives across the await until the response is
    // in.
    Io::HttpClient http(*loop);
    Io::HttpResponse response = co_await http.Get(url, kLoadTimeoutMs);
    // Any status but 200 counts as a failure, other 2xx codes included.
    if (response.status != 200) {
        Core::Log::Warning("Ambrel: loading " + std::string(AmbrelConfig::fileName) +
                           " failed: " + response.error);
        co_return std::nullopt;
    }
    co_return std::move(response.body);
}

Async::Task<> LoadRoutine(Async::CancellationToken hostAlive) {
    std::string path = (Io::AppPaths::streamingAssetsPath() / AmbrelConfig::fileName).string();
    std::optional<std::string> text;
    if (path.find("://") != std::string::npos) {
        text = co_await LoadPacked(path);
        // The host may have been destroyed during the await. The token comes from its
        // DestroyToken, so a request here ends the routine without calling a receiver that may
        // depend on the host.
        if (hostAlive.IsCancellationRequested()) {
            co_return;
        }
    } else {
        // A missing file is "no text" too: the receiver reports it instead of the start ending silently.
        text = ReadPlain(path);
    }
    if (text && text->empty()) {
        text.reset();
    }
    Core::Log::Info("config load finish and callback");
    // Works on a copy, so a receiver that calls GetConfig again may replace configCallback while
    // it runs. The field is read at the end of the load, so the latest receiver is the one called.
    if (AmbrelConfig::Callback callback = AmbrelConfig::configCallback) {
        callback(std::move(text));
    }
}

}  // namespace

void AmbrelConfig::GetConfig(Scene::Component& host, Callback callback) {
    // Must be stored before the start, since a plain path finishes, callback included, inside
    // Start.
    configCallback = std::move(callback);
    host.Tasks().Start(LoadRoutine(host.DestroyToken()));
}

}  // namespace AmbrelNS
