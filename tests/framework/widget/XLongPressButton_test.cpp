/*
 * Presses a button component built from JSON, lets the loop's time run, and checks the events,
 * repeat calls, sound and scale that follow. The fixture listens to the button's click and up
 * events, and WithHandler adds a repeat handler that logs each count with the loop's time. Each
 * test sets its handler before the press, then compares the logs after a chosen number of
 * milliseconds.
 */
#include <gtest/gtest.h>

#include "framework/widget/XLongPressButton.h"
#include "platform/scene/Transform.h"
#include "WidgetFixture.h"

namespace {

class LongPress : public WidgetFixture {
protected:
    LongPress() {
        Scene::GameObject& o = Make(R"({"name": "Hold", "components": [{"type": "XLongPressButton"}]})");
        button = o.GetComponent<Game::XLongPressButton>();
        button->OnClick().AddListener([this] { events.push_back("click"); });
        button->UpHandler().AddListener([this] { events.push_back("up"); });
    }
    void WithHandler() {
        // calls and times grow together, so times[i] is the moment of calls[i]. loop.Time() is in
        // seconds, while loop.Advance takes milliseconds.
        button->LongPressHandler = [this](int n) {
            calls.push_back(n);
            times.push_back(loop.Time());
        };
    }

    Game::XLongPressButton* button = nullptr;
    UI::PointerEventData pointer;
    std::vector<std::string> events;
    std::vector<int> calls;
    std::vector<double> times;
};

}  // namespace

TEST_F(LongPress, ReleaseRaisesClickOnlyForAShortPressThatStayedOn) {
    struct Case {
        bool handler;
        int holdMs;
        bool exit;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {true, 1050, false, {"up"}},            // reached the repeat phase
        {false, 1050, false, {"click", "up"}},  // no repeat routine, no repeat phase
        {true, 500, false, {"click", "up"}},
        {true, 500, true, {"up"}},  // dragged out
    };
    for (const Case& c : cases) {
        // The listeners stay subscribed through all cases, so the log has to be emptied here. The
        // handler is reset as well, or the second case would inherit the one set by the first.
        events.clear();
        button->LongPressHandler = nullptr;
        if (c.handler) {
            WithHandler();
        }
        button->OnPointerDown(pointer);
        if (c.exit) {
            button->OnPointerExit(pointer);
        }
        loop.Advance(c.holdMs);
        button->OnPointerUp(pointer);
        EXPECT_EQ(events, c.events) << c.handler << " " << c.holdMs << " " << c.exit;
        EXPECT_FALSE(button->isRepeating());
        loop.Advance(300);
    }
    // The count includes the two presses whose click event was held back, so the sound does not
    // depend on that event.
    EXPECT_EQ(audio->played.size(), 4u);  // one click sound per press
}

TEST_F(LongPress, RepeatsAfterOneSecondEveryTenthOfASecond) {
    WithHandler();
    const double pressed = loop.Time();
    button->OnPointerDown(pointer);
    // Ends halfway between the ticks at 1.3 and 1.4 s, so a small shift in frame time cannot
    // change the number of calls.
    loop.Advance(1350);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));
    const double expected[] = {1.0, 1.1, 1.2, 1.3};
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_NEAR(times[i] - pressed, expected[i], 0.02) << i;
    }
    EXPECT_TRUE(button->isTriggerLongPress());
    button->OnPointerUp(pointer);
    loop.Advance(500);
    EXPECT_EQ(calls.size(), 4u);

    // The count starts again with the next press.
    calls.clear();
    button->OnPointerDown(pointer);
    EXPECT_FALSE(button->isTriggerLongPress());
    loop.Advance(1050);
    EXPECT_EQ(calls, std::vector<int>{1});
    // The pointer is still down here, so it is this call and not a release that ends the repeats.
    button->StopLongPressCallBack();
    loop.Advance(500);
    EXPECT_EQ(calls, std::vector<int>{1});
}

TEST_F(LongPress, TemporaryPauseSkipsTicksAndKeepsTheCount) {
    WithHandler();
    button->OnPointerDown(pointer);
    loop.Advance(1150);  // calls 1 and 2 at 1.0 and 1.1 s
    ASSERT_EQ(calls, (std::vector<int>{1, 2}));
    int resumed = 0;
    // The pause is given in seconds. It runs from 1.15 to about 1.45 s, so the next tick is the
    // one at 1.5 s, and it gets number 3 rather than 6 because skipped ticks are not counted.
    button->TempPauseLongPress(0.3f, [&] { ++resumed; });
    EXPECT_TRUE(button->isPauseLongPress());
    loop.Advance(300);  // the ticks at 1.2, 1.3 and 1.4 s fall in the pause
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(button->isPauseLongPress());
    loop.Advance(100);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(LongPress, DisableAndDestroyStopTheRepeats) {
    WithHandler();
    button->OnPointerDown(pointer);
    loop.Advance(1050);
    ASSERT_EQ(calls.size(), 1u);
    button->SetEnabled(false);
    loop.Advance(500);
    EXPECT_EQ(calls.size(), 1u);

    button->SetEnabled(true);
    button->OnPointerDown(pointer);
    loop.Advance(1050);
    ASSERT_EQ(calls.size(), 2u);
    int paused = 0;
    // The pause would end after 1 s, but the object is destroyed first. The 1500 ms that follow
    // cover both the end of the pause and later ticks, and neither callback may run.
    button->TempPauseLongPress(1, [&] { ++paused; });
    Scene::GameObject::Destroy(&button->gameObject());
    loop.Advance(1500);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(paused, 0);
}

TEST_F(LongPress, AHandlerThatStopsItsOwnRoutine) {
    // Ends the routine from inside the call that the routine itself is making; the 1500 ms leave
    // room for several more ticks.
    button->LongPressHandler = [this](int n) {
        calls.push_back(n);
        button->StopLongPressCallBack();
    };
    button->OnPointerDown(pointer);
    loop.Advance(1500);
    EXPECT_EQ(calls, std::vector<int>{1});
}

TEST_F(LongPress, PressScalesFromOneToTheTargetOfTheInitialScale) {
    Scene::GameObject& o = Make(R"({"name": "Big", "transform": {"scale": [2, 2, 2]},
        "components": [{"type": "XLongPressButton", "fields": {"IsUseAudio": false}}]})");
    auto* big = o.GetComponent<Game::XLongPressButton>();
    EXPECT_FLOAT_EQ(big->initScale().x, 2.f);
    big->OnPointerDown(pointer);
    loop.Advance(250);
    // The press target is a multiple of the initial scale: 2 * 1.2 = 2.4.
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.4f);
    big->OnPointerUp(pointer);
    loop.Advance(250);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.f);
    EXPECT_TRUE(audio->played.empty());

    Scene::GameObject& flat = Make(R"({"name": "Flat", "transform": {"scale": [0, 0, 0]},
        "components": [{"type": "XLongPressButton"}]})");
    // An initial scale of zero is taken as 1, since any multiple of zero would stay zero.
    EXPECT_FLOAT_EQ(flat.GetComponent<Game::XLongPressButton>()->initScale().x, 1.f);
}
