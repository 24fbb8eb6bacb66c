#pragma once
// CollectBoot: the whole game booted against the in-process redeem-server with the development
// configuration, whose first PayPal item ("g0") is made worth 10 so that a balance of a few dollars
// stays below it, and whose whole-balance cash-out ("AllAmount") takes any balance from 1 at a level
// above 10. The helpers make moves, raise pops and read the screens of the cash-out road.

#include <gtest/gtest.h>
#include <nlohmann/json_fwd.hpp>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/boot/BootWorld.h"
#include "PanelProbe.h"
#include "platform/app/Application.h"
#include "platform/app/EventSpy.h"
#include "server/ServerHarness.h"
#include "services/fx/FXPanel.h"
#include "services/fx/IFX.h"

namespace CollectTest {

using Norvik::SDK::FX::FXPanel;

// The clips started since the audio log was last cleared, in order.
std::vector<std::string> PlayedClips();

class CollectBoot : public ServerTest::ServerHarness {
protected:
    static constexpr float kFirstPayPalItem = 10;

    void SetUp() override;
    void TearDown() override;

    // Further changes of a fixture to the server's configuration answer, made before the server starts.
    virtual void AdjustConfig(nlohmann::json& /*answer*/) {}

    // openSdk false: the attribution never arrives, so the redeem SDK stays closed.
    void BootGame(bool openSdk = true);

    template <class T>
    std::shared_ptr<T> Service() {
        return boot_->core()->Services().Resolve<T>();
    }
    std::shared_ptr<Norvik::SDK::FX::IFX> Fx() { return Service<Norvik::SDK::FX::IFX>(); }

    Core::Vector2 CellPoint(Core::Vector2Int cell);

    // Drags the first two neighbouring cells that may start a chain; false when the board has none.
    bool MakeMove();

    bool PanelOpen() { return CollectTest::PanelOpen(boot_->core()->Services()); }

    // Makes the first scoring move and waits for the panel of its free PayPal pop.
    std::optional<FXPanel> OpenFreePanel();

    // Raises a pop of the currency as the cash service would; the redeem controller opens its panel.
    void RaisePanel(const std::string& currency, float value, bool direct, const std::string& name = "LevelPP");
    // Opens a screen by its registered name and lets it start; false when it did not open.
    bool OpenScreen(const std::string& name, const std::vector<std::any>& args = {});
    bool ScreenOpen(const std::string& name) { return CollectTest::ScreenOpen(boot_->core()->Services(), name); }
    // The stored text of a record ("ShopEntity_1"); empty when there is none.
    std::string RecordText(const std::string& id);
    void SetBalance(const std::string& currency, float value) {
        Fx()->LocalAddCash(currency, value - Fx()->GetCurrentCash(currency), false);
    }
    // The placements of the rewarded ads asked so far, in order.
    std::vector<std::string> RewardAdsAsked();

    std::unique_ptr<::BootTest::BootWorld> world_;
    Game::Boot::Boot* boot_ = nullptr;
    std::unique_ptr<App::EventSpy> spy_;
};

}  // namespace CollectTest
