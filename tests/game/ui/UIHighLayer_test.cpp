/*
 * Raises bus events at the overlay page and checks its three parts: a timed tip, a coloured mask
 * that fades and a loading cover. An event goes through the event service to the overlay's
 * handler, which changes the page's objects, and the tests read those back through its m_ fields.
 * Time is virtual and moves only as the tests run the loop, so alpha and scale can be checked at
 * exact moments. The overlay has to be open before an event is raised: earlier ones are not
 * replayed, and closing it takes its four handlers off the bus.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/event/EventMaskSwitch.h"
#include "game/event/EventTipMessage.h"
#include "game/event/EventToUIActiveLoading.h"
#include "game/ui/SettingUI.h"
#include "game/ui/UIHighLayer.h"
#include "platform/scene/Transform.h"
#include "services/ad/FXADLoading.h"
#include "ScreenFixture.h"

namespace {

using Game::Events::EventMaskSwitch;
using Game::Events::EventTipMessage;
using Game::Events::EventToUIActiveLoading;
using Norvik::SDK::AD::FXADLoading;

class UIHighLayerTest : public UiTest::ScreenFixture {
protected:
    // The helpers below dereference these fields unchecked. A fatal failure in SetUp keeps the
    // test body from running, so none of them meets a null.
    void SetUp() override {
        layer = Open<Game::UIHighLayer>();
        ASSERT_TRUE(layer);
        ASSERT_NE(layer->m_BgTip, nullptr);
        ASSERT_NE(layer->m_TxtTip, nullptr);
        ASSERT_NE(layer->m_Mask, nullptr);
        ASSERT_NE(layer->m_LoadingMask, nullptr);
    }
    template <class T>
    void Raise(const T& payload) {
        // T is both the event that is called and the type held in the std::any, so a payload sent
        // this way always fits its event.
        events->Call<T>(std::any(payload));
    }
    // Looks at the whole parent chain, so a tip under a hidden parent counts as hidden; the mask
    // and cover helpers read only the object's own flag.
    bool TipShown() const { return layer->m_BgTip->gameObject().activeInHierarchy(); }
    float BgAlpha() const { return layer->m_BgTip->color().a; }
    float TextAlpha() const { return layer->m_TxtTip->color().a; }
    float TextScale() const { return layer->m_TxtTip->transform().localScale().x; }
    bool MaskShown() const { return layer->m_Mask->gameObject().activeSelf(); }
    float MaskAlpha() const { return layer->m_Mask->color().a; }
    bool LoadingShown() const { return layer->m_LoadingMask->activeSelf(); }

    std::shared_ptr<Game::UIHighLayer> layer;
};

TEST_F(UIHighLayerTest, TipFadesInStaysAndFadesOutInOneAndAHalfSeconds) {
    EXPECT_FALSE(TipShown());
    Raise(EventTipMessage("Saved!"));
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(layer->m_TxtTip->text(), "Saved!");
    EXPECT_FLOAT_EQ(BgAlpha(), 0);
    EXPECT_FLOAT_EQ(TextScale(), 0);

    // The advances add up: 200, then 1100, 1300 and 1500 ms after the tip was raised.
    loop.Advance(200);  // faded in
    EXPECT_FLOAT_EQ(BgAlpha(), 1);
    EXPECT_FLOAT_EQ(TextAlpha(), 1);
    EXPECT_FLOAT_EQ(TextScale(), 1);
    loop.Advance(900);  // 1.1 s: still fully shown
    EXPECT_FLOAT_EQ(BgAlpha(), 1);
    loop.Advance(200);  // 1.3 s: fading out
    EXPECT_TRUE(TipShown());
    EXPECT_LT(BgAlpha(), 1);
    EXPECT_GT(BgAlpha(), 0);
    EXPECT_LT(TextScale(), 1);
    loop.Advance(200);  // 1.5 s: gone
    EXPECT_FALSE(TipShown());
    EXPECT_FLOAT_EQ(BgAlpha(), 0);
    // The text shrinks to half size and not to 0, so the next tip has to set the scale back to 0
    // itself.
    EXPECT_FLOAT_EQ(TextScale(), 0.5f);
}

TEST_F(UIHighLayerTest, ANewTipCutsTheRunningOneAndRunsItsFullTime) {
    Raise(EventTipMessage("first"));
    loop.Advance(1300);  // fading out
    // Taken before the second tip is raised. It must lie strictly between 0 and 1, or the check
    // below couldn't tell a kept alpha from one that was reset.
    const float textAlphaLeft = TextAlpha();
    ASSERT_GT(textAlphaLeft, 0);
    ASSERT_LT(textAlphaLeft, 1);

    Raise(EventTipMessage("second"));
    EXPECT_EQ(layer->m_TxtTip->text(), "second");
    EXPECT_FLOAT_EQ(BgAlpha(), 0);
    EXPECT_FLOAT_EQ(TextScale(), 0);
    EXPECT_FLOAT_EQ(TextAlpha(), textAlphaLeft);  // fades in from where it was left

    // The first tip would have ended 0.15 s later; the second runs 1.45 s from its own start.
    loop.Advance(1400);
    EXPECT_TRUE(TipShown());
    loop.Advance(100);
    EXPECT_FALSE(TipShown());
}

TEST_F(UIHighLayerTest, AnEmptyTipStillPlaysAndForeignPayloadsAreIgnored) {
    Raise(EventTipMessage(""));
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(layer->m_TxtTip->text(), "");
    // Lets the tip run out, so that all three parts are hidden before the wrong payloads are sent.
    loop.Advance(1500);
    EXPECT_FALSE(TipShown());

    // Each handler takes only its own payload.
    events->CallNamed("EventTipMessage", "default", std::any(EventToUIActiveLoading(true)));
    events->CallNamed("EventToUIActiveLoading", "default", std::any(EventTipMessage("x")));
    events->CallNamed("FXADLoading", "default", std::any());
    events->CallNamed("EventMaskSwitch", "default", std::any(42));
    EXPECT_FALSE(TipShown());
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(MaskShown());
}

TEST_F(UIHighLayerTest, MaskFadesInAndOutOrAtOnceWithoutDuration) {
    // The first argument is false to bring the mask in and true to take it away; the second is the
    // fade time in seconds.
    EventMaskSwitch in(false, 0.5f);
    in.SetColor({0.2f, 0.4f, 0.6f, 1});
    Raise(in);
    EXPECT_TRUE(MaskShown());
    EXPECT_FLOAT_EQ(MaskAlpha(), 0);
    EXPECT_FLOAT_EQ(layer->m_Mask->color().b, 0.6f);
    // 600 ms is past the end of the 500 ms fade, so the alpha has settled at 1.
    loop.Advance(600);
    EXPECT_FLOAT_EQ(MaskAlpha(), 1);

    Raise(EventMaskSwitch(true, 0.5f));
    EXPECT_FLOAT_EQ(layer->m_Mask->color().b, 0);  // the default colour is black
    // Half of the fade-out has passed: the mask is still active, with 250 ms left to run.
    loop.Advance(250);
    EXPECT_TRUE(MaskShown());
    // A new request cuts the fade where it stands.
    Raise(EventMaskSwitch(false, 0));
    EXPECT_TRUE(MaskShown());
    EXPECT_FLOAT_EQ(MaskAlpha(), 1);
    // Longer than the 250 ms the cut fade had left, so if it were still running, it would have
    // hidden the mask by now.
    loop.Advance(600);
    EXPECT_TRUE(MaskShown());  // the cut fade-out hides nothing later

    Raise(EventMaskSwitch(true, 0));
    EXPECT_FALSE(MaskShown());
    EXPECT_FLOAT_EQ(MaskAlpha(), 0);
}

TEST_F(UIHighLayerTest, LoadingCoverFollowsTheLastOfItsTwoEvents) {
    struct Step {
        bool fromAd;  // FXADLoading, else EventToUIActiveLoading
        bool on;
    };
    struct Case {
        std::vector<Step> steps;
        bool shown;
    };
    // In the fifth row two requests switch the cover on and one switches it off. A counter would
    // stand at 2 - 1 = 1 and keep it shown; the last event wins, so it is hidden.
    const Case cases[] = {
        {{{false, true}}, true},
        {{{true, true}}, true},
        {{{false, true}, {true, false}}, false},
        {{{true, true}, {false, false}}, false},
        {{{false, true}, {true, true}, {true, false}}, false},  // overlapping requests are not counted
        {{{true, false}, {false, true}}, true},
    };
    for (const Case& c : cases) {
        // The rows share one overlay, so each starts with the cover off, whichever event had
        // switched it on.
        Raise(EventToUIActiveLoading(false));
        for (const Step& s : c.steps) {
            if (s.fromAd) {
                Raise(FXADLoading{s.on});
            } else {
                Raise(EventToUIActiveLoading(s.on));
            }
        }
        EXPECT_EQ(LoadingShown(), c.shown) << "after " << c.steps.size() << " steps";
    }
}

TEST_F(UIHighLayerTest, TheCoverTakesTheTapsBelowIt) {
    ui->OpenUI<Game::SettingUI>();  // opened later, and still below the overlay
    loop.RunFrames(2);
    Raise(EventToUIActiveLoading(true));
    loop.RunFrame();
    Scene::GameObject* cover = layer->m_LoadingMask;
    // Both raycasts use the same point, so the state of the cover is the only thing that changes
    // between them.
    EXPECT_EQ(::UI::PointerDispatcher::Raycast({540, 960}).gameObject, cover);
    Raise(EventToUIActiveLoading(false));
    loop.RunFrame();
    // The idle overlay lets taps through to the screen below it.
    Scene::GameObject* hit = ::UI::PointerDispatcher::Raycast({540, 960}).gameObject;
    ASSERT_NE(hit, nullptr);
    // The hit may be any object inside the settings page, so the test asks for its ancestor and
    // not for one exact object.
    EXPECT_TRUE(hit->transform().IsChildOf(Find("UIRoot/SettingUI")->transform()));
}

TEST_F(UIHighLayerTest, ItsHandlersGoWithIt) {
    ui->CloseUI<Game::UIHighLayer>();
    loop.RunFrames(2);
    EXPECT_EQ(Find("UIRoot/UIHighLayer"), nullptr);
    // A handler left behind would call into the closed screen; each of the four must be gone.
    using L = Game::UIHighLayer;
    Game::UIHighLayer* owner = layer.get();  // kept alive by the test, so the address is not reused
    // Remove returns false when it finds no such registration, so false means the handler is
    // already gone. A misspelt name or channel would give false as well: keep these four lines in
    // step with the overlay's own registrations.
    EXPECT_FALSE(bus->Remove("EventTipMessage", "default", owner, &L::OnEventTipMessage));
    EXPECT_FALSE(bus->Remove("EventMaskSwitch", "default", owner, &L::OnEventMaskSwitch));
    EXPECT_FALSE(bus->Remove("EventToUIActiveLoading", "default", owner, &L::OnEventToUIActiveLoading));
    EXPECT_FALSE(bus->Remove("FXADLoading", "default", owner, &L::OnFXADLoading));
}

// A fixture of its own, because UIHighLayerTest opens the overlay in SetUp, before a test could
// raise anything.
class UIHighLayerBeforeOpen : public UiTest::ScreenFixture {};

TEST_F(UIHighLayerBeforeOpen, EventsRaisedBeforeItOpensAreNotShown) {
    events->Call<EventToUIActiveLoading>(std::any(EventToUIActiveLoading(true)));
    events->Call<EventTipMessage>(std::any(EventTipMessage("early")));
    auto layer = Open<Game::UIHighLayer>();
    ASSERT_TRUE(layer);
    // Each part is checked by its own flag, and the mask, for which no event was raised, shows the
    // state the page opens in.
    EXPECT_FALSE(layer->m_LoadingMask->activeSelf());
    EXPECT_FALSE(layer->m_BgTip->gameObject().activeSelf());
    EXPECT_FALSE(layer->m_Mask->gameObject().activeSelf());
}

}  // namespace
