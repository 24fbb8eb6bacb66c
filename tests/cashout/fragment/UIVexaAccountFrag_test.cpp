/*
 * Drives the e-mail confirm screen of a fragment redeem through its input fields and buttons, then
 * checks the stored record, the loading flags and the events caught by the spy against one
 * another. A confirm is refused on a bad format, on two different entries or on a short count. An
 * accepted one takes the fragment and stores the address at once, while the money event and the
 * success tip follow when the loading ends. Tests set the record's count first and clear the spy
 * right before the action they measure.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fragment/FragFixture.h"
#include "services/fx/FXMoney.h"

namespace {

using FragTest::kEmail;
using Norvik::SDK::FX::FXMoney;

// Passed to OpenEmail, so a test can start at the e-mail screen without clicking an offer.
const Game::FragRedeemInfo kMac{"Mac", "1", 1};
constexpr const char* kFormat = "Incorrect email address format. It should be user@example.com";
constexpr const char* kMismatch = "The account number that needs to be entered twice is the same";

class FragEmail : public FragTest::FragFixture {
protected:
    // Picks the money events out of the spy's calls by payload type: the pointer form of any_cast
    // gives null for other types, so those are skipped. The amount is cut to an int, so -1.5 would
    // also read as -1.
    std::vector<std::string> MoneyCalls() const {
        std::vector<std::string> out;
        for (const auto& c : spy.Calls()) {
            if (const auto* m = std::any_cast<FXMoney>(&c.payload)) {
                out.push_back(c.name + " " + m->Currency() + " " + std::to_string(static_cast<int>(m->Money())));
            }
        }
        return out;
    }
};

TEST_F(FragEmail, RefusedEntriesTipAndChangeNothing) {
    struct Case {
        const char* first;
        const char* second;
        const char* tip;
    };
    const Case cases[] = {
        {"", "", kFormat},
        {"player", "player", kFormat},
        {"player@example", "player@example.com", kFormat},  // the format is checked first
        {"player@example.com", "player@example.co", kMismatch},
        {"player@example.com", "Player@example.com", kMismatch},  // case-sensitive
        {"player@example.com", "player@example.com ", kMismatch},  // not trimmed
    };
    // One fragment is enough for the price, so a refusal below can only come from the entries. The
    // screen and the record serve all the cases without a reset, so something stored by one case
    // would also fail the later ones.
    SetFrags(1);
    ASSERT_TRUE(OpenEmail(kMac));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.first << "\" / \"" << c.second << '"');
        spy.Clear();
        Confirm(c.first, c.second);
        // Runs past the end of the loading, so a spend begun by mistake would have shown itself by
        // now.
        loop.Advance(2000);
        EXPECT_EQ(Tips(), std::vector<std::string>{c.tip});
        EXPECT_TRUE(Loading().empty());
        EXPECT_TRUE(ui->GetUI<Game::UIVexaAccountFrag>());
        EXPECT_EQ(TextAt(std::string(kEmail) + "InputEmail2"), c.second);
        EXPECT_EQ(Stored()->RealFragCount, 1);
        EXPECT_EQ(Stored()->FragEmail, std::nullopt);
    }
}

TEST_F(FragEmail, ConfirmSpendsAtOnceShowsTheLoadingThenAnnouncesTheSpend) {
    SetFrags(1);
    ASSERT_TRUE(OpenOffers());
    ClickEntry(1);
    ASSERT_TRUE(ui->GetUI<Game::UIVexaAccountFrag>());
    spy.Clear();
    Confirm("player@example.com", "player@example.com");
    // Spent and stored before the wait.
    EXPECT_EQ(Stored()->RealFragCount, 0);
    EXPECT_EQ(Stored()->FragEmail, std::optional<std::string>("player@example.com"));
    EXPECT_EQ(Loading(), std::vector<bool>{true});
    // 1400 and then 200 more stand on either side of the loading's end, which therefore falls
    // between 1.4 and 1.6 seconds after the confirm.
    loop.Advance(1400);
    EXPECT_EQ(Loading(), std::vector<bool>{true});
    EXPECT_TRUE(MoneyCalls().empty());
    EXPECT_TRUE(ui->GetUI<Game::UIVexaAccountFrag>());
    loop.Advance(200);
    EXPECT_EQ(Loading(), (std::vector<bool>{true, false}));
    EXPECT_EQ(MoneyCalls(), std::vector<std::string>{"FXMoney PIN_FRAG -1"});
    EXPECT_EQ(Tips(), std::vector<std::string>{FragTest::kSuccess});
    // On this path the screen is gone only after frames have run, unlike a click on its close
    // button.
    loop.RunFrames(2);
    EXPECT_FALSE(ui->GetUI<Game::UIVexaAccountFrag>());
    EXPECT_EQ(FragLabel(), "0");

    // The next redeem starts with the last address in both fields.
    SetFrags(1);
    // The offer screen is still open underneath. Its label still says 0, so the click has to go by
    // the record's new count.
    ClickEntry(0);
    EXPECT_EQ(TextAt(std::string(kEmail) + "InputEmail1"), "player@example.com");
    EXPECT_EQ(TextAt(std::string(kEmail) + "InputEmail2"), "player@example.com");
}

// Two e-mail screens may be open: the fragments the offer screen saw may be gone by the confirm.
TEST_F(FragEmail, ConfirmChecksTheCountAgain) {
    SetFrags(1);
    ASSERT_TRUE(OpenEmail(kMac));
    SetFrags(0);  // spent by another e-mail screen meanwhile
    spy.Clear();
    Confirm("player@example.com", "player@example.com");
    loop.Advance(2000);
    EXPECT_EQ(Tips(), std::vector<std::string>{FragTest::kNotEnough});
    EXPECT_TRUE(Loading().empty());
    EXPECT_TRUE(MoneyCalls().empty());
    EXPECT_EQ(Stored()->RealFragCount, 0);
    EXPECT_EQ(Stored()->FragEmail, std::nullopt);
    EXPECT_TRUE(ui->GetUI<Game::UIVexaAccountFrag>());
}

TEST_F(FragEmail, ASecondConfirmDuringTheLoadingSpendsNothingMore) {
    // Two fragments, so a second spend would be possible and would leave 0 instead of 1.
    SetFrags(2);
    ASSERT_TRUE(OpenEmail(kMac));
    spy.Clear();
    Confirm("player@example.com", "player@example.com");
    loop.Advance(500);
    // Presses the button alone in the middle of the loading; the fields still hold the accepted
    // address.
    Click(std::string(kEmail) + "BtnSure");
    loop.Advance(2000);
    EXPECT_EQ(Stored()->RealFragCount, 1);
    EXPECT_EQ(MoneyCalls(), std::vector<std::string>{"FXMoney PIN_FRAG -1"});
    EXPECT_EQ(Loading(), (std::vector<bool>{true, false}));
}

// The spend is kept; the loading cover must not outlive the screen.
TEST_F(FragEmail, ClosedDuringTheLoadingItStillEndsTheRedeem) {
    SetFrags(1);
    ASSERT_TRUE(OpenEmail(kMac));
    spy.Clear();
    Confirm("player@example.com", "player@example.com");
    loop.Advance(500);
    Click(std::string(kEmail) + "BtnClose");
    EXPECT_FALSE(ui->GetUI<Game::UIVexaAccountFrag>());
    EXPECT_EQ(Loading(), (std::vector<bool>{true, false}));
    EXPECT_EQ(MoneyCalls(), std::vector<std::string>{"FXMoney PIN_FRAG -1"});
    EXPECT_EQ(Tips(), std::vector<std::string>{FragTest::kSuccess});
    EXPECT_EQ(Stored()->RealFragCount, 0);
    EXPECT_EQ(Stored()->FragEmail, std::optional<std::string>("player@example.com"));
    // Passes the moment when the loading would have ended by itself; a second end would add
    // another false to the list.
    loop.Advance(2000);
    EXPECT_EQ(Loading(), (std::vector<bool>{true, false}));
}

}  // namespace
