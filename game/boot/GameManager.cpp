/*
 * Takes the game scene from its loading cover to a running board, then keeps the board's input
 * lock in step with modal screens. LoadAsyncStatic starts one coroutine, Load, which warms the
 * pools together, builds the board, opens the HUD, raises GameStart and ends in LoadFade. The
 * scene can be torn down during a wait, so Load compares _instance with its own manager after each
 * one. Services the load cannot do without come through Require, which throws; the event handlers
 * use Find and log or skip what is absent.
 */
#include "game/boot/GameManager.h"

#include <stdexcept>
#include <vector>

#include "features/UIVexaBtnGroup.h"
#include "framework/audio/IAudio.h"
#include "framework/data/IExtraData.h"
#include "framework/extra/Services.h"
#include "framework/ui/IUI.h"
#include "game/interfaces/ICommand.h"
#include "game/event/EventModelUI.h"
#include "game/event/GameStart.h"
#include "game/level/ILevel.h"
#include "game/line/ILine.h"
#include "game/node/INode.h"
#include "game/interfaces/IStage.h"
#include "game/ui/GameUI.h"
#include "game/ui/UITypes.h"
#include "game/view/AdapScreenHelper.h"
#include "game/view/IResolution.h"
#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "services/fx/FXOpen.h"

namespace Game::Boot {

using Norvik::Extra::Services;

namespace {

// Turns a missing service into an exception, so a load step stops with the service named in the
// message instead of going on with a null pointer.
template <class T>
std::shared_ptr<T> Require(const char* what) {
    std::shared_ptr<T> service = Services::Find<T>();
    if (!service) {
        throw std::runtime_error(std::string("GameManager: no ") + what + " service is bound");
    }
    return service;
}

}  // namespace

GameManager::~GameManager() {
    RemoveHandlers();
    if (_instance == this) {
        _instance = nullptr;
    }
}

void GameManager::Awake() {
    // Set before the event check, so a manager without an event service can still be loaded; it
    // then raises no GameStart.
    _instance = this;
    _event = Services::Find<Norvik::Extra::Event::IEvent>();
    if (!_event) {
        Core::Log::Error("GameManager: no event service; board locks and cash balls are not wired");
        return;
    }
    _event->Register<Game::Events::EventModelUI>(this, &GameManager::OnEventModelUIHandler);
    _event->Register<Norvik::SDK::FX::FXOpen>(this, &GameManager::OnFXOpenHandler);
}

void GameManager::OnDestroy() {
    RemoveHandlers();
    // A newer manager may already have replaced the pointer in its Awake, and clearing it then
    // would stop that manager's load at its next check.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void GameManager::RemoveHandlers() {
    if (_event) {
        // The handlers are bound to this object, so they must be gone before it is. _event is kept
        // after OnDestroy, and the destructor removes the same two pairs again.
        _event->Remove<Game::Events::EventModelUI>(this, &GameManager::OnEventModelUIHandler);
        _event->Remove<Norvik::SDK::FX::FXOpen>(this, &GameManager::OnFXOpenHandler);
    }
}

void GameManager::LoadAsyncStatic() {
    if (_instance == nullptr) {
        Core::Log::Error("GameManager: the scene \"Game\" has no game manager");
        return;
    }
    _instance->Tasks().Start(_instance->LoadAsync());
}

Async::Task<> GameManager::LoadAsync() {
    return Load(this);
}

Async::Task<> GameManager::Load(GameManager* self) {
    const int row = AdapScreenHelper::Row();
    auto node = Require<INode>("tile pool (INode)");
    auto line = Require<ILine>("link line (ILine)");
    auto resolution = Require<IResolution>("backdrop (IResolution)");
    std::vector<Async::Task<>> loads;
    // The first argument grows with the row count: 6 rows give 30 for both pools. The last two
    // arguments swap places between the two calls.
    loads.push_back(node->PreLoad(row * 5, 5, 5, row));
    loads.push_back(line->PreLoad(row * 5, 5, row, 5));
    loads.push_back(resolution->PreLoad());
    co_await Async::WhenAll(std::move(loads));
    // self may point to a destroyed object by now, so it is only compared here and used again
    // after a match.
    if (_instance != self) {
        co_return;  // the scene went away meanwhile
    }
    self->InitStage();

    auto ui = Require<Norvik::Extra::UI::IUI>("UI");
    co_await ui->OpenUIAsync(HudScreen, CreateScreen(HudScreen), Norvik::Extra::UI::Args{});
    if (_instance != self) {
        co_return;
    }
    // The HUD's reward bar belongs to the features: it is hosted on the HUD's bar object here, where
    // every subsystem is known.
    if (auto hud = ui->GetUI<GameUI>(HudScreen)) {
        AttachVexaBtnGroup(hud->m_UIVexaBtnGroup);
    }
    if (self->_event) {
        // Raised once the board and the HUD exist, because CommandController starts handling
        // commands from here on.
        self->_event->CallNamed(Game::Event::GameStart::EventName, App::kDefaultGroup, {});
    }
    self->LoadFade();
}

void GameManager::LoadFade() {
    Scene::GameObject* loading = Scene::GameObject::Find(LoadingObject);
    if (Scene::CanvasGroup* group =
            loading != nullptr ? loading->GetComponent<Scene::CanvasGroup>() : nullptr) {
        Tween::Fade(*group, 0, 1);
    }
    auto extra = Services::Find<Norvik::Extra::Data::IExtraData>();
    auto audio = Services::Find<Norvik::Extra::Audio::IAudio>();
    if (extra && audio && extra->CanMusic()) {
        audio->SimplePlayMusic(Music, 1, "mp3");
    }
}

void GameManager::OnEventModelUIHandler(const std::any& payload) {
    // The pointer form of any_cast gives nullptr for a payload of another type instead of
    // throwing. The HUD's own event is ignored, so it does not change the lock.
    const auto* model = std::any_cast<Game::Events::EventModelUI>(&payload);
    if (model == nullptr || model->UIName == HudScreen) {
        return;
    }
    // Counts of 1, 2, 1, 0 lock three times and unlock once, at the 0.
    LockStage(model->ModelUICount > 0);
}

void GameManager::OnFXOpenHandler(const std::any& payload) {
    const auto* open = std::any_cast<Norvik::SDK::FX::FXOpen>(&payload);
    if (open == nullptr || !open->Open()) {
        return;
    }
    auto command = Services::Find<Controller::Command::ICommand>();
    if (!command) {
        Core::Log::Error("GameManager: no command queue (ICommand) for the first cash-ball step");
        return;
    }
    // The queue keeps this until its next pass, so an SDK that opens before GameStart gets its
    // step handled once the game starts.
    command->AddVEXACommand(0, 0, 0, 0, 0);
}

void GameManager::OnResetHandler() {
    if (auto level = Services::Find<Controller::Level::ILevel>()) {
        level->ResetDate();
    }
    ResetStage();
}

void GameManager::InitStage() {
    // Require here, unlike the lookups in LockStage and ResetStage: a load without a board has to
    // fail.
    Require<Stage::IStage>("board (IStage)")->Init();
}

void GameManager::LockStage(bool locked) {
    auto stage = Services::Find<Stage::IStage>();
    if (!stage) {
        Core::Log::Error("GameManager: no board (IStage) to lock or unlock");
        return;
    }
    // Modal screens hold their own reason, so a screen closing mid-move does not free the move's lock.
    if (locked) {
        stage->Lock(Controller::LockReason::Modal);
    } else {
        stage->Unlock(Controller::LockReason::Modal);
    }
}

void GameManager::ResetStage() {
    if (auto stage = Services::Find<Stage::IStage>()) {
        stage->Reset();
    }
}

void GameManager::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext&) {
    Scene::Fields::RequireOnly(fields, {}, "GameManager");
}

void GameManager::RegisterType() {
    if (!Scene::ComponentRegistry::IsRegistered("GameManager")) {
        Scene::ComponentRegistry::Register<GameManager>("GameManager");
    }
}

}  // namespace Game::Boot
