/*
 * Types an account twice into an account screen, confirms it and checks what reaches the shop
 * entity. An equal pair is stored and saved, raises the filled event and closes the screen; an
 * unequal one leaves the account unset, shows a tip and keeps the screen open. The parameterised
 * test runs these cases on the PayPal screen, and the last test covers the Amazon screen, which
 * starts with its stored account.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "collect/CollectBoot.h"
#include "framework/persist/IEntity.h"
#include "game/data/ShopEntity.h"
#include "game/event/EventTipMessage.h"
#include "game/event/EventToUIAccountFilled.h"

namespace {

using CollectTest::CollectBoot;

constexpr const char* kScreen = "UIVexaPPAccount/Panel/";

// The two entries must match exactly: no trimming, no case folding, no format check.
struct EntryCase {
    // Becomes the suffix of the test's name, so it must be unique and free of blanks and
    // punctuation.
    const char* name;
    const char* first;
    const char* second;
    bool stored;
};
constexpr EntryCase kEntries[] = {
    {"CaseDiffers", "A@b.com", "a@b.com", false},
    {"TrailingBlank", "a@b.com ", "a@b.com", false},
    {"EqualPair", "a@b.com", "a@b.com", true},
    {"EmptyPair", "", "", true},
};

class AccountEntryTest : public CollectBoot, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(AccountEntryTest, OnlyAnExactPairIsStored) {
    const EntryCase& c = GetParam();
    BootGame();
    ASSERT_TRUE(OpenScreen("UIVexaPPAccount"));
    const std::string path = kScreen;
    ASSERT_TRUE(CollectTest::TypeAt(path + "InputAccount", c.first));
    ASSERT_TRUE(CollectTest::TypeAt(path + "InputEmail", c.second));
    // Drops the events of booting and opening, so the counts below belong to the confirmation
    // alone.
    spy_->Clear();
    ASSERT_TRUE(CollectTest::ClickAt(path + "BtnSure"));
    world_->loop.RunFrames(3);

    auto shop = Service<Norvik::Extra::Persist::IEntity>()->Get<Game::ShopEntity>();
    EXPECT_EQ(spy_->Count(Game::Events::EventToUIAccountFilled::EventName), c.stored ? 1 : 0);
    EXPECT_EQ(ScreenOpen("UIVexaPPAccount"), !c.stored);
    if (c.stored) {
        // This holds for the empty pair too: its account is set to an empty string, which differs
        // from the unset one a refusal leaves.
        ASSERT_TRUE(shop->PPEmail);
        EXPECT_EQ(*shop->PPEmail, c.second);
        // The entry is pasted into the JSON fragment unescaped, so one with a quote or a backslash
        // would not match the record as it stands.
        EXPECT_NE(RecordText("ShopEntity_1").find(std::string("\"PPEmail\":\"") + c.second + "\""),
                  std::string::npos)
            << "saved at once";
        // An empty account is stored and still counts as none.
        EXPECT_EQ(shop->IsFilledPPEmail(), std::string(c.second) != "");
    } else {
        EXPECT_FALSE(shop->PPEmail);
        const auto* tip = spy_->Last<Game::Events::EventTipMessage>(Game::Events::EventTipMessage::EventName);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->Message, "The account number that needs to be entered twice is the same");
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, AccountEntryTest, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<EntryCase>& param) { return param.param.name; });

TEST_F(CollectBoot, AmazonAccountStartsWithTheStoredOneAndConfirmsItAgain) {
    BootGame();
    auto shop = Service<Norvik::Extra::Persist::IEntity>()->Get<Game::ShopEntity>();
    // The two accounts differ, so a screen that read or wrote the wrong one would show it.
    shop->UpdateAMEmail("card@example.com");
    shop->PPEmail = "other@example.com";
    ASSERT_TRUE(OpenScreen("UIVexaAMAccount"));
    const std::string path = "UIVexaAMAccount/Panel/";
    EXPECT_EQ(CollectTest::TextAt(path + "InputAccount/Text"), "card@example.com");
    EXPECT_EQ(CollectTest::TextAt(path + "InputEmail/Text"), "card@example.com");
    spy_->Clear();
    ASSERT_TRUE(CollectTest::ClickAt(path + "BtnSure"));
    world_->loop.RunFrames(3);
    // Confirming the prefilled account unchanged still counts as filling it in.
    EXPECT_EQ(spy_->Count(Game::Events::EventToUIAccountFilled::EventName), 1);
    EXPECT_FALSE(ScreenOpen("UIVexaAMAccount"));
    EXPECT_EQ(shop->AmEmail, "card@example.com");
    EXPECT_EQ(shop->PPEmail, "other@example.com") << "the Amazon screen stores the Amazon account only";
}

}  // namespace
