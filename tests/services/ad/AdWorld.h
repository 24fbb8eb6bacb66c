#pragma once
// The ad service started as the boot starts it, over the scripted native class, with a spy on the bus.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/event/EventManager.h"
#include "framework/extra/Services.h"
#include "native/BridgeWorld.h"
#include "platform/app/Container.h"
#include "platform/app/EventBus.h"
#include "platform/app/EventSpy.h"
#include "services/ad/ADEvent.h"
#include "services/ad/ADProvider.h"
#include "services/ad/FXADLoading.h"

namespace AdTest {

using Norvik::SDK::AD::ADEvent;
using Norvik::SDK::AD::ADStatus;
using Norvik::SDK::AD::FXADLoading;

class AdWorld {
public:
    // config: the streaming assets' AmbrelConfig.json (nullopt: none); makeNative: the native class to
    // bind instead of the scripted one.
    explicit AdWorld(
        std::optional<std::string> config = std::string("{}"),
        std::function<std::shared_ptr<Native::INativeComponent>(Loop::MainLoop&)> makeNative = {})
        : world(std::move(config)) {
        if (makeNative) {
            AmbrelNS::NativeClasses::Bind(AmbrelNS::AmbrelBridgeAndroid::className(), makeNative(world.loop));
        }
        services.Instance<App::EventBus>(bus);
        events.Register(services);
        ads.Register(services);
        auto started = Async::Start(ads.Start());
        startResult = started.Result();
        ad = services.Resolve<Norvik::SDK::AD::IAD>();
        world.loop.RunFrame();  // the bridge's start: configuration read and handed over
        world.native->ClearCalls();
        spy.Clear();
    }
    ~AdWorld() { Norvik::Extra::Services::Use(nullptr); }

    // The ad events raised so far.
    std::vector<ADEvent> AdEvents() const {
        std::vector<ADEvent> out;
        for (const auto& call : spy.Calls()) {
            if (const auto* e = std::any_cast<ADEvent>(&call.payload)) {
                out.push_back(*e);
            }
        }
        return out;
    }
    // The Show flags of the ad-loading events raised so far.
    std::vector<bool> Loading() const {
        std::vector<bool> out;
        for (const auto& call : spy.Calls()) {
            if (call.name == "FXADLoading") {
                EXPECT_EQ(call.group, "default");
                out.push_back(std::any_cast<FXADLoading>(call.payload).Show);
            }
        }
        return out;
    }

    NativeTest::BridgeWorld world;
    std::shared_ptr<App::EventBus> bus = std::make_shared<App::EventBus>();
    App::EventSpy spy{*bus};
    App::Container services;
    Norvik::Extra::Event::EventProvider events;
    Norvik::SDK::AD::ADProvider ads;
    std::optional<App::StartError> startResult;
    std::shared_ptr<Norvik::SDK::AD::IAD> ad;
};

}  // namespace AdTest
