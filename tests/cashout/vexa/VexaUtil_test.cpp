/*
 * Checks what Game::VexaUtil::OnFailHandler does when a submit fails: it takes down the loading
 * cover, shows the player a general tip and logs the details only in debug mode. The fixture gives
 * it a real event manager with a spy on the same bus, and binds the debug switch to a flag the
 * test can flip.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "cashout/vexa/VexaUtil.h"
#include "framework/event/EventManager.h"
#include "framework/extra/Services.h"
#include "game/event/EventTipMessage.h"
#include "game/event/EventToUIActiveLoading.h"
#include "platform/app/Container.h"
#include "platform/app/EventSpy.h"
#include "platform/core/Log.h"
#include "services/vexa/VexaBase.h"

namespace {

class VexaUtilTest : public ::testing::Test {
protected:
    VexaUtilTest() {
        services_.Instance<Norvik::Extra::Event::IEvent>(
            std::make_shared<Norvik::Extra::Event::EventManager>(bus_));
        Norvik::Extra::Services::Use(&services_);
        VexaNS::VexaBase::BindDebugSwitch(&debug_);
    }
    ~VexaUtilTest() override {
        // The switch is bound by address, so it is unbound before debug_ goes away with the
        // fixture.
        VexaNS::VexaBase::BindDebugSwitch(nullptr);
        Norvik::Extra::Services::Use(nullptr);
    }

    bool debug_ = true;
    std::shared_ptr<App::EventBus> bus_ = std::make_shared<App::EventBus>();
    App::Container services_;
    App::EventSpy spy_{*bus_};
    Core::LogCapture log_;
};

TEST_F(VexaUtilTest, ASubmitFailureDropsTheLoadingCoverLogsAndTips) {
    Game::VexaUtil::OnFailHandler(-1, "review is not pass right now.");
    // The order counts: the cover is dropped before the tip is sent.
    ASSERT_EQ(spy_.Names(), (std::vector<std::string>{"EventToUIActiveLoading", "EventTipMessage"}));
    const auto& calls = spy_.Calls();
    EXPECT_EQ(calls[0].group, "default");
    EXPECT_FALSE(std::any_cast<Game::Events::EventToUIActiveLoading>(calls[0].payload).Active());
    EXPECT_EQ(std::any_cast<Game::Events::EventTipMessage>(calls[1].payload).Message,
              "Server not responding");
    EXPECT_TRUE(log_.Contains(Core::LogLevel::Info, "vexa:submit fail -1 review is not pass right now."));

    // The code and message stay out of the log while the debug switch is off; the player still sees the tip.
    debug_ = false;
    log_.Clear();
    Game::VexaUtil::OnFailHandler(500, "boom");
    EXPECT_FALSE(log_.Contains(Core::LogLevel::Info, "boom"));
    // The spy was not cleared along with the log, so this is one tip from each call.
    EXPECT_EQ(spy_.Count("EventTipMessage"), 2);
}

}  // namespace
