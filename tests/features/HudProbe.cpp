/*
 * Reaches the live reward bar through the scene tree and hands back plain values, so test code can
 * drive it without its types. Nothing is cached: every call looks its objects up afresh, which
 * lets the probes follow a bar replaced by a reopen. Reopening goes through the screen service and
 * then uses the same lookup to confirm that the new bar stands in the tree.
 */
#include "HudProbe.h"

#include "features/UIVexaBtnGroup.h"
#include "features/task/NoviceTaskComp.h"
#include "features/task/TaskSlider.h"
#include "framework/behaviour/CComponent.h"
#include "framework/ui/IUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/UITypes.h"
#include "platform/app/Container.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"

namespace HudTest {

namespace {

// The bar is a behaviour held by a CComponent, not a component itself, so it takes a cast from the
// host; another type of behaviour gives null.
Game::UIVexaBtnGroup* Bar() {
    Scene::GameObject* object = Scene::GameObject::Find("UIRoot/GameUI/UIVexaBtnGroup");
    auto* host = object != nullptr ? object->GetComponent<Casual::CComponent>() : nullptr;
    return host != nullptr ? dynamic_cast<Game::UIVexaBtnGroup*>(host->behaviour().get()) : nullptr;
}

}  // namespace

bool ReopenHud(App::Container& services) {
    auto ui = services.TryResolve<Norvik::Extra::UI::IUI>();
    if (!ui) {
        return false;
    }
    ui->CloseUI("GameUI", {});
    // The old HUD goes at the end of the frame; its paths must be free before the new one opens.
    if (Loop::MainLoop* loop = Loop::MainLoop::Current()) {
        loop->RunFrames(2);
    }
    ui->OpenUI("GameUI", Game::CreateScreen("GameUI"), {});
    auto hud = ui->GetUI<Game::GameUI>("GameUI");
    if (!hud) {
        return false;
    }
    Game::AttachVexaBtnGroup(hud->m_UIVexaBtnGroup);
    return Bar() != nullptr;
}

bool DelaysTicking() {
    Game::UIVexaBtnGroup* bar = Bar();
    return bar != nullptr && bar->DelaysTicking();
}

float LottoDuration() {
    Game::UIVexaBtnGroup* bar = Bar();
    return bar != nullptr ? bar->LottoDuration() : -1;
}

bool DoCurrencyTween(const char* path) {
    Game::UIVexaBtnGroup* bar = Bar();
    Scene::GameObject* object = Scene::GameObject::Find(path);
    if (bar == nullptr || object == nullptr) {
        return false;
    }
    bar->DoCurrencyTween(object->transform());
    return true;
}

std::vector<SliderView> TaskSliders() {
    std::vector<SliderView> out;
    Scene::GameObject* object = Scene::GameObject::Find("UIRoot/GameUI/UIVexaBtnGroup/BtnTask");
    auto* widget = object != nullptr ? object->GetComponent<Game::NoviceTaskComp>() : nullptr;
    if (widget == nullptr) {
        return out;
    }
    for (Game::TaskSlider* slider : widget->Sliders()) {
        // A reference that is not set reads as -1 or as not done, so the list keeps one entry for
        // each slider, in order.
        const ::UI::Slider* s = slider->slider.Get();
        const ::UI::Image* done = slider->Selected.Get();
        out.push_back({s != nullptr ? s->value() : -1, done != nullptr && done->gameObject().activeSelf()});
    }
    return out;
}

}  // namespace HudTest
