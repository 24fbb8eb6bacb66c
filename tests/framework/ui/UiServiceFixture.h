#pragma once
// Shared by the UI service and behaviour tests: a virtual-clock loop and scene, the page kit over the
// templates in tests/framework/fixtures (pages routed under "UI"), a started UIManager bound as IUI in
// a container that the framework reaches, and a journal that test screens write their hooks to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/extra/Services.h"
#include "framework/ui/PatternRouter.h"
#include "framework/ui/UIManager.h"
#include "platform/app/Container.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Screen.h"
#include "platform/ui/PageKit.h"
#include "platform/ui/Registration.h"

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class UiServiceFixture : public ::testing::Test {
protected:
    UiServiceFixture() {
        UI::RegisterComponentTypes();
        Journal().clear();
        kit.SetRouter(Norvik::Extra::UI::PatternRouter("UI/").AsRouter());
        services.Instance<Norvik::Extra::UI::IUI>(ui);
        Norvik::Extra::Services::Use(&services);
        ui->SetKit(&kit);
        auto start = Async::Start(ui->Start());
        EXPECT_TRUE(start.IsDone());
    }
    ~UiServiceFixture() override { Norvik::Extra::Services::Use(nullptr); }

    static std::string FixtureRoot() {
        return std::string(TILECHAIN_SOURCE_DIR) + "/tests/framework/fixtures";
    }

    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    App::VirtualFileSystem files{FixtureRoot()};
    UI::PageKit kit{files};
    App::Container services;
    std::shared_ptr<Norvik::Extra::UI::UIManager> ui = std::make_shared<Norvik::Extra::UI::UIManager>();
};
