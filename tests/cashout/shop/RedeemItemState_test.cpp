/*
 * Builds single state widgets by hand, without booting the game, hands each an order through Init
 * and compares the resulting bar fills and texts. The first two tests assign the fixture's images
 * and text to the widget's fields; the last one builds named child objects for the widgets to
 * find. In every test the parts are in place before Init runs. The orders and items are filled in
 * directly, so no server or shop screen is involved.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cashout/shop/RedeemItemStateActiveOrder.h"
#include "cashout/shop/RedeemItemStateActiveOrder_PP.h"
#include "cashout/shop/RedeemItemStateCondi.h"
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
    // Runs before each test body, so services set by an earlier test in the same process cannot
    // supply a configuration here.
    void SetUp() override { Norvik::Extra::Services::Use(nullptr); }

    // W must be a component type. The caller still assigns top, bottom and prog to the widget,
    // because the field names differ by type: ProgTop and ProgBot in one, AdProg and ItemProg in
    // the other. A second call in the same test would repoint all three at new objects.
    template <class W>
    W& Widget() {
        Scene::GameObject& o = Scene::GameObject::Create("State");
        auto* w = o.AddComponent<W>();
        top = Scene::GameObject::Create("Top", &o.transform()).AddComponent<::UI::Image>();
        bottom = Scene::GameObject::Create("Bottom", &o.transform()).AddComponent<::UI::Image>();
        prog = Scene::GameObject::Create("Prog", &o.transform()).AddComponent<::UI::Text>();
        return *w;
    }

    // Must stay above scene, which is constructed from it. Members are destroyed in reverse order,
    // so the loop also outlives the scene.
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
    // True once the count has reached the need: 0 of 0 here, 3 of 0 in the next test.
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
    // The two bars differ in this widget: with no ads left to watch the ad bar is full, while the
    // item bar stands at one half.
    EXPECT_FLOAT_EQ(bottom->fillAmount(), 0.5f);
    // Only the bar is limited to 1; the text keeps the raw count of 3.
    EXPECT_EQ(prog->text(), "3/0");
}

// The widgets no row uses: the daily variants find their parts by child names and show whole numbers.
TEST_F(RedeemItemState, DailyVariantsFindTheirPartsByName) {
    Scene::GameObject& condi = Scene::GameObject::Create("Condi");
    auto* c = condi.AddComponent<Game::RedeemItemStateCondi_DA>();
    auto* amount = Scene::GameObject::Create("TxtAmount", &condi.transform()).AddComponent<::UI::Text>();
    auto* count = Scene::GameObject::Create("TxtCash", &condi.transform()).AddComponent<::UI::Text>();
    auto* tip = Scene::GameObject::Create("TxtCondi", &condi.transform()).AddComponent<::UI::Text>();
    Scene::GameObject& bar = Scene::GameObject::Create("CondiBar", &condi.transform());
    auto* fill = Scene::GameObject::Create("Prog", &bar.transform()).AddComponent<::UI::Image>();
    VexaNS::VexaItem item;
    // The fraction is above one half so that cutting and rounding give different texts: 10.75 is
    // expected as 10, where rounding would give 11.
    item.value = 10.75f;
    VexaNS::VexaItemCondition ads;
    ads.name = "show_ad_number";
    ads.value = 4;
    item.conditions.push_back(ads);
    auto order = std::make_shared<Game::RedeemData>();
    // One ad watched of the four the condition asks for: 1 / 4 gives the 0.25 expected of the bar.
    order->AdNumber_Condi = 1;
    c->Init(item, order);
    EXPECT_EQ(amount->text(), "10");
    EXPECT_EQ(count->text(), "x 10");
    EXPECT_EQ(tip->text(), "You must watch <color=#8FE476> 4</color> videos to activate order");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);

    Scene::GameObject& review = Scene::GameObject::Create("Review");
    auto* r = review.AddComponent<Game::RedeemItemStateActiveOrder_DA>();
    r->TxtTitle = Scene::GameObject::Create("Title", &review.transform()).AddComponent<::UI::Text>();
    r->TxtTip = Scene::GameObject::Create("Tip", &review.transform()).AddComponent<::UI::Text>();
    Scene::GameObject& faster = Scene::GameObject::Create("FassterBar", &review.transform());
    auto* fasterFill = Scene::GameObject::Create("Prog", &faster.transform()).AddComponent<::UI::Image>();
    // The item still carries its condition of 4 ads, yet the tip below shows 0: this widget takes
    // its need from the configuration and not from the item.
    r->Init(item, order);
    EXPECT_EQ(r->TxtTitle->text(),
              "The daily limit is 30 orders.All ordershave been sent out today and will be reset in");
    EXPECT_EQ(r->TxtTip->text(), "Watch <color=#00FF00>0</color> videos to apply directly without waiting");
    EXPECT_FLOAT_EQ(fasterFill->fillAmount(), 1.0f) << "nothing needed without a configuration";
}

}  // namespace
