#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lotto/screens/LottoScreenFixture.h"
#include "minigames/lotto/screens/UIVexaLotto.h"
#include "minigames/lotto/ui/Marquee.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Game::Lotto::Marquee;

constexpr const char* kTicker = "UIRoot/UIVexaLotto/Panel/Marquee";

// The ticker of the main screen over three winners, sampled frame by frame on the virtual clock.
class Ticker : public LottoTest::LottoScreenFixture {
protected:
    // One message on the ticker: when it came, its first and lowest x.
    struct Run {
        std::string text;
        int64_t fromMs = 0;
        float firstX = 0;
        float lowestX = 0;
        float textWidth = 0;
    };

    void SetUp() override {
        auto record = Record();
        record->UserHistory.clear();
        record->UserHistory["1301103"] = 200000;
        record->UserHistory["1500000"] = 3000;
        record->UserHistory["1200000"] = 1000;
        record->UpdateEntity();
        screen = Open<Game::Lotto::UIVexaLotto>();
        ASSERT_TRUE(screen);
    }
    ::UI::Text& Text() { return *Find(std::string(kTicker) + "/Text")->GetComponent<::UI::Text>(); }
    float X() { return Text().gameObject().rectTransform()->anchoredPosition().x; }
    float Width() { return Find(kTicker)->rectTransform()->rect().width; }
    // The messages shown over the next ms, in order.
    std::vector<Run> Watch(int64_t ms) {
        std::vector<Run> runs;
        const double start = loop.Time();
        for (;;) {
            const auto t = static_cast<int64_t>((loop.Time() - start) * 1000.0 + 0.5);
            if (t > ms) {
                break;
            }
            if (runs.empty() || runs.back().text != Text().text()) {
                runs.push_back({Text().text(), t, X(), X(), Text().preferredWidth()});
            }
            runs.back().lowestX = std::min(runs.back().lowestX, X());
            loop.RunFrame();
        }
        return runs;
    }

    std::shared_ptr<Game::Lotto::UIVexaLotto> screen;
};

TEST_F(Ticker, WalksTheWinnersInOrderEndlesslySlidingEachInHoldingAndOut) {
    const std::vector<Run> runs = Watch(50000);
    const std::vector<std::string> order = {Marquee::Text("1301103", 200000), Marquee::Text("1500000", 3000),
                                            Marquee::Text("1200000", 1000), Marquee::Text("1301103", 200000)};
    ASSERT_GE(runs.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        const Run& run = runs[i];
        EXPECT_EQ(run.text, order[i]);
        // The first message stands at once; the 3 s in, 10 s hold and 3 s out of the later ones.
        EXPECT_NEAR(static_cast<double>(run.fromMs),
                    i == 0 ? 0.0 : 13000.0 + 16000.0 * static_cast<double>(i - 1), 60.0);
        if (i == 0) {
            EXPECT_FLOAT_EQ(run.firstX, 0.f);
        } else {
            // Placed at the ticker's width; at most one frame of the slide has gone by.
            EXPECT_LE(run.firstX, Width());
            EXPECT_GT(run.firstX, Width() - 40.f);
        }
        if (i + 1 < order.size()) {  // the last one is still coming in when the watch ends
            EXPECT_NEAR(run.lowestX, -50.f - run.textWidth, 5.f);
        }
    }
}

TEST_F(Ticker, InitAgainStartsOverFromTheFirstWinner) {
    Watch(20000);  // into the second winner's hold
    ASSERT_EQ(Text().text(), Marquee::Text("1500000", 3000));
    screen->m_Marquee->Init();
    const std::vector<Run> runs = Watch(14000);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, Marquee::Text("1301103", 200000));
    EXPECT_FLOAT_EQ(runs[0].firstX, 0.f);
    EXPECT_NEAR(static_cast<double>(runs[1].fromMs), 13000.0, 60.0);
    EXPECT_EQ(runs[1].text, Marquee::Text("1500000", 3000));
}

}  // namespace
