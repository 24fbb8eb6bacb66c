#pragma once
// GameManager: the component of the scene "Game" that fills the board, opens the HUD, raises
// "GameStart" and lifts the loading cover; while the game runs it locks board input under modal screens
// and queues the first cash-ball step when the redeem SDK opens.
//
// Its two handlers ("EventModelUI", "FXOpen", group "default") are registered from its creation to its
// destruction. An error in the load sequence ends it at that step and is logged.

#include <any>

#include "framework/event/IEvent.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"

namespace Game::Boot {

class GameManager final : public Scene::Component {
public:
    static constexpr const char* HudScreen = "GameUI";
    static constexpr const char* LoadingObject = "Loading";
    static constexpr const char* Music = "bgm";

    ~GameManager() override;

    // The one live instance, or nullptr.
    static GameManager* Instance() { return _instance; }
    // Runs LoadAsync on the instance, not awaited; logged when there is none.
    static void LoadAsyncStatic();

    void Awake() override;
    void OnDestroy() override;

    Async::Task<> LoadAsync();
    void LoadFade();
    void OnEventModelUIHandler(const std::any& payload);
    void OnFXOpenHandler(const std::any& payload);
    // Resets the level record, then the board.
    void OnResetHandler();

    // Fields: none.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    // Registers "GameManager" with the component registry (idempotent).
    static void RegisterType();

private:
    static Async::Task<> Load(GameManager* self);
    void InitStage();
    void LockStage(bool locked);
    void ResetStage();
    void RemoveHandlers();

    static inline GameManager* _instance = nullptr;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
};

}  // namespace Game::Boot
