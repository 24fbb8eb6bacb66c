#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "CollectBoot.h"
#include "FlyGiftProbe.h"
#include "services/ad/ADEvent.h"

namespace {

using CollectTest::CollectBoot;
using Norvik::SDK::AD::ADEvent;
using Norvik::SDK::AD::ADStatus;

constexpr int kOpened = 3;  // EBoxState::EHasClick
const std::vector<std::string> kEvents = {"FlyPP1", "FlyAM1", "FlyPP2", "FlyAM2"};

class FlyGiftScreenTest : public CollectBoot {
protected:
    // Opens the screen and lets the preview, flip, gathering and spreading (2.6 s) play.
    void OpenBoxes() {
        ASSERT_TRUE(OpenScreen("UIVexaFlyGift"));
        world_->loop.Advance(3000);
        ASSERT_EQ(FlyGiftTest::ReadBoxes().size(), 4u);
    }
    void Ad(const std::string& place, ADStatus status = ADStatus::GIVEN) {
        boot_->core()->Events().Call(ADEvent(place, place, {}, status, std::nullopt));
        world_->loop.RunFrames(3);
    }
    // The cash event (or, with units, the unit id) of each panel raised since the spy started.
    std::vector<std::string> Panels(bool units = false) {
        std::vector<std::string> out;
        for (const auto& call : spy_->Calls()) {
            const auto* panel = std::any_cast<CollectTest::FXPanel>(&call.payload);
            if (call.name == CollectTest::FXPanel::EventName && panel != nullptr) {
                out.push_back(units ? panel->Data().UnitId() : panel->Data().Name());
            }
        }
        return out;
    }
    // Lets the collect panels that opened boxes raised go, so the screen is reachable again.
    void DismissPanels() {
        for (const char* panel : {"UIVexaCollectPP", "UIVexaCollectAM"}) {
            for (int i = 0; i < 3 && ScreenOpen(panel); ++i) {
                CollectTest::ClickAt(std::string(panel) + "/Panel/BtnNoThanks");
                world_->loop.RunFrames(5);
            }
        }
    }
};

TEST_F(FlyGiftScreenTest, BoxesShowTheirPopsThenCloseAndAskTheirOwnAd) {
    BootGame();
    world_->native->SetBool("hasReward", true);
    ASSERT_TRUE(OpenScreen("UIVexaFlyGift"));
    world_->loop.RunFrames(3);
    auto boxes = FlyGiftTest::ReadBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].event, kEvents[i]);
        EXPECT_TRUE(Fx()->HasEvent(boxes[i].unitId)) << kEvents[i];
        EXPECT_EQ(boxes[i].amount.rfind('$', 0), 0u) << kEvents[i] << " shows " << boxes[i].amount;
        EXPECT_TRUE(boxes[i].openFace) << "preview of " << kEvents[i];
    }
    world_->loop.Advance(3000);
    // Gathered and spread again: each box stands on one of the four starting places, none shared.
    std::vector<int> places;
    for (const auto& box : FlyGiftTest::ReadBoxes()) {
        EXPECT_FALSE(box.openFace) << box.event;
        EXPECT_TRUE(box.adBadge) << box.event;
        for (int i = 0; i < 4; ++i) {
            const Core::Vector3 d = box.position - boxes[static_cast<size_t>(i)].position;
            if (std::abs(d.x) < 0.01f && std::abs(d.y) < 0.01f) {
                places.push_back(i);
            }
        }
    }
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(FlyGiftTest::ProgText(), "0/4");
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaFlyGift/Panel/Items/Box2"));
    world_->loop.RunFrames(3);
    EXPECT_EQ(RewardAdsAsked(), (std::vector<std::string>{"FlyPP2"}));
}

// A box opens, and its own pop goes on, only on a completed ad of its own event; the final reward stays
// off below 4/4; closing cancels the pops of the boxes left closed.
TEST_F(FlyGiftScreenTest, BoxesArePaidOnlyOnTheirOwnGivenAndClosedBoxesLeaveNoPop) {
    BootGame();
    OpenBoxes();
    const auto boxes = FlyGiftTest::ReadBoxes();
    spy_->Clear();
    Ad("FlyAM1", ADStatus::NOREADY);
    Ad("GiftPP1");
    EXPECT_TRUE(Panels(true).empty());
    Ad("FlyAM1");
    EXPECT_EQ(Panels(true), (std::vector<std::string>{boxes[1].unitId}));
    Ad("FlyPP1");
    EXPECT_EQ(Panels(true), (std::vector<std::string>{boxes[1].unitId, boxes[0].unitId}));
    const auto after = FlyGiftTest::ReadBoxes();
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].state == kOpened, i < 2) << kEvents[i];
        EXPECT_EQ(after[i].openFace, i < 2) << kEvents[i];
    }
    EXPECT_EQ(FlyGiftTest::ProgText(), "2/4");
    EXPECT_FALSE(FlyGiftTest::RewardReady());
    DismissPanels();
    spy_->Clear();
    CollectTest::ClickAt("UIVexaFlyGift/Panel/BtnReward");
    world_->loop.RunFrames(3);
    EXPECT_TRUE(Panels().empty());
    EXPECT_TRUE(ScreenOpen("UIVexaFlyGift"));

    ASSERT_TRUE(CollectTest::ClickAt("UIVexaFlyGift/Panel/BtnClose"));
    world_->loop.RunFrames(3);
    ASSERT_FALSE(ScreenOpen("UIVexaFlyGift"));
    EXPECT_FALSE(Fx()->HasEvent(boxes[2].unitId));
    EXPECT_FALSE(Fx()->HasEvent(boxes[3].unitId));
}

TEST_F(FlyGiftScreenTest, AllFourOpenPayBoxPPOnceAndClose) {
    BootGame();
    OpenBoxes();
    for (const std::string& event : kEvents) {
        EXPECT_FALSE(FlyGiftTest::RewardReady()) << "before " << event;
        Ad(event);
    }
    EXPECT_EQ(FlyGiftTest::ProgText(), "4/4");
    EXPECT_TRUE(FlyGiftTest::RewardReady());
    DismissPanels();
    ASSERT_TRUE(ScreenOpen("UIVexaFlyGift"));
    spy_->Clear();
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaFlyGift/Panel/BtnReward"));
    world_->loop.RunFrames(3);
    EXPECT_EQ(Panels(), (std::vector<std::string>{"BoxPP"}));
    EXPECT_FALSE(ScreenOpen("UIVexaFlyGift"));
}

// The cash service grants no pop for "FlyAM2": that box shows no amount, asks no ad and is not opened by
// an ad of its event, so the final reward stays off.
class FlyGiftWithoutAPopTest : public FlyGiftScreenTest {
protected:
    void AdjustConfig(nlohmann::json& answer) override {
        for (auto& currency : answer["data"]["mulit_currency"]) {
            auto& rules = currency["pop_rules"];
            for (auto it = rules.begin(); it != rules.end();) {
                it = (*it)["event"] == "FlyAM2" ? rules.erase(it) : it + 1;
            }
        }
    }
};

TEST_F(FlyGiftWithoutAPopTest, TheBoxStaysEmptyAndTheRewardOff) {
    BootGame();
    world_->native->SetBool("hasReward", true);
    OpenBoxes();
    const auto boxes = FlyGiftTest::ReadBoxes();
    EXPECT_EQ(boxes[3].unitId, "");
    EXPECT_EQ(boxes[3].amount, "");
    EXPECT_FALSE(boxes[3].adBadge);
    EXPECT_TRUE(boxes[2].adBadge);
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaFlyGift/Panel/Items/Box3"));
    world_->loop.RunFrames(3);
    EXPECT_TRUE(RewardAdsAsked().empty());
    for (const std::string& event : kEvents) {
        Ad(event);
    }
    EXPECT_NE(FlyGiftTest::ReadBoxes()[3].state, kOpened);
    EXPECT_EQ(FlyGiftTest::ProgText(), "3/4");
    EXPECT_FALSE(FlyGiftTest::RewardReady());
}

}  // namespace
