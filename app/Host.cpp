// The run of the host. Sections: settings | session (set-up, observers, frames) | script steps |
// automatic play | view and summary | RunGame.
#include "app/Host.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/BoardView.h"
#include "app/EventLog.h"
#include "app/GameStartup.h"
#include "app/PayloadJson.h"
#include "app/RecordingNative.h"
#include "app/Redactor.h"
#include "framework/extra/Services.h"
#include "framework/extra/Settings.h"
#include "framework/time/ExtraTime.h"
#include "game/level/ILevel.h"
#include "game/node/INode.h"
#include "game/stage/IStage.h"
#include "game/stage/IStageMatrix.h"
#include "platform/app/Container.h"
#include "platform/app/EventBus.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Files.h"
#include "platform/io/Http.h"
#include "platform/loop/MainLoop.h"
#include "platform/native/DesktopNativeComponent.h"
#include "platform/rx/AppEvents.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/scene/VariableArray.h"
#include "platform/ui/PageKit.h"
#include "platform/ui/PointerDispatcher.h"
#include "services/fx/FXMoney.h"
#include "services/fx/FXPanel.h"
#include "services/native/AmbrelBridgeAndroid.h"
#include "services/native/NativeClasses.h"
#include "services/vexa/VexaApi.h"
#include "services/vexa/VexaSdk.h"
#include "services/vexa/VexaSettings.h"

namespace Host {

namespace {

using Core::Vector2Int;
using Norvik::Extra::Services;

// Game time the boot may take to reach "GameStart" when --max-ms does not say otherwise.
constexpr int64_t kBootLimitMs = 60'000;
// A player's pause before a move, and how long the board must stay free before it counts as settled.
constexpr int64_t kThinkMs = 400;
constexpr int64_t kSettleMs = 300;
// How long a screen that locks the board stays before autoplay presses a button on it.
constexpr int64_t kReadMs = 800;
// The HUD's tutorial mask, which keeps the board locked until it is tapped.
constexpr const char* kTutorialMaskPath = "UIRoot/GameUI/UIVexaBtnGroup/GuideMask";
// Game time one automatic move may take (animations, a cash pop and its simulated ad) before autoplay
// gives up on the run.
constexpr int64_t kMoveLimitMs = 120'000;

// ------------------------------------------------------------------------------------------ settings

// What the host reads from its configuration file beyond the framework's and the SDK's settings.
struct HostSettings {
    std::string nativeClassName;
    std::string applicationIdentifier = "com.example.tilechain";
};

std::optional<std::string> ReadHostSettings(const std::filesystem::path& file, HostSettings& out) {
    auto read = Io::Files::Read(file);
    if (!read.ok()) {
        return "cannot read the settings " + file.string();
    }
    auto json = nlohmann::json::parse(*read, nullptr, false);
    if (!json.is_object()) {
        return "the settings " + file.string() + " are not a JSON object";
    }
    for (auto [key, target] : {std::pair{"nativeClassName", &out.nativeClassName},
                               std::pair{"applicationIdentifier", &out.applicationIdentifier}}) {
        if (json.contains(key)) {
            if (!json[key].is_string()) {
                return std::string("the settings ") + file.string() + ": \"" + key + "\" must be a text";
            }
            *target = json[key].get<std::string>();
        }
    }
    return std::nullopt;
}

// ------------------------------------------------------------------------------------------- session

class Session {
public:
    Session(const HostOptions& options, const std::vector<ScriptStep>& script, std::ostream& out)
        : options_(options), script_(script), out_(out) {}
    ~Session();

    RunReport Run();

private:
    RunReport Fail(int code, std::string message) { return {code, std::move(message)}; }
    // Boots the game and plays what was asked.
    RunReport Play();
    std::optional<std::string> Prepare();
    void Install();
    void OnServices(App::Container& services);
    void Observe(Io::HttpClient* client);
    void Attach();
    void ScanScreens();
    void OnBus(std::string_view name, std::string_view group, const std::any& payload);

    int64_t GameMs() const { return loop_->Now(Loop::TimeKind::Game) / 1000; }
    bool LimitReached() const { return options_.maxMs && GameMs() >= *options_.maxMs; }
    // One frame; false once the run must stop (quit, --max-ms).
    bool Frame();
    // Frames for ms of game time; false when the run must stop first.
    bool RunFor(int64_t ms);
    // Frames until done() or limitMs of game time; the value of done().
    bool RunUntil(const std::function<bool()>& done, int64_t limitMs);

    // Script steps: an error text when the step cannot run.
    std::optional<std::string> Step(const ScriptStep& step);
    std::optional<Core::Vector2> CellPoint(Cell cell, std::string& error);
    std::optional<std::string> Drag(const std::vector<Cell>& cells);
    std::optional<std::string> Click(const std::string& path);

    // Automatic play.
    RunReport Autoplay();
    void Tap(Scene::GameObject& target);
    bool BoardFree();
    void PressOnScreen();

    BoardSnapshot Snapshot();
    void PrintView(int move);
    void PrintSummary(int moves);

    const HostOptions& options_;
    const std::vector<ScriptStep>& script_;
    std::ostream& out_;

    Norvik::Extra::Settings settings_;
    VexaNS::VexaSettings vexa_;
    HostSettings host_;
    Redactor redactor_;
    PayloadJson payloads_;

    std::unique_ptr<Core::LogCapture> capture_;  // first made, last gone: no raw line reaches stderr
    std::unique_ptr<Loop::MainLoop> loop_;
    std::unique_ptr<Scene::SceneManager> scenes_;
    std::unique_ptr<Core::Random> nativeRandom_;
    std::unique_ptr<GameStartup> game_;
    std::ofstream eventsFile_;
    std::unique_ptr<EventLog> log_;
    Core::Subscription logSink_;
    Core::Subscription audioObserver_;
    Core::Subscription busObserver_;
    std::vector<Core::Subscription> httpObservers_;
    std::vector<const Io::HttpClient*> observedClients_;
    std::map<int, std::string> openScreens_;  // page id -> name

    int64_t startMs_ = 0;  // device clock at start, UTC milliseconds
    std::chrono::steady_clock::time_point nextFrame_;
    bool started_ = false;
    bool quit_ = false;
    int pops_ = 0;
    int moves_ = 0;
    std::vector<std::string> moveNotes_;  // what a player saw happen during the current move
    std::map<int, int64_t> screenSeen_;   // page or mask id -> game ms it was first seen locking the board
};

Session::~Session() {
    // The scene goes first, while the log still listens: what the game does on its way out is recorded.
    scenes_.reset();
    game_.reset();
    httpObservers_.clear();
    busObserver_.Reset();
    logSink_.Reset();
    audioObserver_.Reset();
    AmbrelNS::NativeClasses::Bind(AmbrelNS::AmbrelBridgeAndroid::className(), nullptr);
    Norvik::Extra::Utils::ExtraTime::SetDeviceClock(nullptr);
    Norvik::Extra::Services::Use(nullptr);
}

std::optional<std::string> Session::Prepare() {
    auto loaded = Norvik::Extra::Settings::Load(options_.config);
    if (!loaded.ok()) {
        return loaded.status().message();
    }
    settings_ = *loaded;
    auto vexa = VexaNS::VexaSettings::Load(options_.config.string());
    if (!vexa.ok()) {
        return vexa.status().message();
    }
    vexa_ = *vexa;
    // One server for both: the framework's settings already carry the environment's override.
    if (!settings_.serverBaseUrl.empty()) {
        vexa_.serverBaseUrl = settings_.serverBaseUrl;
    }
    if (auto why = ReadHostSettings(options_.config, host_)) {
        return why;
    }
    if (!options_.server.empty()) {
        std::string base = options_.server;
        while (!base.empty() && base.back() == '/') {
            base.pop_back();
        }
        settings_.serverBaseUrl = base;
        vexa_.serverBaseUrl = base;
    }
    redactor_.AddSecret(vexa_.transportKey);
    redactor_.AddSecret(settings_.encodePassword);

    std::error_code ec;
    std::filesystem::create_directories(options_.data, ec);
    if (ec) {
        return "cannot create the data folder " + options_.data.string() + ": " + ec.message();
    }
    if (!options_.events.empty()) {
        eventsFile_.open(options_.events, std::ios::binary | std::ios::trunc);
        if (!eventsFile_) {
            return "cannot write the event log " + options_.events.string();
        }
    }
    if (options_.startTime) {
        startMs_ = *options_.startTime * 1000;
    } else {
        startMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    }
    return std::nullopt;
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
    scenes_ = std::make_unique<Scene::SceneManager>(*loop_);
    Scene::Screen::SetSize(options_.screenSize.width, options_.screenSize.height);
    Core::Randoms::Seed(options_.seed);

    // The device clock runs from --start-time on the loop's own clock, so a virtual run sees the same
    // dates every time.
    auto deviceMs = [this] { return startMs_ + loop_->Now(Loop::TimeKind::Real) / 1000; };
    Norvik::Extra::Utils::ExtraTime::SetDeviceClock(deviceMs);
    VexaNS::VexaSdk::Configure(
        {vexa_, host_.applicationIdentifier, {nullptr, [deviceMs] { return deviceMs() / 1000; }}});

    if (!host_.nativeClassName.empty()) {
        AmbrelNS::AmbrelBridgeAndroid::SetClassName(host_.nativeClassName);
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
                return LogStamp{GameMs(), loop_->FrameCount()};
            },
            redactor_);
    }

    // The host prints the log itself, scrubbed; the capture keeps the raw default sink quiet.
    capture_ = std::make_unique<Core::LogCapture>();
    logSink_ = Core::Log::AddSink([this](Core::LogLevel level, std::string_view text) {
        const bool problem = level != Core::LogLevel::Info;
        if (problem && log_) {
            log_->Log(Core::ToString(level), text);
        }
        if (problem || !options_.view) {
            std::cerr << "[" << Core::ToString(level) << "] " << redactor_.Scrub(text) << "\n";
        }
    });
    audioObserver_ = Scene::AudioPlayLog::AddObserver([this](const Scene::AudioPlayRecord& r) {
        if (log_) {
            log_->Audio(Scene::ToString(r.event), r.clip, r.object, r.volume, r.loop);
        }
    });
}

void Session::OnBus(std::string_view name, std::string_view group, const std::any& payload) {
    if (name == "GameStart") {
        started_ = true;
    } else if (name == "FXPanel") {
        ++pops_;
    }
    if (options_.view && payload.type() == typeid(Norvik::SDK::FX::FXPanel)) {
        const auto& panel = std::any_cast<const Norvik::SDK::FX::FXPanel&>(payload);
        const auto& result = panel.Data().FXResult();
        char text[160];
        std::snprintf(text, sizeof text, "cash pop %s: %s %.2f (%s)", panel.Data().Name().c_str(),
                      result.currency.c_str(), double{result.value}, panel.Direct() ? "free" : "after an ad");
        moveNotes_.push_back(text);
    }
    if (options_.view && name == "FXMoney" && payload.type() == typeid(Norvik::SDK::FX::FXMoney)) {
        const auto& money = std::any_cast<const Norvik::SDK::FX::FXMoney&>(payload);
        if (money.Money() != 0) {
            char text[96];
            std::snprintf(text, sizeof text, "%s %+.2f", money.Currency().c_str(), double{money.Money()});
            moveNotes_.push_back(text);
        }
    }
    if (log_) {
        log_->Bus(name, group, payloads_.ToJson(payload));
    }
}

// The bus is observed from the moment the application's container exists; HTTP clients from the frame
// their owner is first seen.
void Session::OnServices(App::Container& services) {
    auto bus = services.Resolve<App::EventBus>();
    busObserver_ = bus->AddObserver([this](std::string_view name, std::string_view group,
                                           const std::any& payload) { OnBus(name, group, payload); });
}

void Session::Observe(Io::HttpClient* client) {
    if (client == nullptr ||
        std::find(observedClients_.begin(), observedClients_.end(), client) != observedClients_.end()) {
        return;
    }
    observedClients_.push_back(client);
    httpObservers_.push_back(
        client->AddObserver([this](std::string_view method, std::string_view url, int status) {
            if (log_) {
                log_->Http(method, url, status);
            }
        }));
}

void Session::Attach() {
    if (auto* sdk = VexaNS::VexaSdk::GetInstance()) {
        Observe(&sdk->Http());
    }
}

void Session::ScanScreens() {
    auto kit = Services::Find<UI::PageKit>();
    if (!kit) {
        return;
    }
    std::map<int, std::string> now;
    for (const auto& page : kit->openPages()) {
        if (page->isLoaded()) {
            // Pages open under their template path or file name; the log names the screen.
            now.emplace(page->id(), std::filesystem::path(page->pageName()).stem().string());
        }
    }
    for (const auto& [id, name] : openScreens_) {
        if (!now.count(id)) {
            if (log_) {
                log_->Screen(name, false);
            }
            screenSeen_.erase(id);
        }
    }
    for (const auto& [id, name] : now) {
        if (!openScreens_.count(id)) {
            if (log_) {
                log_->Screen(name, true);
            }
            if (options_.view && started_) {
                moveNotes_.push_back("screen " + name);
            }
        }
    }
    openScreens_ = std::move(now);
}

bool Session::Frame() {
    if (options_.realtime) {
        const auto now = std::chrono::steady_clock::now();
        if (nextFrame_ > now) {
            std::this_thread::sleep_until(nextFrame_);
        }
        nextFrame_ =
            std::max(now, nextFrame_) + std::chrono::microseconds(1'000'000 / loop_->TargetFrameRate());
    }
    loop_->RunFrame();
    capture_->Clear();
    Attach();
    ScanScreens();
    return !quit_ && !LimitReached();
}

bool Session::RunFor(int64_t ms) {
    const int64_t until = GameMs() + ms;
    while (GameMs() < until) {
        if (!Frame()) {
            return false;
        }
    }
    return true;
}

bool Session::RunUntil(const std::function<bool()>& done, int64_t limitMs) {
    const int64_t until = GameMs() + limitMs;
    while (!done()) {
        if (GameMs() >= until || !Frame()) {
            return done();
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------- script steps

std::optional<Core::Vector2> Session::CellPoint(Cell cell, std::string& error) {
    auto stage = Services::Find<Game::Stage::IStage>();
    if (!stage) {
        error = "the board is not there";
        return std::nullopt;
    }
    if (cell.x >= stage->Column() || cell.y >= stage->Row()) {
        error = "cell " + std::to_string(cell.x) + "," + std::to_string(cell.y) + " is off the board (" +
                std::to_string(stage->Column()) + " columns, " + std::to_string(stage->Row()) + " rows)";
        return std::nullopt;
    }
    Scene::Camera* camera = Scene::Camera::main();
    if (camera == nullptr) {
        error = "there is no main camera to aim at the board";
        return std::nullopt;
    }
    // Cell (x, y) is drawn at (1.8 x + 0.9, 1.8 y + 0.9 - 1.5).
    const Core::Vector3 world{1.8f * static_cast<float>(cell.x) + 0.9f, 1.8f * static_cast<float>(cell.y) + 0.9f - 1.5f,
                              10.0f};
    const Core::Vector3 screen = camera->WorldToScreenPoint(world);
    return Core::Vector2{screen.x, screen.y};
}

std::optional<std::string> Session::Drag(const std::vector<Cell>& cells) {
    std::vector<Core::Vector2> points;
    for (const Cell& cell : cells) {
        std::string error;
        auto point = CellPoint(cell, error);
        if (!point) {
            return error;
        }
        points.push_back(*point);
    }
    Scene::Input::InjectPointerDown(points.front());
    Frame();
    for (size_t i = 1; i < points.size(); ++i) {
        Scene::Input::InjectPointerMove(points[i]);
        Frame();
    }
    Scene::Input::InjectPointerUp(points.back());
    Frame();
    return std::nullopt;
}

std::optional<std::string> Session::Click(const std::string& path) {
    Scene::GameObject* object = Scene::GameObject::Find(path);
    if (object == nullptr || !object->activeInHierarchy()) {
        return "no active object at \"" + path + "\"";
    }
    const Core::Vector2 point = UI::PointerDispatcher::ScreenCentre(*object);
    Scene::Input::InjectPointerDown(point);
    Frame();
    Scene::Input::InjectPointerUp(point);
    Frame();
    return std::nullopt;
}

std::optional<std::string> Session::Step(const ScriptStep& step) {
    switch (step.kind) {
        case StepKind::Wait:
            if (!RunFor(step.ms) && !quit_) {
                return std::string("stopped at --max-ms");
            }
            return std::nullopt;
        case StepKind::Drag:
            return Drag(step.cells);
        case StepKind::Press:
        case StepKind::Move: {
            std::string error;
            auto point = CellPoint(step.cells.front(), error);
            if (!point) {
                return error;
            }
            if (step.kind == StepKind::Press) {
                Scene::Input::InjectPointerDown(*point);
            } else {
                Scene::Input::InjectPointerMove(*point);
            }
            Frame();
            return std::nullopt;
        }
        case StepKind::Release:
            Scene::Input::InjectPointerUp(
                Core::Vector2{Scene::Input::mousePosition().x, Scene::Input::mousePosition().y});
            Frame();
            return std::nullopt;
        case StepKind::Click:
            return Click(step.path);
        case StepKind::Focus:
            Rx::AppEvents::RaiseFocus(step.on);
            Frame();
            return std::nullopt;
        case StepKind::Pause:
            Rx::AppEvents::RaisePause(step.on);
            Frame();
            return std::nullopt;
        case StepKind::Quit:
            quit_ = true;
            return std::nullopt;
    }
    return std::nullopt;
}

// ------------------------------------------------------------------------------------ automatic play

bool Session::BoardFree() {
    auto stage = Services::Find<Game::Stage::IStage>();
    return stage && !stage->IsLock();
}

void Session::Tap(Scene::GameObject& target) {
    const Core::Vector2 point = UI::PointerDispatcher::ScreenCentre(target);
    Scene::Input::InjectPointerDown(point);
    Frame();
    Scene::Input::InjectPointerUp(point);
    Frame();
}

// A screen that keeps the board locked gets the button a player would press, once it has been read.
void Session::PressOnScreen() {
    // The HUD's tutorial mask holds the board until it is tapped, as a player would.
    if (Scene::GameObject* mask = Scene::GameObject::Find(kTutorialMaskPath);
        mask != nullptr && mask->activeInHierarchy()) {
        auto [seen, fresh] = screenSeen_.emplace(mask->GetInstanceID(), GameMs());
        if (!fresh && GameMs() - seen->second >= kReadMs) {
            Tap(*mask);
            screenSeen_.erase(seen);
        }
        return;
    }
    auto kit = Services::Find<UI::PageKit>();
    if (!kit || kit->openPages().empty()) {
        return;
    }
    // The topmost screen first: the last opened.
    for (auto it = kit->openPages().rbegin(); it != kit->openPages().rend(); ++it) {
        const auto& page = *it;
        Scene::GameObject* root = page->gameObject();
        const std::string screen = std::filesystem::path(page->pageName()).stem().string();
        // The HUD and the overlay layer are open for the whole run and never hold the board.
        if (!page->isLoaded() || root == nullptr || !root->activeInHierarchy() || screen == "GameUI" ||
            screen == "UIHighLayer") {
            continue;
        }
        auto [seen, fresh] = screenSeen_.emplace(page->id(), GameMs());
        if (fresh || GameMs() - seen->second < kReadMs) {
            return;
        }
        // A screen names its buttons in its template's variables ("m_BtnCollect"); the objects carry
        // plain names. Both are offered, variables first.
        std::vector<std::string> names;
        std::map<std::string, Scene::GameObject*> byName;
        auto offer = [&](const std::string& name, Scene::GameObject* o) {
            if (o != nullptr && o->activeInHierarchy() && byName.emplace(name, o).second) {
                names.push_back(name);
            }
        };
        for (auto* variables : root->GetComponentsInChildren<Scene::VariableArray>()) {
            for (const auto& v : variables->variables()) {
                Scene::Object* held = v.HoldsObject() ? v.objectValue.Get() : nullptr;
                if (auto* o = dynamic_cast<Scene::GameObject*>(held)) {
                    offer(v.name, o);
                } else if (auto* c = dynamic_cast<Scene::Component*>(held)) {
                    offer(v.name, &c->gameObject());
                }
            }
        }
        std::function<void(Scene::Transform&)> walk = [&](Scene::Transform& t) {
            for (int i = 0; i < t.childCount(); ++i) {
                Scene::Transform* child = t.GetChild(i);
                offer(child->gameObject().name(), &child->gameObject());
                walk(*child);
            }
        };
        walk(root->transform());
        if (auto button = ChooseButton(screen, names)) {
            Tap(*byName[*button]);
            // Pressed: read the screen again before pressing once more (the ad may still be playing).
            screenSeen_[page->id()] = GameMs() + 5000;
        }
        return;
    }
}

RunReport Session::Autoplay() {
    auto stage = Services::Find<Game::Stage::IStage>();
    auto* matrix = dynamic_cast<Game::Stage::IStageMatrix*>(stage.get());
    if (matrix == nullptr) {
        return Fail(kExitFailed, "autoplay: the board offers no hint search");
    }
    // Settled: the board takes touches, every cell holds a tile and nothing on it has changed for a
    // while (the lock alone does not cover every step of a move's animations).
    int64_t freeSince = -1;
    std::vector<ViewCell> last;
    auto settled = [&] {
        if (!BoardFree()) {
            freeSince = -1;
            PressOnScreen();
            return false;
        }
        BoardSnapshot now = Snapshot();
        const bool full =
            std::all_of(now.cells.begin(), now.cells.end(), [](const ViewCell& c) { return c.grade > 0; });
        const bool same =
            now.cells.size() == last.size() && std::equal(now.cells.begin(), now.cells.end(), last.begin(),
                                                          [](const ViewCell& a, const ViewCell& b) {
                                                              return a.grade == b.grade && a.kind == b.kind;
                                                          });
        last = std::move(now.cells);
        if (!full || !same) {
            freeSince = -1;
            return false;
        }
        if (freeSince < 0) {
            freeSince = GameMs();
        }
        return GameMs() - freeSince >= kSettleMs;
    };
    for (int move = 1; move <= options_.autoplay; ++move) {
        freeSince = -1;
        if (!RunUntil(settled, kMoveLimitMs)) {
            if (quit_ || LimitReached()) {
                return Fail(kExitFailed, "stopped at --max-ms after " + std::to_string(move - 1) + " of " +
                                             std::to_string(options_.autoplay) + " moves");
            }
            return Fail(kExitFailed, "autoplay: the board stayed locked for " +
                                         std::to_string(kMoveLimitMs / 1000) + " s before move " +
                                         std::to_string(move));
        }
        if (!RunFor(kThinkMs)) {
            return Fail(kExitFailed, "stopped at --max-ms after " + std::to_string(move - 1) + " moves");
        }
        std::vector<Vector2Int> chain = matrix->GetHitCrood();
        if (chain.empty()) {
            chain = FindChain(stage->Column(), stage->Row(),
                              [matrix](std::span<const Vector2Int> c, Vector2Int end) {
                                  return matrix->CanConnect(c, end);
                              });
        }
        if (chain.empty()) {
            return Fail(kExitFailed, "autoplay: no chain on the board at move " + std::to_string(move));
        }
        std::vector<Cell> cells;
        for (const auto& c : chain) {
            cells.push_back({c.x, c.y});
        }
        if (auto error = Drag(cells)) {
            return Fail(kExitFailed, "autoplay: " + *error);
        }
        ++moves_;
        if (options_.view) {
            // The move's consequences (merge, fall, a pop and its panel) play out before the view.
            freeSince = -1;
            RunUntil(settled, kMoveLimitMs);
            PrintView(move);
        }
    }
    return {};
}

// ---------------------------------------------------------------------------------- view and summary

BoardSnapshot Session::Snapshot() {
    BoardSnapshot b;
    auto stage = Services::Find<Game::Stage::IStage>();
    auto node = Services::Find<Game::INode>();
    if (stage && node) {
        b.columns = stage->Column();
        b.rows = stage->Row();
        for (int y = 0; y < b.rows; ++y) {
            for (int x = 0; x < b.columns; ++x) {
                // What the player sees is the tile: a ball's kind lives only there.
                const Game::ITile* tile = node->GetNode(x, y);
                b.cells.push_back(tile != nullptr ? ViewCell{tile->P(), static_cast<int>(tile->NodeState())}
                                                  : ViewCell{});
            }
        }
    }
    if (auto level = Services::Find<Game::Controller::Level::ILevel>()) {
        b.score = level->Score();
    }
    b.payPal = VexaNS::VexaApi::GetCash("PayPal");
    b.amazon = VexaNS::VexaApi::GetCash("Amazon");
    return b;
}

void Session::PrintView(int move) {
    out_ << RenderBoard(Snapshot(), move);
    for (const auto& note : moveNotes_) {
        out_ << "  " << note << "\n";
    }
    moveNotes_.clear();
    out_ << "\n";
}

void Session::PrintSummary(int moves) {
    const BoardSnapshot b = Snapshot();
    char line[256];
    std::snprintf(
        line, sizeof line,
        "summary: %d moves, score %.0f, PayPal %.2f, Amazon %.2f, %d cash pops, %.1f s of game time "
        "in %lld frames\n",
        moves, b.score, double{b.payPal}, double{b.amazon}, pops_, static_cast<double>(GameMs()) / 1000.0,
        static_cast<long long>(loop_->FrameCount()));
    out_ << line;
}

RunReport Session::Run() {
    if (auto error = Prepare()) {
        return Fail(kExitUsage, *error);
    }
    Install();
    nextFrame_ = std::chrono::steady_clock::now();
    RunReport report = Play();
    // A player leaving: the app is told, as the engine would, so the game keeps what it has.
    Rx::AppEvents::RaiseQuit();
    loop_->RunFrame();
    if (options_.dump) {
        out_ << Scene::SceneDump::DumpAll();
    }
    if (started_ && (options_.view || options_.autoplay > 0)) {
        PrintSummary(moves_);
    }
    if (log_) {
        log_->Flush();
    }
    report.moves = moves_;
    report.gameMs = GameMs();
    report.frames = loop_->FrameCount();
    return report;
}

RunReport Session::Play() {
    const bool asked = !script_.empty() || options_.autoplay > 0;
    game_ = std::make_unique<GameStartup>(
        GameStartup::Settings{settings_, vexa_, [this](App::Container& c) { OnServices(c); }});
    if (auto error = game_->Start()) {
        return Fail(kExitFailed, "boot failed: " + *error);
    }
    Observe(game_->Http());
    if (!RunUntil([this] { return started_; }, kBootLimitMs)) {
        if (quit_ || (LimitReached() && !asked)) {
            return {};  // as long as asked
        }
        if (LimitReached()) {
            return Fail(kExitFailed, "stopped at --max-ms before \"GameStart\"");
        }
        return Fail(kExitFailed, "boot failed: no \"GameStart\" within " +
                                     std::to_string(kBootLimitMs / 1000) +
                                     " s of game time (see the errors above)");
    }
    if (options_.view) {
        moveNotes_.clear();
        PrintView(0);
    }
    for (const ScriptStep& step : script_) {
        if (quit_) {
            return {};
        }
        if (LimitReached()) {
            return Fail(kExitFailed, "stopped at --max-ms before line " + std::to_string(step.line));
        }
        if (auto error = Step(step)) {
            return Fail(kExitFailed, "line " + std::to_string(step.line) + ": " + *error);
        }
        if (step.kind == StepKind::Drag) {
            ++moves_;
        }
    }
    if (!quit_ && options_.autoplay > 0) {
        return Autoplay();
    }
    if (!asked && options_.maxMs) {
        while (Frame()) {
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
