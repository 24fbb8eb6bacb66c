// The run of the host: the session that sets the platform up for the game, wires the parts of a run
// together and tears them down in order. The parts: RunSettings (what is read first), Observers (what is
// watched and logged), Frames (the pace), Pointer (touches), ScriptRunner and AutoPlayer (the two ways
// to play), RunView (the boards and the summary).
#include "app/Host.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/EventLog.h"
#include "app/Frames.h"
#include "app/GameStartup.h"
#include "app/Observers.h"
#include "app/PayloadJson.h"
#include "app/Pointer.h"
#include "app/RecordingNative.h"
#include "app/Redactor.h"
#include "app/RunSettings.h"
#include "app/RunView.h"
#include "app/ScriptRunner.h"
#include "framework/extra/Services.h"
#include "framework/time/ExtraTime.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Files.h"
#include "platform/loop/MainLoop.h"
#include "platform/native/DesktopNativeComponent.h"
#include "platform/rx/AppEvents.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Screen.h"
#include "services/native/AmbrelBridgeAndroid.h"
#include "services/native/NativeClasses.h"
#include "services/vexa/VexaSdk.h"

namespace Host {

namespace {

// Game time the boot may take to reach "GameStart" when --max-ms does not say otherwise.
constexpr int64_t kBootLimitMs = 60'000;

class Session {
public:
    Session(const HostOptions& options, const std::vector<ScriptStep>& script, std::ostream& out)
        : options_(options), script_(script), view_(out), out_(out) {}
    ~Session();

    RunReport Run();

private:
    RunReport Fail(int code, std::string message) { return {code, std::move(message)}; }
    [[nodiscard]] Core::Status Prepare();
    void Install();
    // Boots the game and plays what was asked.
    RunReport Play();

    const HostOptions& options_;
    const std::vector<ScriptStep>& script_;
    RunView view_;
    std::ostream& out_;

    RunSettings settings_;
    Redactor redactor_;
    PayloadJson payloads_;

    std::unique_ptr<Core::LogCapture> capture_;  // first made, last gone: no raw line reaches stderr
    std::unique_ptr<Loop::MainLoop> loop_;
    std::unique_ptr<Frames> frames_;  // before the log, whose lines it stamps
    // The lottery machine's bodies step here; it outlives the scene that holds them.
    std::unique_ptr<Physics::PhysicsScene> physics_;
    std::unique_ptr<Scene::SceneManager> scenes_;
    std::unique_ptr<Core::Random> nativeRandom_;
    std::unique_ptr<GameStartup> game_;
    std::ofstream eventsFile_;
    std::unique_ptr<EventLog> log_;
    std::unique_ptr<Observers> observers_;
    std::unique_ptr<Pointer> pointer_;
    std::unique_ptr<AutoPlayer> autoplayer_;

    int64_t startMs_ = 0;  // device clock at start, UTC milliseconds
    int moves_ = 0;
};

Session::~Session() {
    // The scene goes first, while the log still listens: what the game does on its way out is recorded.
    scenes_.reset();
    game_.reset();
    observers_.reset();
    AmbrelNS::NativeClasses::Bind(AmbrelNS::AmbrelBridgeAndroid::className(), nullptr);
    Norvik::Extra::Utils::ExtraTime::SetDeviceClock(nullptr);
    Norvik::Extra::Services::Use(nullptr);
}

Core::Status Session::Prepare() {
    auto loaded = LoadRunSettings(options_.config, options_.server);
    if (!loaded.ok()) {
        return loaded.status();
    }
    settings_ = *std::move(loaded);
    redactor_.AddSecret(settings_.vexa.transportKey);
    redactor_.AddSecret(settings_.framework.encodePassword);

    std::error_code ec;
    std::filesystem::create_directories(options_.data, ec);
    if (ec) {
        return Core::IoError("cannot create the data folder " + options_.data.string() + ": " + ec.message());
    }
    if (!options_.events.empty()) {
        eventsFile_.open(options_.events, std::ios::binary | std::ios::trunc);
        if (!eventsFile_) {
            return Core::IoError("cannot write the event log " + options_.events.string());
        }
    }
    if (options_.startTime) {
        startMs_ = *options_.startTime * 1000;
    } else {
        startMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    }
    return {};
}

void Session::Install() {
    // Paths and assets first: the services read them when they are made.
    Io::AppPaths::SetPersistentDataPath(options_.data);
    Io::AppPaths::SetDataPath(options_.data);
    if (!options_.assets.empty()) {
        App::VirtualFileSystem::SetDefaultAssetRoot(options_.assets);
        Io::AppPaths::SetStreamingAssetsPath(options_.assets / "StreamingAssets");
    }

    loop_ = std::make_unique<Loop::MainLoop>(options_.realtime ? Loop::ClockMode::Real
                                                               : Loop::ClockMode::Virtual);
    // Made first so every log line can be stamped; its per-frame work needs the observers below.
    frames_ = std::make_unique<Frames>(*loop_, options_.realtime, options_.maxMs, [this] {
        capture_->Clear();
        observers_->AfterFrame();
    });
    scenes_ = std::make_unique<Scene::SceneManager>(*loop_);
    physics_ = std::make_unique<Physics::PhysicsScene>(*loop_);
    Scene::Screen::SetSize(options_.screenSize.width, options_.screenSize.height);
    Core::Randoms::Seed(options_.seed);

    // The device clock runs from --start-time on the loop's own clock, so a virtual run sees the same
    // dates every time.
    auto deviceMs = [this] { return startMs_ + loop_->Now(Loop::TimeKind::Real) / 1000; };
    Norvik::Extra::Utils::ExtraTime::SetDeviceClock(deviceMs);
    VexaNS::VexaSdk::Configure({settings_.vexa,
                                settings_.host.applicationIdentifier,
                                {nullptr, [deviceMs] { return deviceMs() / 1000; }}});

    if (!settings_.host.nativeClassName.empty()) {
        AmbrelNS::AmbrelBridgeAndroid::SetClassName(settings_.host.nativeClassName);
    }
    nativeRandom_ = std::make_unique<Core::Random>(options_.seed ^ 0x9e3779b97f4a7c15ULL);
    auto desktop = std::make_shared<Native::DesktopNativeComponent>(*loop_, *nativeRandom_, options_.data);
    AmbrelNS::NativeClasses::Bind(AmbrelNS::AmbrelBridgeAndroid::className(),
                                  std::make_shared<RecordingNative>(
                                      desktop, [this](std::string_view method, nlohmann::ordered_json args) {
                                          if (log_) {
                                              log_->Native(method, std::move(args));
                                          }
                                      }));

    AddGamePayloads(payloads_);
    if (eventsFile_.is_open()) {
        log_ = std::make_unique<EventLog>(
            eventsFile_,
            [this] {
                return LogStamp{frames_->GameMs(), frames_->Count()};
            },
            redactor_);
    }

    // The capture keeps the raw default sink quiet; the observers print the log scrubbed.
    capture_ = std::make_unique<Core::LogCapture>();
    Observers::Hooks hooks;
    if (options_.view) {
        hooks.note = [this](std::string text) { view_.Note(std::move(text)); };
    }
    hooks.screenClosed = [this](int pageId) {
        if (autoplayer_) {
            autoplayer_->ScreenClosed(pageId);
        }
    };
    observers_ =
        std::make_unique<Observers>(log_.get(), redactor_, payloads_, !options_.view, std::move(hooks));
    pointer_ = std::make_unique<Pointer>(*frames_);
    std::function<void(int)> shown;
    if (options_.view) {
        shown = [this](int move) { view_.PrintBoard(move); };
    }
    autoplayer_ = std::make_unique<AutoPlayer>(*frames_, *pointer_, std::move(shown));
}

RunReport Session::Run() {
    if (auto prepared = Prepare(); !prepared.ok()) {
        return Fail(kExitUsage, prepared.message());
    }
    Install();
    RunReport report = Play();
    // A player leaving: the app is told, as the engine would, so the game keeps what it has.
    Rx::AppEvents::RaiseQuit();
    loop_->RunFrame();
    if (options_.dump) {
        out_ << Scene::SceneDump::DumpAll();
    }
    if (observers_->Started() && (options_.view || options_.autoplay > 0)) {
        view_.PrintSummary(moves_, observers_->Pops(), frames_->GameMs(), frames_->Count());
    }
    if (log_) {
        log_->Flush();
    }
    report.moves = moves_;
    report.gameMs = frames_->GameMs();
    report.frames = frames_->Count();
    return report;
}

RunReport Session::Play() {
    const bool asked = !script_.empty() || options_.autoplay > 0;
    game_ = std::make_unique<GameStartup>(GameStartup::Settings{
        settings_.framework, settings_.vexa, [this](App::Container& c) { observers_->OnServices(c); }});
    if (auto started = game_->Start(); !started.ok()) {
        return Fail(kExitFailed, "boot failed: " + started.message());
    }
    observers_->Observe(game_->Http());
    if (!frames_->RunUntil([this] { return observers_->Started(); }, kBootLimitMs)) {
        if (frames_->QuitAsked() || (frames_->LimitReached() && !asked)) {
            return {};  // as long as asked
        }
        if (frames_->LimitReached()) {
            return Fail(kExitFailed, "stopped at --max-ms before \"GameStart\"");
        }
        return Fail(kExitFailed, "boot failed: no \"GameStart\" within " +
                                     std::to_string(kBootLimitMs / 1000) +
                                     " s of game time (see the errors above)");
    }
    if (options_.view) {
        view_.ClearNotes();
        view_.PrintBoard(0);
    }
    const ScriptOutcome played = RunScript(script_, *frames_, *pointer_);
    moves_ += played.moves;
    if (!played.status.ok()) {
        return Fail(kExitFailed, played.status.message());
    }
    if (!frames_->QuitAsked() && options_.autoplay > 0) {
        const Core::Status autoplayed = autoplayer_->Play(options_.autoplay);
        moves_ += autoplayer_->Moves();
        if (!autoplayed.ok()) {
            return Fail(kExitFailed, autoplayed.message());
        }
        return {};
    }
    if (!asked && options_.maxMs) {
        while (frames_->Frame()) {
        }
    }
    return {};
}

}  // namespace

RunReport RunGame(const HostOptions& options, const std::vector<ScriptStep>& script, std::ostream& out) {
    Session session(options, script, out);
    return session.Run();
}

}  // namespace Host
