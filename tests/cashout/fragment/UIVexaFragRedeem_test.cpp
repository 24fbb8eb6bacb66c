/*
 * Checks the offer screen of the fragment redeem: what its two entries show, how the count label
 * follows money events, and when a click leads on to the e-mail screen. The count lives in the
 * record; changing it there leaves the label as it was until a money event arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fragment/FragFixture.h"
#include "platform/core/Log.h"

namespace {

using FragTest::kOffers;

class FragOffers : public FragTest::FragFixture {};

TEST_F(FragOffers, TwoFixedPrizesWithTheirPicturesAndTheCountThatFollowsMoneyEvents) {
    SetFrags(2);
    auto offers = OpenOffers();
    ASSERT_TRUE(offers);
    ASSERT_EQ(offers->Items().size(), 2u);
    struct Expected {
        const char* dec;
        const char* icon;
    };
    const Expected expected[] = {{"Iphone", "redeem_gift_iphone13"}, {"Mac", "redeem_gift_macbook"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].dec);
        const std::string entry = std::string(kOffers) + "Items/Entry" + std::to_string(i) + "/";
        EXPECT_EQ(TextAt(entry + "TxtDec"), expected[i].dec);
        EXPECT_EQ(TextAt(entry + "BtnRedeem/TxtPrice"), "1");
        const auto& icon = offers->Items()[static_cast<size_t>(i)]->ImgIcon->sprite();
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->name(), expected[i].icon);
        EXPECT_EQ(offers->Items()[static_cast<size_t>(i)]->RedeemInfo().Price, 1);
    }
    EXPECT_EQ(FragLabel(), "2");

    // Any money event, whatever its currency, shows the record's count again.
    SetFrags(5);
    EXPECT_EQ(FragLabel(), "2");
    // PayPal is not the fragments' currency, so a listener that filtered by currency would leave
    // the label at 2.
    fx->LocalAddCash("PayPal", 1, true);
    EXPECT_EQ(FragLabel(), "5");
}

TEST_F(FragOffers, AnEntryOpensTheEmailScreenOnlyWhenTheCountCoversItsPrice) {
    struct Case {
        int32_t frags;
        int entry;
        bool opens;
        const char* dec;
    };
    // Both prices are 1, so 0 and 1 fragments are the two sides of the limit: a count equal to the
    // price is enough.
    const Case cases[] = {{0, 0, false, "Iphone"}, {0, 1, false, "Mac"}, {1, 1, true, "Mac"}, {1, 0, true, "Iphone"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frags << " fragments, " << c.dec);
        SetFrags(c.frags);
        ASSERT_TRUE(OpenOffers());
        spy.Clear();
        // Made anew for each case after the offers are open, so a line logged by an earlier click
        // cannot satisfy the check.
        Core::LogCapture log;
        ClickEntry(c.entry);
        auto email = ui->GetUI<Game::UIVexaAccountFrag>();
        EXPECT_EQ(static_cast<bool>(email), c.opens);
        if (c.opens) {
            EXPECT_TRUE(Tips().empty());
            EXPECT_EQ(email->Info().Dec, c.dec);
            EXPECT_EQ(email->Info().Price, 1);
            EXPECT_TRUE(log.Contains(Core::LogLevel::Info, std::string("frag redeem:") + c.dec));
        } else {
            EXPECT_EQ(Tips(), std::vector<std::string>{FragTest::kNotEnough});
        }
        // Closes the offer screen and, where it opened, the e-mail screen; the frames after it let
        // the closing finish before the next case opens its own.
        for (int id : ui->PageIds()) {
            ui->CloseUI(id, {});
        }
        loop.RunFrames(2);
    }
}

}  // namespace
