#include <gtest/gtest.h>

#include <memory>

#include "cashout/shop/RedeemItemStateActiveOrder_PP.h"
#include "cashout/shop/RedeemItemStatePPCondi.h"
#include "framework/extra/Services.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// The state widgets' bars with nothing needed: a full bar, not a division by zero. Without a
// configuration the fast-finish need is 0; an item without "show_ad_number" needs no ads.
class RedeemItemState : public ::testing::Test {
protected:
    void SetUp() override { Norvik::Extra::Services::Use(nullptr); }

    template <class W>
    W& Widget() {
        Scene::GameObject& o = Scene::GameObject::Create("State");
        auto* w = o.AddComponent<W>();
        top = Scene::GameObject::Create("Top", &o.transform()).AddComponent<::UI::Image>();
        bottom = Scene::GameObject::Create("Bottom", &o.transform()).AddComponent<::UI::Image>();
        prog = Scene::GameObject::Create("Prog", &o.transform()).AddComponent<::UI::Text>();
        return *w;
    }

    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    ::UI::Image* top = nullptr;
    ::UI::Image* bottom = nullptr;
    ::UI::Text* prog = nullptr;
};

TEST_F(RedeemItemState, NoFastFinishAdsNeededFillsTheReviewBars) {
    auto& w = Widget<Game::RedeemItemStateActiveOrder_PP>();
    w.ProgTop = top;
    w.ProgBot = bottom;
    w.TxtProg = prog;
    auto order = std::make_shared<Game::RedeemData>();
    order->AdNumberFastter = 0;
    w.Init(VexaNS::VexaItem{}, order);
    EXPECT_TRUE(w.RefreshAdNum());
    EXPECT_FLOAT_EQ(top->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(bottom->fillAmount(), 1.0f);
    EXPECT_EQ(prog->text(), "0/0");
}

TEST_F(RedeemItemState, NoActivationAdsNeededFillsTheConditionBars) {
    auto& w = Widget<Game::RedeemItemStatePPCondi>();
    w.AdProg = top;
    w.ItemProg = bottom;
    w.TxtAdProg = prog;
    auto order = std::make_shared<Game::RedeemData>();
    order->AdNumber_Condi = 3;  // more than needed still gives a bar within 0..1
    w.Init(VexaNS::VexaItem{}, order);
    EXPECT_EQ(w.AdNeed(), 0);
    EXPECT_TRUE(w.RefreshAdNum());
    EXPECT_FLOAT_EQ(top->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(bottom->fillAmount(), 0.5f);
    EXPECT_EQ(prog->text(), "3/0");
}

}  // namespace
