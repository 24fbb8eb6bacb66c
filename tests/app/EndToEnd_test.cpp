// End-to-end runs of the host (tests/app/HostRun.h): the board, the cash loop, the screens, how runs end.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "tests/app/HostRun.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

using namespace HostTest;

constexpr int kColumns = 5;

struct Pair {
    int x0, y0, x1, y1;
    std::string Drag() const {
        return "drag " + std::to_string(x0) + "," + std::to_string(y0) + " " + std::to_string(x1) + "," +
               std::to_string(y1);
    }
};

// Two side-by-side cells of one grade (below 10, so the merge stays an ordinary tile): a legal two-tile
// chain on any board.
std::optional<Pair> FindPair(const std::vector<int>& grades) {
    const int rows = static_cast<int>(grades.size()) / kColumns;
    auto at = [&](int x, int y) { return grades[x + y * kColumns]; };
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            if (at(x, y) <= 0 || at(x, y) >= 10) {
                continue;
            }
            if (x + 1 < kColumns && at(x + 1, y) == at(x, y)) {
                return Pair{x, y, x + 1, y};
            }
            if (y + 1 < rows && at(x, y + 1) == at(x, y)) {
                return Pair{x, y, x, y + 1};
            }
        }
    }
    return std::nullopt;
}

TEST_F(EndToEnd, BootsToGameStart) {
    const HostRun run = Run("boot", {"--max-ms", "1000"});
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto events = ReadEvents(Events("boot"));
    ASSERT_EQ(Bus(events, "GameStart").size(), 1u);
    bool hud = false;
    for (const auto& e : events) {
        hud = hud || (e.value("screen", "") == "GameUI" && e.value("open", false));
    }
    EXPECT_TRUE(hud) << "the HUD opened";
    const json level = ReadLevel(Data("boot"));
    ASSERT_TRUE(level.is_object());
    const auto grades = Grades(level);
    ASSERT_FALSE(grades.empty());
    EXPECT_EQ(grades.size() % kColumns, 0u);
    for (int g : grades) {
        EXPECT_GT(g, 0) << "a fresh board is full";
    }
    EXPECT_EQ(level["Score"], 0);
}

// The first move of a seeded game: a two-tile chain of the boot board, dragged once the redeem SDK is
// open (about 2 s after the start, when the simulated attribution arrives).
struct FirstMove {
    std::vector<int> before;
    Pair pair;
};

class FirstMoveRun : public EndToEnd {
protected:
    std::optional<FirstMove> Drag() {
        FirstMove move;
        move.before = BootBoard();
        const auto pair = FindPair(move.before);
        if (!pair) {
            ADD_FAILURE() << "no two equal neighbours on the seeded board";
            return std::nullopt;
        }
        move.pair = *pair;
        const auto script = Write("drag.txt", "wait 2500\n" + pair->Drag() + "\nwait 4000\n");
        const HostRun run = Run("drag", {"--script", script.string()});
        if (run.exit != 0) {
            ADD_FAILURE() << run.err;
            return std::nullopt;
        }
        return move;
    }
};

// A two-tile chain merges into the last cell one grade up, the first cell empties, its column falls by
// one and the top of that column is refilled; every other cell stays.
TEST_F(FirstMoveRun, DragChangesTheSavedBoardByTheRules) {
    const auto move = Drag();
    ASSERT_TRUE(move);
    const auto& before = move->before;
    const auto* pair = &move->pair;
    const json level = ReadLevel(Data("drag"));
    const auto after = Grades(level);
    ASSERT_EQ(after.size(), before.size());
    const int rows = static_cast<int>(before.size()) / kColumns;
    auto idx = [](int x, int y) { return x + y * kColumns; };
    std::vector<int> expected = before;
    const int grade = before[idx(pair->x0, pair->y0)];
    expected[idx(pair->x1, pair->y1)] = grade + 1;
    // The first cell leaves its column: what stood above it falls one row.
    for (int y = pair->y0; y + 1 < rows; ++y) {
        expected[idx(pair->x0, y)] = expected[idx(pair->x0, y + 1)];
    }
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            if (x == pair->x0 && y == rows - 1) {
                EXPECT_GT(after[idx(x, y)], 0) << "the refill of the top cell";
                continue;
            }
            EXPECT_EQ(after[idx(x, y)], expected[idx(x, y)])
                << "cell " << x << "," << y << " after " << pair->Drag();
        }
    }
    EXPECT_GT(level["Score"].get<double>(), 0);
}

TEST_F(FirstMoveRun, FirstScoringMoveSendsFreePPAndOpensThePayPalPanel) {
    ASSERT_TRUE(Drag());
    const auto events = ReadEvents(Events("drag"));
    const auto panels = Bus(events, "FXPanel");
    ASSERT_FALSE(panels.empty()) << "no cash pop after the first scoring move";
    EXPECT_EQ(panels.front()["data"]["Data"]["Name"], "FreePP");
    EXPECT_EQ(panels.front()["data"]["Data"]["FXResult"]["currency"], "PayPal");
    bool collectPanel = false;
    for (const auto& e : events) {
        collectPanel = collectPanel || (e.value("screen", "") == "UIVexaCollectPP" && e.value("open", false));
    }
    EXPECT_TRUE(collectPanel) << "the PayPal collect panel did not open";
}

// ------------------------------------------------------------------------------------- the cash loop

// Matchers of a screen line (opened or closed) and of a sound played.
auto ScreenLine(std::string name, bool open) {
    return [name = std::move(name), open](const json& e) {
        return e.value("screen", "") == name && e.value("open", !open) == open;
    };
}
auto Played(std::string clip) {
    return [clip = std::move(clip)](const json& e) { return e.value("audio", "") == "play" && e.value("clip", "") == clip; };
}

// Whether the scene dump's first object of that name is active itself ("Name (inactive) pos=..." is not).
bool DumpedActive(const std::string& dump, const std::string& name) {
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.compare(start, name.size() + 1, name + " ") == 0) {
            return line.find(" (inactive)", start) != start + name.size();
        }
    }
    return false;
}


// On the server's clock: the seconds online since the start go into the daily record at the pause,
// and the quit right after it stores nothing more.
TEST_F(CashLoop, OnlineSecondsAndTheOfflineStampAreStoredOnceAtPauseAndQuit) {
    const auto script = Write("online.txt", "wait 190000\npause on\nquit\n");
    const HostRun run = Run("online", {"--script", script.string()});
    ASSERT_EQ(run.exit, 0) << run.err;
    const json daily = ReadRecord(Data("online") / "DailyEntity_1");
    ASSERT_TRUE(daily.is_object()) << ReadFile(Data("online") / "DailyEntity_1");
    EXPECT_EQ(daily["OnlineCanGainTimes"], 1);  // past the 180 s of the first step
    // Counted from the controller's start, a few hundred ms into the run, up to the pause at 190.4 s.
    EXPECT_GE(daily["TodayOnlineSec"].get<int64_t>(), 188);
    EXPECT_LE(daily["TodayOnlineSec"].get<int64_t>(), 190);
    const std::string stored =
        "offline time stamp : " + std::to_string(daily["OfflineTimeStamp"].get<int64_t>());
    const size_t at = run.err.find(stored);
    EXPECT_NE(at, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("offline time stamp", at + 1), std::string::npos) << "stored twice: " << run.err;
    EXPECT_GE(daily["OfflineTimeStamp"].get<int64_t>(), kServerNowMs / 1000 + 188);
    EXPECT_FALSE(fs::exists(Data("online") / "VexaDailyEntity_1"));
}

// The first scoring move's free PayPal pop: the PayPal tutorial follows the pop's panel once autoplay
// has closed it, and follows at once when the server's rule gives no pop for it.
TEST_F(CashLoop, TheFreePopEndsInThePayPalTutorialWithOrWithoutAPanel) {
    struct Case {
        const char* name;
        bool pops;
    };
    for (const Case c : {Case{"pop", true}, Case{"nopop", false}}) {
        SCOPED_TRACE(c.name);
        json answer = DevelopmentAnswer();
        if (!c.pops) {
            for (auto& rule : PayPal(answer)["pop_rules"]) {
                if (rule["event"] == "FreePP") {
                    rule["name"] = "event_with_rate";
                    rule["param"] = "0";
                }
            }
        }
        Serve(answer);
        const HostRun run = Run(c.name, {"--autoplay", "1", "--view"});
        ASSERT_EQ(run.exit, 0) << run.err;
        const auto events = ReadEvents(Events(c.name));
        const int open = IndexOf(events, [](const json& e) { return IsBus(e, "FXOpen"); });
        ASSERT_GE(open, 0);
        EXPECT_EQ(events[open]["data"]["Open"], true);
        const int tutorial = IndexOf(events, [](const json& e) { return IsBus(e, "EPaypalTutorial"); });
        ASSERT_GT(tutorial, open);
        EXPECT_EQ(IndexOf(
                      events, [](const json& e) { return IsBus(e, "EPaypalTutorial"); }, tutorial + 1),
                  -1);
        const int panel = IndexOf(events, [](const json& e) { return IsBus(e, "FXPanel"); });
        if (!c.pops) {
            EXPECT_EQ(panel, -1);
            continue;
        }
        ASSERT_GT(panel, open);
        EXPECT_EQ(events[panel]["data"]["Data"]["Name"], "FreePP");
        // The panel reports its result as it goes away: the tutorial comes after its close, not before.
        const int closed = IndexOf(
            events,
            [](const json& e) {
                return IsBus(e, "EventModelUI") && e["data"]["UIName"] == "UIVexaCollectPP" &&
                       e["data"]["IsOpen"] == false;
            },
            panel);
        ASSERT_GT(closed, panel) << "autoplay did not close the PayPal panel";
        EXPECT_GT(tutorial, closed);
    }
}

// The road of one redeem from the HUD: the first PayPal click below the first item opens the wallet
// countdown, whose end the open of the redeem SDK set to its time plus the shipped wait (259200 s).
TEST_F(CashLoop, ThePayPalButtonOpensTheWalletCountdown) {
    Serve(DevelopmentAnswer());
    const auto script =
        Write("wallet.txt", "wait 5000\nclick UIRoot/GameUI/UIVexaBtnGroup/BtnPP\nwait 1000\nquit\n");
    const HostRun run = Run("wallet", {"--script", script.string()});
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto events = ReadEvents(Events("wallet"));
    const int open = IndexOf(events, [](const json& e) { return IsBus(e, "FXOpen"); });
    ASSERT_GE(open, 0);
    const int wallet = IndexOf(
        events, [](const json& e) { return e.value("screen", "") == "UIVexaPPWalletPre" && e.value("open", false); },
        open);
    EXPECT_GT(wallet, open);
    const json shop = ReadRecord(Data("wallet") / "ShopEntity_1");
    ASSERT_TRUE(shop.is_object());
    const int64_t stamp = shop["PPWalletPreFinishTimeStamp"].get<int64_t>();
    // The SDK opens within the first seconds of the run, on the server's clock.
    EXPECT_GE(stamp, kServerNowMs / 1000 + 259200);
    EXPECT_LE(stamp, kServerNowMs / 1000 + 259200 + 5);
}

// The fly gift waits the shipped interval (180 s) from the redeem SDK's opening in the first seconds,
// hidden, then flies in the HUD.
TEST_F(CashLoop, TheFlyGiftFliesAfterItsInterval) {
    Serve(DevelopmentAnswer());
    for (const auto& [wait, flying] : {std::pair{"170000", false}, std::pair{"190000", true}}) {
        const std::string name = std::string("flygift") + wait;
        const auto script = Write(name + ".txt", std::string("wait ") + wait + "\nquit\n");
        const HostRun run = Run(name, {"--script", script.string(), "--dump"});
        ASSERT_EQ(run.exit, 0) << run.err;
        const size_t gift = run.out.find("BtnFlyGift");
        ASSERT_NE(gift, std::string::npos) << run.out;
        const std::string line = run.out.substr(gift, run.out.find('\n', gift) - gift);
        EXPECT_EQ(line.find("(inactive)") == std::string::npos, flying) << "after " << wait << " ms: " << line;
    }
}

// The HUD's delayed entry buttons on a first game: the daily one from 60 s of uptime, the lottery one
// from twice that; a dump before 120 s shows the first only.
TEST_F(CashLoop, TheDailyAndLotteryButtonsComeInAfterTheirDelays) {
    Serve(DevelopmentAnswer());
    const struct {
        const char* name;
        int waitMs;
        bool lotto;
    } runs[] = {{"early", 90000, false}, {"late", 125000, true}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        const auto script = Write(std::string(r.name) + ".txt", "wait " + std::to_string(r.waitMs) + "\n");
        const HostRun run = Run(r.name, {"--script", script.string(), "--dump"});
        ASSERT_EQ(run.exit, 0) << run.err;
        EXPECT_TRUE(DumpedActive(run.out, "BtnDaily")) << run.out;
        EXPECT_EQ(DumpedActive(run.out, "BtnLotto"), r.lotto);
    }
}

// The time gift of a fresh record can be claimed at once, whatever the clock: its click opens the
// trophy gift screen.
TEST_F(CashLoop, TheTimeGiftOfAFreshRecordOpensTheTrophyScreen) {
    Serve(DevelopmentAnswer());
    const auto script =
        Write("gift.txt", "wait 5000\nclick UIRoot/GameUI/UIVexaBtnGroup/BtnTimeGift\nwait 1000\nquit\n");
    const HostRun run = Run("gift", {"--script", script.string()});
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_GE(IndexOf(ReadEvents(Events("gift")), ScreenLine("UIVexaTrophyPP", true)), 0);
}

// The HUD's entry buttons open their screens, each once the button shows: the lottery one on a first
// game from 120 s of uptime.
TEST_F(CashLoop, EntryButtonsOpenTheirScreens) {
    Serve(DevelopmentAnswer());
    const struct {
        const char* name;
        int waitMs;
        const char* button;
        const char* screen;
    } runs[] = {{"lotto", 125000, "BtnLotto", "UIVexaLotto"}, {"task", 5000, "BtnTask", "UINoviceTask"}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        const auto script = Write(std::string(r.name) + ".txt", "wait " + std::to_string(r.waitMs) +
                                                                    "\nclick UIRoot/GameUI/UIVexaBtnGroup/" +
                                                                    r.button + "\nwait 1000\nquit\n");
        const HostRun run = Run(r.name, {"--script", script.string()});
        ASSERT_EQ(run.exit, 0) << run.err;
        EXPECT_GE(IndexOf(ReadEvents(Events(r.name)), ScreenLine(r.screen, true)), 0);
    }
}

// A draw waits to be played (the lottery guide done, so the draw at the start's first tick leaves its
// result pending): the lottery button's screen rolls the balls to the "Roll" loop (about a minute), then
// shows the result.
TEST_F(CashLoop, TheLotteryButtonPlaysAPendingDraw) {
    Serve(DevelopmentAnswer());
    fs::create_directories(Data("draw"));
    std::ofstream(Data("draw") / "LottoEntity_1", std::ios::binary) << "\xEF\xBB\xBF" << R"({"TutorialID":1,"Id":1})";
    const auto script = Write("draw.txt",
                              "wait 125000\nclick UIRoot/GameUI/UIVexaBtnGroup/BtnLotto\nwait 90000\nquit\n");
    const HostRun run = Run("draw", {"--script", script.string()});
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto events = ReadEvents(Events("draw"));
    const int open = IndexOf(events, ScreenLine("UIVexaLotto", true));
    ASSERT_GE(open, 0);
    const int roll = IndexOf(events, Played("Roll"), open);
    EXPECT_GT(roll, open);
    EXPECT_GT(IndexOf(events, Played("Roll"), roll + 1), roll) << "the sound loops while the balls roll";
    EXPECT_GT(IndexOf(events, ScreenLine("UIGetRewards", true), roll), roll);
}

// The daily button, in from 60 s: day 1's cell signs in, the screen closes with its sound, and the daily
// record counts the sign.
TEST_F(CashLoop, TheDailyButtonLeadsToTheFirstSignIn) {
    Serve(DevelopmentAnswer());
    const auto script = Write("daily.txt",
                              "wait 61000\nclick UIRoot/GameUI/UIVexaBtnGroup/BtnDaily\nwait 1000\n"
                              "click UIRoot/UIVexaDaily/Panel/Items/Day1/Btn\nwait 1000\nquit\n");
    const HostRun run = Run("daily", {"--script", script.string()});
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto events = ReadEvents(Events("daily"));
    const int open = IndexOf(events, ScreenLine("UIVexaDaily", true));
    ASSERT_GE(open, 0);
    const int sound = IndexOf(events, Played("ui_pop_close"), open);
    const int closed = IndexOf(events, ScreenLine("UIVexaDaily", false), open);
    EXPECT_GT(sound, open);
    EXPECT_GT(closed, sound);
    const json daily = ReadRecord(Data("daily") / "DailyEntity_1");
    ASSERT_TRUE(daily.is_object());
    EXPECT_EQ(daily["SignCount"], 1);
}

// Past the first online step (180 s), the daily screen's claim asks the cash service for "OnlineAM"
// and counts the claim in the daily record.
TEST_F(CashLoop, TheDailyButtonLeadsToTheFirstOnlineReward) {
    Serve(DevelopmentAnswer());
    const auto script = Write("online.txt",
                              "wait 190000\nclick UIRoot/GameUI/UIVexaBtnGroup/BtnDaily\nwait 1000\n"
                              "click UIRoot/UIVexaDaily/Panel/Online/BtnClaim\nwait 3000\nquit\n");
    const HostRun run = Run("online", {"--script", script.string()});
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto events = ReadEvents(Events("online"));
    const int open = IndexOf(events, ScreenLine("UIVexaDaily", true));
    ASSERT_GE(open, 0);
    EXPECT_GT(IndexOf(events,
                      [](const json& e) {
                          return (IsBus(e, "FXPanel") && e["data"].dump().find("OnlineAM") != std::string::npos) ||
                                 (IsBus(e, "FXMoney") && e["data"].value("Currency", "") == "Amazon");
                      },
                      open),
              open);
    const json daily = ReadRecord(Data("online") / "DailyEntity_1");
    ASSERT_TRUE(daily.is_object());
    EXPECT_EQ(daily["TodayGainOnlineTimes"], 1);
}

// The spin button's screen: a start turns the reels, the deal after the 2.5 s turn deals; after the
// screen was closed and opened again, a second start the same day asks for its rewarded ad.
TEST_F(CashLoop, TheSpinButtonOpensTheSpinGame) {
    Serve(DevelopmentAnswer());
    const auto script = Write("spin.txt",
                              "wait 5000\nclick UIRoot/GameUI/UIVexaBtnGroup/BtnSpin\nwait 1000\n"
                              "click UIRoot/UIVexaSpin/Panel/BtnStart\nwait 3000\n"
                              "click UIRoot/UIVexaSpin/Panel/BtnRound\nwait 3000\n"
                              "click UIRoot/UIVexaSpin/Panel/BtnReturn\nwait 1000\n"
                              "click UIRoot/GameUI/UIVexaBtnGroup/BtnSpin\nwait 1000\n"
                              "click UIRoot/UIVexaSpin/Panel/BtnStart\nwait 1000\nquit\n");
    const HostRun run = Run("spin", {"--script", script.string()});
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto events = ReadEvents(Events("spin"));
    const int open = IndexOf(events, ScreenLine("UIVexaSpin", true));
    ASSERT_GE(open, 0);
    const int reels = IndexOf(events, Played("spin_Reels"), open);
    EXPECT_GT(reels, open);
    EXPECT_GT(IndexOf(events, Played("spin_deal"), reels), reels);
    const int closed = IndexOf(events, ScreenLine("UIVexaSpin", false), open);
    ASSERT_GT(closed, open);
    const int again = IndexOf(events, ScreenLine("UIVexaSpin", true), closed);
    ASSERT_GT(again, closed);
    EXPECT_GT(IndexOf(events,
                      [](const json& e) {
                          return e.value("native", "") == "showReward" &&
                                 e["args"].dump().find("Ad_SpinStart") != std::string::npos;
                      },
                      again),
              again);
}

// A free pop's money flies coins to the PayPal button: their flight sound follows the money event.
TEST_F(CashLoop, PayPalMoneyPlaysTheCoinFlightSound) {
    Serve(DevelopmentAnswer());
    const HostRun run = Run("coins", {"--autoplay", "1"});
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto events = ReadEvents(Events("coins"));
    const int money = IndexOf(events, [](const json& e) {
        return IsBus(e, "FXMoney") && e["data"].value("Currency", "") == "PayPal";
    });
    ASSERT_GE(money, 0);
    const int sound = IndexOf(
        events,
        [](const json& e) { return e.contains("audio") && e.value("clip", "").find("pp_fly") != std::string::npos; },
        money);
    EXPECT_GT(sound, money);
}

// A redeem order in its ad window, with an item that asks for 3 ads: the collect panels' rewarded ads
// activate it on the third and finish it with the next RedeemFasterAdNumber (5) ads, with the tip once;
// later ads leave it alone.
TEST_F(CashLoop, RewardedAdsActivateAndFinishARedeemOrder) {
    json answer = DevelopmentAnswer();
    bool found = false;
    for (auto& item : PayPal(answer)["item_configs"]) {
        if (item["item_name"] == "g1") {
            item["item_conditions"].push_back(
                {{"name", "show_ad_number"}, {"param", "3"}, {"op", "moreThan"}});
            found = true;
        }
    }
    ASSERT_TRUE(found);
    Serve(answer);
    fs::create_directories(Data("ads"));
    std::ofstream(Data("ads") / "ShopEntity_1", std::ios::binary)
        << "\xEF\xBB\xBF"
        << R"({"RedeemDatas":{"PayPal_g1":{"ItemName":"g1","ExchangeTicksCondi":4000000000,"RedeemCashAmount":4.0}},"Id":1})";
    const HostRun run = Run("ads", {"--autoplay", "40"});
    ASSERT_EQ(run.exit, 0) << run.err;

    const auto events = ReadEvents(Events("ads"));
    int given = 0;
    std::vector<int> refreshedAfter;  // per refresh, how many completed ads came before it
    std::vector<int> tipsAfter;
    for (const auto& e : events) {
        if (IsBus(e, "ADEvent") && e["data"]["Status"] == "GIVEN") {
            ++given;
        } else if (IsBus(e, "EventRedeemAdNumberRefresh")) {
            refreshedAfter.push_back(given);
        } else if (IsBus(e, "EventTipMessage") &&
                   e["data"]["Message"] == "The order will be finished within 3～15 working days.") {
            tipsAfter.push_back(given);
        }
    }
    ASSERT_GT(given, 8) << "too few rewarded ads in the run to see the order finished";
    EXPECT_EQ(refreshedAfter, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(tipsAfter, std::vector<int>{8});

    const json order = ReadRecord(Data("ads") / "ShopEntity_1")["RedeemDatas"]["PayPal_g1"];
    EXPECT_EQ(order["AdNumber_Condi"], 3);
    EXPECT_EQ(order["AdNumberFastter"], 5);
    EXPECT_GT(order["ExchangeTicksActiveOrder"].get<int64_t>(), 0);
    EXPECT_GT(order["ExchangeTicksDisapper"].get<int64_t>(), 0);
    EXPECT_EQ(order["ExchangeTicksCondi"], 4000000000LL);
}

// The settings screen: opened and closed by clicks, "EventModelUI" 1 then 0, and a drag while it is
// open leaves the saved board as it was; once it is closed, the same drag plays.
// No server: the game keeps the device clock, started a minute before the 06:00 draw (UTC as local).
TEST_F(EndToEnd, TheLotteryDrawsThe0600SlotOnTheTick) {
    TestSupport::ScopedTimeZone zone("UTC");
    const int64_t fiveFiftyNine = 1798351140;  // 2026-12-27 05:59:00 UTC
    const fs::path script = Write("lotto.txt", "wait 120000\n");
    const HostRun run = Run("lotto", {"--server", "http://127.0.0.1:9", "--start-time",
                                      std::to_string(fiveFiftyNine), "--script", script.string()});
    ASSERT_EQ(run.exit, 0) << run.err;
    const json lotto = ReadRecord(Data("lotto") / "LottoEntity_1");
    ASSERT_TRUE(lotto["LottoRecords"].is_array() && !lotto["LottoRecords"].empty()) << lotto.dump();
    EXPECT_EQ(lotto["LottoRecords"].back()["LottoTicks"], fiveFiftyNine + 60);
    EXPECT_EQ(lotto["LastDrawTicks"], fiveFiftyNine + 60);
    EXPECT_NE((run.out + run.err).find("DrawLotto : 2026-12-27 06:00:01 tick " + std::to_string(fiveFiftyNine + 60)),
              std::string::npos);
}

TEST_F(EndToEnd, SettingsScreenLocksTheBoardWhileOpen) {
    const auto before = BootBoard();
    const auto pair = FindPair(before);
    ASSERT_TRUE(pair);
    const std::string settings =
        "wait 500\n"
        "click UIRoot/GameUI/SettingBtn\n"
        "wait 1000\n" +
        pair->Drag() +
        "\n"
        "wait 1000\n"
        "click UIRoot/SettingUI/Panel/ReturnBtn\n"
        "wait 1000\n";
    const HostRun run = Run("settings", {"--script", Write("settings.txt", settings).string()});
    ASSERT_EQ(run.exit, 0) << run.err;

    const auto modal = Bus(ReadEvents(Events("settings")), "EventModelUI");
    ASSERT_EQ(modal.size(), 2u);
    EXPECT_EQ(modal[0]["data"], (json{{"ModelUICount", 1}, {"UIName", "SettingUI"}, {"IsOpen", true}}));
    EXPECT_EQ(modal[1]["data"], (json{{"ModelUICount", 0}, {"UIName", "SettingUI"}, {"IsOpen", false}}));
    const json level = ReadLevel(Data("settings"));
    EXPECT_EQ(Grades(level), before) << "the board moved under the settings screen";
    EXPECT_EQ(level["Score"], 0);

    const std::string after = settings + pair->Drag() + "\nwait 2000\n";
    const HostRun again = Run("unlocked", {"--script", Write("unlocked.txt", after).string()});
    ASSERT_EQ(again.exit, 0) << again.err;
    EXPECT_NE(Grades(ReadLevel(Data("unlocked"))), before) << "the board stayed locked after the close";
}

TEST_F(EndToEnd, SameSeedAndScriptWriteTheSameLog) {
    const auto pair = FindPair(BootBoard());
    ASSERT_TRUE(pair);
    const auto script = Write(
        "again.txt", "wait 300\n" + pair->Drag() + "\nwait 3000\nclick UIRoot/GameUI/SettingBtn\nwait 500\n");
    const HostRun first = Run("first", {"--script", script.string()});
    const HostRun second = Run("second", {"--script", script.string()});
    ASSERT_EQ(first.exit, 0) << first.err;
    ASSERT_EQ(second.exit, 0) << second.err;
    const std::string log = ReadFile(Events("first"));
    EXPECT_GT(ReadEvents(Events("first")).size(), 10u);
    EXPECT_EQ(log, ReadFile(Events("second")));
    // The transport key travels with every request and never reaches the log or the console.
    EXPECT_EQ(log.find(kTransportKey), std::string::npos);
    EXPECT_EQ(first.err.find(kTransportKey), std::string::npos);
    EXPECT_EQ(first.out.find(kTransportKey), std::string::npos);
}

// The collect panel's button closes the panel, which frees its page while the press is still going
// on: the run goes on and the next pop opens a fresh panel (under AddressSanitizer this catches a read
// of the freed page). An unreadable gaming record makes the first-move panels come again.
TEST_F(EndToEnd, AutoplayPressesThroughTheCollectPanels) {
    struct Case {
        const char* name;
        const char* gamingRecord;  // the text of "VexaGamingEntity_1" before the run; null: none
    };
    const Case cases[] = {{"fresh", nullptr}, {"corrupt", "{\"FragAdDic\":{"}};
    for (const auto& c : cases) {
        if (c.gamingRecord != nullptr) {
            fs::create_directories(Data(c.name));
            std::ofstream(Data(c.name) / "VexaGamingEntity_1", std::ios::binary) << c.gamingRecord;
        }
        const HostRun run = Run(c.name, {"--autoplay", "6"});
        ASSERT_EQ(run.exit, 0) << c.name << ": " << run.err;
        int opened = 0;
        int closed = 0;
        for (const auto& e : ReadEvents(Events(c.name))) {
            if (e.value("screen", "").rfind("UIVexaCollect", 0) == 0) {
                (e.value("open", false) ? opened : closed) += 1;
            }
        }
        EXPECT_GE(opened, 2) << c.name << ": the first two scoring moves each open a collect panel";
        EXPECT_EQ(closed, opened) << c.name << ": autoplay pressed every panel closed";
    }
}

// The second scoring move's free Amazon pop: its panel plays its sounds, and once it closes the rating
// prompt opens, which autoplay rates and submits.
TEST_F(EndToEnd, AutoplayRatesAfterTheFreeAmazonPanel) {
    const HostRun run = Run("rate", {"--autoplay", "2"});
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto events = ReadEvents(Events("rate"));
    auto screen = [](const std::string& name, bool open) {
        return [name, open](const json& e) { return e.value("screen", "") == name && e.value("open", !open) == open; };
    };
    const int amOpen = IndexOf(events, screen("UIVexaCollectAM", true));
    ASSERT_GE(amOpen, 0) << "no Amazon panel after the second scoring move";
    const int amClosed = IndexOf(events, screen("UIVexaCollectAM", false), amOpen);
    const int rateOpen = IndexOf(events, screen("UIRate", true), amClosed);
    const int rateClosed = IndexOf(events, screen("UIRate", false), rateOpen);
    EXPECT_GT(amClosed, amOpen);
    EXPECT_GT(rateOpen, amClosed) << "the rating prompt follows the Amazon panel";
    EXPECT_GT(rateClosed, rateOpen) << "autoplay closed the rating prompt";
    // The panel's sounds, in order, while it is open.
    auto played = [](const std::string& clip) {
        return [clip](const json& e) { return e.value("audio", "") == "play" && e.value("clip", "") == clip; };
    };
    const int open = IndexOf(events, played("ui_pop_open"), amOpen);
    const int cash = IndexOf(events, played("pp_cash"), open);
    const int close = IndexOf(events, played("ui_pop_close"), cash);
    EXPECT_GE(open, 0);
    EXPECT_GT(cash, open);
    EXPECT_GT(close, cash);
    EXPECT_LE(close, amClosed);
}

// A run that ends while the free PayPal panel is open shows its progress and tip in the scene dump.
TEST_F(EndToEnd, DumpShowsTheOpenPanelsTexts) {
    const auto board = BootBoard();
    const auto pair = FindPair(board);
    ASSERT_TRUE(pair) << "no two connectable neighbours on the boot board";
    const auto script = Write("panel.txt", "wait 1500\n" + pair->Drag() + "\nwait 6000\nquit\n");
    const HostRun run = Run("dump", {"--script", script.string(), "--dump"});
    ASSERT_EQ(run.exit, 0) << run.err;
    const size_t panel = run.out.find("UIVexaCollectPP");
    ASSERT_NE(panel, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("/200.00", panel), std::string::npos) << "the progress toward the first item";
    EXPECT_NE(run.out.find("to exchange money!", panel), std::string::npos) << "the money tip";
}

TEST_F(EndToEnd, AutoplayPlaysItsMovesAndShowsThem) {
    const HostRun run = Run("auto", {"--autoplay", "4", "--view"});
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_NE(run.out.find("move 4  score "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("summary: 4 moves"), std::string::npos) << run.out;
    EXPECT_GT(ReadLevel(Data("auto"))["Score"].get<double>(), 0);
}

// Busy threads on every core until stopped, or until their time is up should the test never stop them.
class CpuLoad {
public:
    explicit CpuLoad(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        const unsigned n = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i) {
            threads_.emplace_back([this, until] {
                uint64_t x = 1;
                while (!stop_.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < until) {
                    for (int k = 0; k < 100000; ++k) {
                        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
                    }
                }
                sink_.fetch_add(x, std::memory_order_relaxed);
            });
        }
    }
    ~CpuLoad() {
        stop_ = true;
        for (auto& t : threads_) {
            t.join();
        }
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> sink_{0};
    std::vector<std::thread> threads_;
};

// Where two texts of lines part: the line number and both lines; empty when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream in1(a);
    std::istringstream in2(b);
    std::string l1;
    std::string l2;
    for (int line = 1;; ++line) {
        const bool more1 = static_cast<bool>(std::getline(in1, l1));
        const bool more2 = static_cast<bool>(std::getline(in2, l2));
        if (!more1 && !more2) {
            return a == b ? "" : "the last line ends differently";
        }
        if (more1 != more2 || l1 != l2) {
            return "line " + std::to_string(line) + ":\n  " + (more1 ? l1 : "(end)") + "\n  " +
                   (more2 ? l2 : "(end)");
        }
    }
}

// Every file of a data folder, by name.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        out[entry.path().filename().string()] = ReadFile(entry.path());
    }
    return out;
}

// A run is a function of its seed, start time, script, data folder and server alone: three at once
// against one server, on a machine kept busy (which is when network answers come in another order), write
// the same event log and the same records.
TEST_F(EndToEnd, ConcurrentRunsOnABusyMachineRepeatExactly) {
    constexpr int kRuns = 3;
    std::vector<HostRun> runs(kRuns);
    {
        CpuLoad load(std::chrono::seconds(120));
        std::vector<std::thread> hosts;
        for (int i = 0; i < kRuns; ++i) {
            hosts.emplace_back([this, &runs, i] {
                runs[i] = Run("busy" + std::to_string(i), {"--autoplay", "200"});
            });
        }
        for (auto& t : hosts) {
            t.join();
        }
    }
    for (const HostRun& run : runs) {
        ASSERT_EQ(run.exit, 0) << run.err;
        EXPECT_NE(run.out.find("summary: 200 moves"), std::string::npos) << run.out;
    }
    const std::string log = ReadFile(Events("busy0"));
    EXPECT_NE(log.find("\"http\":\"POST\""), std::string::npos) << "the log holds the HTTP traffic";
    const auto records = Files(Data("busy0"));
    EXPECT_TRUE(records.count("LevelEntity"));
    for (int i = 1; i < kRuns; ++i) {
        const std::string name = "busy" + std::to_string(i);
        EXPECT_EQ(FirstDifference(log, ReadFile(Events(name))), "") << name << " wrote another event log";
        const auto other = Files(Data(name));
        EXPECT_EQ(other.size(), records.size()) << name;
        for (const auto& [file, text] : records) {
            EXPECT_EQ(FirstDifference(text, other.count(file) ? other.at(file) : ""), "")
                << name << "/" << file;
        }
    }
}

// The demo's road: the redeem-server program with the development configuration on a free port; the
// host's redeem SDK opens against it.
TEST_F(EndToEnd, RedeemServerProgramOpensTheSdk) {
    json config = json::parse(ReadFile(kServerConfig));
    config["storePath"] = (dir_ / "program.db").string();
    const fs::path configFile = Write("program.json", config.dump());
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(kServerBinary, kServerBinary, "--config", configFile.c_str(), "--port", "0",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string first;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') {
        first += c;
    }
    const std::string prefix = "listening on 127.0.0.1:";
    std::string port = first.rfind(prefix, 0) == 0 ? first.substr(prefix.size()) : "";
    HostRun run;
    if (!port.empty()) {
        run = Run("program", {"--server", "http://127.0.0.1:" + port, "--max-ms", "3000"});
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    ::close(out[0]);
    ASSERT_FALSE(port.empty()) << "redeem-server said: " << first;
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto open = Bus(ReadEvents(Events("program")), "FXOpen");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]["data"]["Open"], true);
}

// How runs end: as asked (0), or with a message and a non-zero status.
TEST_F(EndToEnd, ExitStatusAndMessage) {
    struct Case {
        const char* name;
        std::string script;  // empty: none
        std::vector<std::string> args;
        int exit;
        const char* says;
    };
    const fs::path empty = dir_ / "no-assets";
    fs::create_directories(empty);
    const Case cases[] = {
        {"quit", "wait 100\nquit\nclick UIRoot/NoSuchScreen/Button\n", {}, 0, ""},
        {"bad-line", "wait 10\njump 3\n", {}, 2, "line 2: unknown command \"jump\""},
        {"bad-screen", "", {"--screen", "wide"}, 2, "--screen"},
        {"no-object", "click UIRoot/NoSuchScreen/Button\n", {}, 1, "line 1: no active object at"},
        // A 1080x1920 screen gives 7 rows: refused before the run starts.
        {"off-board",
         "drag 0,7 1,7\n",
         {"--screen", "1080x1920", "--max-ms", "20000"},
         2,
         "line 1: cell 0,7 is off"},
        {"escaped", "click UIRoot/\x1b[2JNo\n", {}, 1, "no active object at \"UIRoot/\\x1b[2JNo\""},
        {"no-boot", "", {"--assets", empty.string()}, 1, "boot failed"},
        {"short-run", "", {"--max-ms", "200"}, 0, ""},
        {"cut-short", "wait 5000\nwait 5000\n", {"--max-ms", "3000"}, 1, "stopped at --max-ms"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        if (!c.script.empty()) {
            args.push_back("--script");
            args.push_back(Write(std::string(c.name) + ".txt", c.script).string());
        }
        const HostRun run = Run(c.name, args);
        EXPECT_EQ(run.exit, c.exit) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
    }
}

}  // namespace
