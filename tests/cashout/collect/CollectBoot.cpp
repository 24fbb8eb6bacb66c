/*
 * Boots the game against a local server with an edited configuration and drives it by injected
 * pointer input and events, for cash-out tests. SetUp edits the answer and restarts the server
 * before making the device world; a test then calls BootGame, which sets boot_ and spy_, and the
 * other helpers that touch the running game need both the core and its loop. Waits run the loop
 * until a condition holds or a time limit passes, so a timeout ends in a failed check and not in a
 * hang. RaisePanel leaves that check to its caller.
 */
#include "CollectBoot.h"

#include <fstream>
#include <iterator>
#include <variant>

#include "game/consts/GameConst.h"
#include "game/interfaces/IStage.h"
#include "game/interfaces/IStageMatrix.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Input.h"
#include "server/ConfigAnswer.h"
#include "services/vexa/CanShowResult.h"

#include <nlohmann/json.hpp>

namespace CollectTest {

// Records of other audio events are skipped, and a clip started twice appears twice.
std::vector<std::string> PlayedClips() {
    std::vector<std::string> clips;
    for (const Scene::AudioPlayRecord& r : Scene::AudioPlayLog::Records()) {
        if (r.event == Scene::AudioEvent::Play) {
            clips.push_back(r.clip);
        }
    }
    return clips;
}

void CollectBoot::SetUp() {
    ServerHarness::SetUp();
    // The development configuration: it covers every cash event of the game, "FreePP" among them.
    StopServer();
    // The configuration answer alone is replaced here; the other settings stay as the base SetUp
    // left them.
    local_->settings().configAnswer = ServerTest::LocalServer::Development(ServerTest::kKey).configAnswer;
    ASSERT_TRUE(local_->settings().configAnswer);
    // This is an edited copy: nothing reaches the server until the parsed result is stored back
    // below.
    nlohmann::json answer = local_->settings().configAnswer->Json();
    for (auto& currency : answer["data"]["mulit_currency"]) {
        for (auto& item : currency["item_configs"]) {
            if (currency["currency"] == "PayPal" && item["item_name"] == "g0") {
                // Must agree with kFirstPayPalItem, which tests compare balances with to know
                // which screen follows.
                item["value"] = "10";
            }
            // The server's least whole balance: a few dollars may be cashed out whole, from level 11 on.
            if (item["item_name"] == "AllAmount") {
                item["value"] = "1";
                // Assigning replaces the item's former conditions, so the level is the one
                // condition left, in each currency.
                item["item_conditions"] =
                    nlohmann::json::parse(R"([{"name":"cp_level","param":"10","op":"moreThan"}])");
            }
        }
    }
    // Runs after the shared edits, so a fixture can override them, and before parsing, so an
    // answer that no longer parses fails here in SetUp.
    AdjustConfig(answer);
    auto parsed = Redeem::ConfigAnswer::FromJson(std::move(answer));
    ASSERT_TRUE(parsed.ok()) << parsed.status().message();
    local_->settings().configAnswer = std::make_shared<const Redeem::ConfigAnswer>(std::move(parsed).value());
    StartServer([] { return ServerTest::kNowMs; }, Redeem::RandomReviewIds());
    // The address contains port_, so the world is made after the server has been restarted.
    world_ = std::make_unique<::BootTest::BootWorld>(
        dir_ / "device", "http://127.0.0.1:" + std::to_string(port_), ServerTest::kKey);
}

void CollectBoot::TearDown() {
    // The spy was built on the events of the boot that world_ created, so it goes before the
    // world.
    spy_.reset();
    world_.reset();
    // The shop lists were built from this server's configuration.
    Game::GameConst::ForgetShopLists();
    ServerHarness::TearDown();
}

void CollectBoot::BootGame(bool openSdk) {
    boot_ = &world_->CreateBoot();
    world_->loop.RunFrame();
    ASSERT_TRUE(boot_->core());
    // The spy has to be in place before "GameStart" is raised, or the wait below would run to its
    // limit. The exact count then fails on a timeout (0) as well as on a second start (2).
    spy_ = std::make_unique<App::EventSpy>(boot_->core()->Events());
    world_->loop.RunUntil([&] { return spy_->Count("GameStart") > 0; }, 60000);
    ASSERT_EQ(spy_->Count("GameStart"), 1);
    if (!openSdk) {
        return;
    }
    // Cash pops need the redeem SDK open; it opens once the attribution arrives.
    world_->native->Post("setAttributionInfo", R"({"network":"Organic"})");
    world_->loop.RunUntil([&] { return Fx()->FxReady(); }, 10000);
    ASSERT_TRUE(Fx()->FxReady());
}

// Cell (2, 3) gives the world point (4.5, 4.8): 1.8 * 2 + 0.9 and 1.8 * 3 + 0.9 - 1.5. The camera
// turns it into screen coordinates, and the depth is dropped because the pointer takes two.
Core::Vector2 CollectBoot::CellPoint(Core::Vector2Int cell) {
    // Cell (x, y) is drawn at (1.8 x + 0.9, 1.8 y + 0.9 - 1.5).
    const Core::Vector3 world{1.8f * static_cast<float>(cell.x) + 0.9f,
                              1.8f * static_cast<float>(cell.y) + 0.9f - 1.5f, 10.0f};
    const Core::Vector3 screen = Scene::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

bool CollectBoot::MakeMove() {
    auto stage = Service<Game::Stage::IStage>();
    // The same service object answers the connection questions through a second interface; stage
    // keeps it alive while matrix is used.
    auto* matrix = dynamic_cast<Game::Stage::IStageMatrix*>(stage.get());
    if (matrix == nullptr) {
        return false;
    }
    for (int y = 0; y < stage->Row(); ++y) {
        for (int x = 0; x < stage->Column(); ++x) {
            // Looking just at x + 1 and y + 1 still meets each neighbouring pair once, from its
            // cell with the lower coordinate.
            for (const Core::Vector2Int step : {Core::Vector2Int{1, 0}, Core::Vector2Int{0, 1}}) {
                const Core::Vector2Int a{x, y};
                const Core::Vector2Int b{x + step.x, y + step.y};
                const Core::Vector2Int chain[] = {a};
                // On the last column or row b falls outside the board (x + 1 equals Column()), so
                // validity is tested before CanConnect.
                if (!matrix->IsValidCrood(b) || !matrix->CanConnect(chain, b)) {
                    continue;
                }
                // Press, drag and release get a frame each, so the game handles them as separate
                // steps of one gesture.
                Scene::Input::InjectPointerDown(CellPoint(a));
                world_->loop.RunFrame();
                Scene::Input::InjectPointerMove(CellPoint(b));
                world_->loop.RunFrame();
                Scene::Input::InjectPointerUp(CellPoint(b));
                world_->loop.RunFrame();
                // True means that the drag was sent; whether it scored shows in what follows, such
                // as the panel OpenFreePanel waits for.
                return true;
            }
        }
    }
    return false;
}

std::optional<FXPanel> CollectBoot::OpenFreePanel() {
    if (!MakeMove()) {
        ADD_FAILURE() << "no two connectable neighbours on the board";
        return std::nullopt;
    }
    world_->loop.RunUntil([&] { return PanelOpen(); }, 10000);
    world_->loop.RunFrames(2);  // the panel starts
    // Both the event and the open screen are required; the failure text tells a pop that was never
    // raised from one whose panel stayed shut.
    const FXPanel* panel = spy_->Last<FXPanel>(FXPanel::EventName);
    if (panel == nullptr || !PanelOpen()) {
        ADD_FAILURE() << "the PayPal collect panel did not open (cash pop raised: " << (panel != nullptr)
                      << ")";
        return std::nullopt;
    }
    // Returned as a copy, so a test may clear the spy and go on using it.
    return *panel;
}

void CollectBoot::RaisePanel(const std::string& currency, float value, bool direct, const std::string& name) {
    auto result = VexaNS::CanShowResult::Success(currency, true, VexaNS::PickCondition::direct,
                                                 VexaNS::CoinRuleType::Fixed, value);
    // The unit id derives from the name, "LevelPP" giving "unit-LevelPP", so two pops of one name
    // share an id.
    boot_->core()->Events().Call(FXPanel(Norvik::SDK::FX::FXData(name, "unit-" + name, result), direct, false));
    const std::string screen = currency == "PayPal" ? "UIVexaCollectPP" : "UIVexaCollectAM";
    world_->loop.RunUntil([&] { return CollectTest::ScreenOpen(boot_->core()->Services(), screen); }, 5000);
    world_->loop.RunFrames(2);  // the panel starts
}

bool CollectBoot::OpenScreen(const std::string& name, const std::vector<std::any>& args) {
    auto& services = boot_->core()->Services();
    if (!CollectTest::OpenScreen(services, name, args)) {
        return false;
    }
    world_->loop.RunUntil([&] { return CollectTest::ScreenOpen(services, name); }, 5000);
    world_->loop.RunFrames(2);
    // Asked again after the start frames, so a screen that closes itself while starting counts as
    // not opened.
    return CollectTest::ScreenOpen(services, name);
}

std::string CollectBoot::RecordText(const std::string& id) {
    // A missing file leaves the stream failed, and the iterator pair is then empty, which gives
    // the empty string.
    std::ifstream in(dir_ / "device" / "persistent" / id, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> CollectBoot::RewardAdsAsked() {
    std::vector<std::string> places;
    for (const auto& call : world_->native->CallsOf("showReward")) {
        // Calls without a text as first argument are left out, so the list can be shorter than the
        // number of calls.
        if (!call.args.empty() && std::holds_alternative<std::string>(call.args[0])) {
            places.push_back(std::get<std::string>(call.args[0]));
        }
    }
    return places;
}

}  // namespace CollectTest
