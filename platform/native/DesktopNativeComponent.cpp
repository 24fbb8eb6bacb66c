/*
 * Simulates a native ad, attribution and analytics layer on the desktop, with configured delays
 * and fill rates in place of a real ad network. A call arrives by method name, is checked against
 * one table for its arguments and kind of result, and then acts on the state in Impl. Queries are
 * answered directly, while ad events and attribution go back later as named messages with a JSON
 * body. Delays are timers on the loop's unscaled clock, so nothing progresses unless the loop runs
 * frames. "init" reads the settings and starts the first loads; until then no ad can become ready.
 */
#include "platform/native/DesktopNativeComponent.h"

#include <array>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/scene/Messages.h"

namespace Native {

namespace {

// These keys are both preset to empty text and looked up in the configuration, so a key not listed
// here is ignored there. The array size must match the number of names: a missing one would leave
// a null pointer that the loops then use as a key.
constexpr std::array<const char*, 15> kStaticInfoFields = {
    "gameName", "pn",         "appVersion", "deviceid", "platform",   "idfa",          "uid",    "sessionId",
    "idfv",     "android_id", "band",       "model",    "deviceName", "systemVersion", "network"};

constexpr std::array<const char*, 5> kAttributionFields = {"attrid", "network", "campaign", "adgroup",
                                                           "creative"};

// Rewarded and interstitial go Idle -> Loading -> Ready -> Showing -> Loading and so on; they
// leave Idle at init and do not return to it. The banner is tracked by bannerState instead.
enum class AdState { Idle, Loading, Ready, Showing };

const char* StateText(AdState state) {
    switch (state) {
        case AdState::Idle:
            return "idle";
        case AdState::Loading:
            return "loading";
        case AdState::Ready:
            return "ready";
        case AdState::Showing:
            break;
    }
    return "showing";
}

// The member order matters: Impl fills these by position as unit, source, fill rate, load delay,
// play time.
struct AdFormat {
    std::string unitId;
    std::string adsourceId = "desktop";
    // Chance from 0 to 1 that one load attempt ends in Ready.
    float fillRate = 1.f;
    int loadDelayMs = 1000;
    int playTimeMs = 0;
    AdState state = AdState::Idle;
};

// A missing key quietly gives the fallback; a value of another type, null included, gives it with
// a warning.
std::string Text(const Io::Json::Value& object, const char* key, std::string fallback) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_string()) {
        Core::Log::Warning(std::string("Native: setting \"") + key + "\" is not a text; using its default");
        return fallback;
    }
    return it->get<std::string>();
}

// Both bounds are inclusive. A fillRate of 1.5 is not clamped to 1 but dropped, so the previous
// value stays.
double Number(const Io::Json::Value& object, const char* key, double fallback, double min, double max) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    // The type test comes first, so get<double>() is reached only for numbers.
    if (!it->is_number() || it->get<double>() < min || it->get<double>() > max) {
        Core::Log::Warning(std::string("Native: setting \"") + key + "\" is out of range; using its default");
        return fallback;
    }
    return it->get<double>();
}

// Overrides only the keys that are present, since each current value is its own fallback. The
// state is left alone.
void ReadFormat(const Io::Json::Value& config, const char* key, AdFormat& format) {
    auto it = config.find(key);
    if (it == config.end()) {
        return;
    }
    if (!it->is_object()) {
        Core::Log::Warning(std::string("Native: setting \"") + key +
                           "\" is not an object; using its defaults");
        return;
    }
    format.unitId = Text(*it, "unitId", format.unitId);
    format.adsourceId = Text(*it, "adsourceId", format.adsourceId);
    format.fillRate = static_cast<float>(Number(*it, "fillRate", format.fillRate, 0.0, 1.0));
    // The upper limit is 24 hours in milliseconds, which fits an int, so the cast cannot overflow.
    // Fractions are cut off: 1500.7 becomes 1500.
    format.loadDelayMs = static_cast<int>(Number(*it, "loadDelayMs", format.loadDelayMs, 0.0, 86400000.0));
    format.playTimeMs = static_cast<int>(Number(*it, "playTimeMs", format.playTimeMs, 0.0, 86400000.0));
}

}  // namespace

// The loop and the random source are held by reference and must outlive this object; the
// destructor still calls the loop.
struct DesktopNativeComponent::Impl {
    Loop::MainLoop& loop;
    Core::IRandom& random;
    std::filesystem::path dataFolder;

    bool initialized = false;
    bool paused = false;
    std::string network = "desktop";
    AdFormat rewarded{"desktop_rewarded", "desktop", 1.f, 1000, 5000};
    AdFormat interstitial{"desktop_interstitial", "desktop", 1.f, 1000, 3000};
    AdFormat banner{"desktop_banner", "desktop", 1.f, 0, 0};
    // One of "hidden", "top", "bottom" or "removed"; it goes into the loading status as it stands.
    std::string bannerState = "hidden";
    int attributionDelayMs = 2000;
    Io::Json::Value attribution = Io::Json::Value::object();
    Io::Json::Value staticInfo = Io::Json::Value::object();
    std::string analyticsFile = "analytics.jsonl";
    // Keyed by a number of our own, because a callback must know its key before AddTimerAt has
    // returned the timer id.
    std::map<uint64_t, Loop::TimerId> timers;  // pending, cancelled with this object
    uint64_t lastTimerKey = 0;

    Impl(Loop::MainLoop& l, Core::IRandom& r, std::filesystem::path folder)
        : loop(l), random(r), dataFolder(std::move(folder)) {
        // Every field gets a text up front, so the JSON handed out always has all keys and
        // Configure can read each current value as a string.
        for (const char* field : kAttributionFields) {
            attribution[field] = "";
        }
        attribution["network"] = "Organic";
        for (const char* field : kStaticInfoFields) {
            staticInfo[field] = "";
        }
        staticInfo["platform"] = "desktop";
    }

    // Pending callbacks capture this object, so each must be cancelled before its members go. The
    // loop also skips a timer cancelled by an earlier one of the same batch.
    ~Impl() {
        for (const auto& [key, id] : timers) {
            loop.CancelTimer(id);
        }
    }

    // Runs fn once, ms of unscaled time after the current frame's time, so a time scale of 0 does
    // not hold it up. The loop counts microseconds: at 2000000, a delay of 1000 ms is due at
    // 3000000. The product is taken in 64 bits because 24 hours in microseconds exceeds an int.
    // Even with a delay of 0, fn waits for a later frame.
    void After(int ms, std::function<void()> fn) {
        const uint64_t key = ++lastTimerKey;
        timers[key] = loop.AddTimerAt(loop.Now(Loop::TimeKind::Unscaled) + int64_t{ms} * 1000,
                                      Loop::TimeKind::Unscaled, [this, key, fn = std::move(fn)] {
                                          // The entry goes first, so the map holds only pending
                                          // timers while fn runs and perhaps adds new ones.
                                          timers.erase(key);
                                          fn();
                                      });
    }

    void Send(const char* callback, const Io::Json::Value& body) {
        Scene::Messages::Send(kCallbackObject, callback, body.dump());
    }

    Io::Json::Value AdInfo(const AdFormat& format) const {
        return {{"unitId", format.unitId},
                {"callbackInfo",
                 {{"network", network}, {"placementId", format.unitId}, {"adsourceId", format.adsourceId}}}};
    }

    // Text that does not parse to an object changes nothing; otherwise each setting falls back on
    // its own. It must run before the loads start, as they read their delays from here.
    void Configure(const std::string& text) {
        auto parsed = Io::Json::Parse(text);
        if (!parsed.ok() || !parsed->is_object()) {
            Core::Log::Error("Native: the configuration is not a JSON object (" +
                             (parsed.ok() ? std::string("wrong type") : parsed.status().message()) +
                             "); using the defaults");
            return;
        }
        const Io::Json::Value& config = *parsed;
        network = Text(config, "network", network);
        ReadFormat(config, "rewarded", rewarded);
        ReadFormat(config, "interstitial", interstitial);
        ReadFormat(config, "banner", banner);
        analyticsFile = Text(config, "analyticsFile", analyticsFile);
        // The name is appended to the data folder. An empty one would name the folder itself, and
        // "logs/a.jsonl" has a parent path, so both give way to the default.
        if (analyticsFile.empty() || std::filesystem::path(analyticsFile).has_parent_path()) {
            Core::Log::Warning("Native: analyticsFile must be a plain file name; using analytics.jsonl");
            analyticsFile = "analytics.jsonl";
        }
        if (auto it = config.find("attribution"); it != config.end() && it->is_object()) {
            attributionDelayMs =
                static_cast<int>(Number(*it, "delayMs", attributionDelayMs, 0.0, 86400000.0));
            for (const char* field : kAttributionFields) {
                attribution[field] = Text(*it, field, attribution[field].get<std::string>());
            }
        }
        if (auto it = config.find("staticInfo"); it != config.end() && it->is_object()) {
            for (const char* field : kStaticInfoFields) {
                staticInfo[field] = Text(*it, field, staticInfo[field].get<std::string>());
            }
        }
    }

    void Init(const std::string& text) {
        // A second run would start another chain of load timers for each format and send
        // attribution twice.
        if (initialized) {
            Core::Log::Warning("Native: init called again; ignored");
            return;
        }
        Configure(text);
        initialized = true;
        // With the default delays both loads fall due in the same frame. The loop runs such timers
        // in the order they were added, so rewarded takes its random draw before interstitial;
        // swapping these lines would swap the draws.
        StartLoad(rewarded);
        StartLoad(interstitial);
        After(attributionDelayMs, [this] { Send("setAttributionInfo", attribution); });
    }

    // Retries until an attempt fills, staying in Loading with a full load delay between attempts.
    // With a rate of 0.3, a draw of 0.5 fails and starts another wait. A rate of 0 retries for as
    // long as the loop runs, but at most once per frame, since a new timer never runs in the frame
    // that adds it. Capturing format by reference works because the formats are members of this
    // object, whose destructor cancels the timers.
    void StartLoad(AdFormat& format) {
        format.state = AdState::Loading;
        After(format.loadDelayMs, [this, &format] {
            // One draw per load attempt, whatever the rate, so the random stream does not depend on it.
            const float draw = random.Value();
            // The first test makes a full rate fill whatever the draw, even one of exactly 1.
            if (format.fillRate >= 1.f || draw < format.fillRate) {
                format.state = AdState::Ready;
            } else {
                StartLoad(format);
            }
        });
    }

    // A refusal is answered with a message: code "4" while an ad is showing, "3" when it is idle
    // or still loading.
    void ShowReward() {
        if (rewarded.state != AdState::Ready) {
            const bool showing = rewarded.state == AdState::Showing;
            Send("onRewardedVideoAdPlayFail", {{"unitId", rewarded.unitId},
                                               {"code", showing ? "4" : "3"},
                                               {"message", showing ? "ad is already showing" : "no fill"}});
            return;
        }
        // The state changes before the message goes out, so a handler that asks hasReward gets
        // false.
        rewarded.state = AdState::Showing;
        Send("onRewardedVideoAdPlayStart", AdInfo(rewarded));
        // The reward is sent before the close, and the state stays Showing until both are out. By
        // default an ad started at 0 s closes at 5 s and the next is ready at 6 s at the earliest.
        After(rewarded.playTimeMs, [this] {
            Send("onReward", AdInfo(rewarded));
            Send("onRewardedVideoAdPlayClosed", AdInfo(rewarded));
            StartLoad(rewarded);
        });
    }

    void ShowInterstitial() {
        // Unlike a refused rewarded ad, this only logs; the game gets no message.
        if (interstitial.state != AdState::Ready) {
            Core::Log::Warning("Native: showInterstitial with no interstitial loaded");
            return;
        }
        interstitial.state = AdState::Showing;
        Send("onInterstitialAdShow", AdInfo(interstitial));
        After(interstitial.playTimeMs, [this] {
            Send("onInterstitialAdClose", AdInfo(interstitial));
            StartLoad(interstitial);
        });
    }

    std::filesystem::path AnalyticsPath() const {
        return (dataFolder.empty() ? Io::AppPaths::dataPath() : dataFolder) / analyticsFile;
    }

    // Appends one event as one line of JSON. It does not depend on init; before that, the default
    // file name is used.
    void Log(const std::string& text) {
        auto parsed = Io::Json::Parse(text);
        // Each test guards the next. Asking contains() before [] matters, as [] on a missing key
        // would add that key to the object written below.
        const bool valid =
            parsed.ok() && parsed->is_object() && parsed->contains("eventName") &&
            (*parsed)["eventName"].is_string() &&
            (!parsed->contains("params") || (*parsed)["params"].is_object() || (*parsed)["params"].is_null());
        if (!valid) {
            Core::Log::Error("Native: log needs {\"eventName\": text, \"params\": object or null}; dropped");
            return;
        }
        const std::filesystem::path path = AnalyticsPath();
        if (Core::Status made = Io::Files::CreateDirectories(path.parent_path()); !made.ok()) {
            Core::Log::Error("Native: cannot create the analytics folder: " + made.message());
            return;
        }
        // Must be asked before the stream opens, because opening for append creates the file.
        const bool fresh = !std::filesystem::exists(path);
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << parsed->dump() << '\n';
        // Flushing here brings a failed write to light before the test below, which thus covers
        // opening, writing and flushing.
        out.flush();
        if (!out) {
            Core::Log::Error("Native: cannot append to " + path.string());
            return;
        }
        // Permissions are set only on creation, so later changes to them are kept. The error code
        // overload keeps a failure from throwing.
        if (fresh) {
            std::error_code ec;
            std::filesystem::permissions(
                path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
        }
    }

    Io::Json::Value LoadingStatus() const {
        return {{"rewarded", StateText(rewarded.state)},
                {"interstitial", StateText(interstitial.state)},
                {"banner", bannerState}};
    }
};

namespace {

enum class Form { None, Activity, Text, Int };
enum class Result { None, Bool, Text };

struct MethodInfo {
    std::string_view name;
    Form form;
    Result result;
};

// The complete set of callable names. A new entry also needs a branch in the matching call:
// without one, Call does nothing, CallBool answers for the interstitial and CallString returns the
// loading status.
constexpr MethodInfo kMethods[] = {
    {"setActivity", Form::Activity, Result::None},
    {"init", Form::Text, Result::None},
    {"onResume", Form::None, Result::None},
    {"onPause", Form::None, Result::None},
    {"log", Form::Text, Result::None},
    {"getStaticInfo", Form::None, Result::Text},
    {"hasInterstitial", Form::None, Result::Bool},
    {"showInterstitial", Form::Text, Result::None},
    {"hasReward", Form::None, Result::Bool},
    {"showReward", Form::Text, Result::None},
    {"showOrReShowBanner", Form::Int, Result::None},
    {"hideBanner", Form::None, Result::None},
    {"removeBanner", Form::None, Result::None},
    {"getLoadingStatusSummary", Form::None, Result::Text},
};

// The method's entry when it exists, answers `result` and got arguments of its form; logs otherwise.
const MethodInfo* Check(std::string_view method, const NativeArgs& args, Result result) {
    const MethodInfo* info = nullptr;
    for (const MethodInfo& m : kMethods) {
        if (m.name == method) {
            info = &m;
        }
    }
    if (info == nullptr) {
        Core::Log::Warning("Native: no native method \"" + std::string(method) + "\"");
        return nullptr;
    }
    if (info->result != result) {
        Core::Log::Error("Native: \"" + std::string(method) + "\" called for the wrong kind of result");
        return nullptr;
    }
    bool ok = false;
    switch (info->form) {
        case Form::None:
            ok = args.empty();
            break;
        case Form::Activity:
            ok = args.size() == 1 && std::holds_alternative<Activity>(args[0]);
            break;
        case Form::Text:
            ok = args.size() == 1 && std::holds_alternative<std::string>(args[0]);
            break;
        case Form::Int:
            ok = args.size() == 1 && std::holds_alternative<int32_t>(args[0]);
            break;
    }
    if (!ok) {
        Core::Log::Error("Native: wrong arguments for \"" + std::string(method) + "\"");
        return nullptr;
    }
    return info;
}

}  // namespace

DesktopNativeComponent::DesktopNativeComponent(Loop::MainLoop& loop, Core::IRandom& random,
                                               std::filesystem::path dataFolder)
    : impl_(std::make_unique<Impl>(loop, random, std::move(dataFolder))) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
DesktopNativeComponent::~DesktopNativeComponent() = default;

void DesktopNativeComponent::Call(std::string_view method, const NativeArgs& args) {
    if (Check(method, args, Result::None) == nullptr) {
        return;
    }
    // Check has confirmed the count and type of the arguments, so the std::get calls below cannot
    // throw.
    Impl& d = *impl_;
    if (method == "init") {
        d.Init(std::get<std::string>(args[0]));
    } else if (method == "onPause") {
        // Only a flag: running loads and ads go on.
        d.paused = true;
    } else if (method == "onResume") {
        d.paused = false;
    } else if (method == "log") {
        d.Log(std::get<std::string>(args[0]));
    } else if (method == "showReward") {
        d.ShowReward();
    } else if (method == "showInterstitial") {
        d.ShowInterstitial();
    } else if (method == "showOrReShowBanner") {
        const int32_t pos = std::get<int32_t>(args[0]);
        if (pos != 0 && pos != 1) {
            Core::Log::Error("Native: banner position must be 0 (top) or 1 (bottom)");
            return;
        }
        d.bannerState = pos == 0 ? "top" : "bottom";
        // Sent on every show, also when the banner is already visible or only changes place.
        d.Send("onAdImpress", d.AdInfo(d.banner));
    } else if (method == "hideBanner") {
        // Hiding does not undo a removal; only showing the banner again leaves "removed".
        if (d.bannerState != "removed") {
            d.bannerState = "hidden";
        }
    } else if (method == "removeBanner") {
        d.bannerState = "removed";
    }
    // "setActivity": nothing to keep headless.
}

bool DesktopNativeComponent::CallBool(std::string_view method, const NativeArgs& args) {
    if (Check(method, args, Result::Bool) == nullptr) {
        return false;
    }
    // The table gives a Bool result to just two methods, so anything but hasReward is
    // hasInterstitial here.
    const AdFormat& format = method == "hasReward" ? impl_->rewarded : impl_->interstitial;
    return format.state == AdState::Ready;
}

// A refused call gives an empty string, which no valid answer can be, since those are JSON
// objects.
std::string DesktopNativeComponent::CallString(std::string_view method, const NativeArgs& args) {
    if (Check(method, args, Result::Text) == nullptr) {
        return {};
    }
    if (method == "getStaticInfo") {
        return impl_->staticInfo.dump();
    }
    return impl_->LoadingStatus().dump();
}

// Also true after an init whose configuration was rejected, as the defaults then apply.
bool DesktopNativeComponent::IsInitialized() const {
    return impl_->initialized;
}
bool DesktopNativeComponent::IsPaused() const {
    return impl_->paused;
}
std::filesystem::path DesktopNativeComponent::AnalyticsPath() const {
    return impl_->AnalyticsPath();
}

}  // namespace Native
