// The pop decision: cash-rule tiers, coin rules, pacing and the building of the rules.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/io/Preferences.h"
#include "services/vexa/ConfigParser.h"
#include "services/vexa/VexaConfig.h"
#include "services/vexa/VexaPopManager.h"
#include "services/vexa/VexaStore.h"
#include "support/ScopedTimeZone.h"

namespace {

using namespace VexaNS;

// A preferences store for the judge values, and a scripted random source.
class Rules : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart, and the counter separates
    // the tests within one process, so no two share a preferences file.
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() / ("tilechain-rules-" + std::to_string(::getpid()) +
                                                          "-" + std::to_string(counter_++) + ".json");
        prefs_ = std::make_unique<Io::Preferences>(file_);
        VexaStore::Bind(prefs_.get());
    }
    // The store is unbound before the preferences are destroyed, so it is not left with a dangling
    // pointer. The file is removed last, once its owner is gone.
    void TearDown() override {
        VexaStore::Bind(nullptr);
        prefs_.reset();
        std::filesystem::remove(file_);
    }

    // Builds a rule for the event "LevelPP". The defaults give a random coin with an empty coin
    // number, so a pacing test needs to name just the rule and its parameter.
    static PopRule Rule(std::string name, std::string param, PickCondition pick = PickCondition::ad,
                        std::string coin = "rand_coin", std::string coinNum = "") {
        return PopRule{std::move(name),   pick, std::move(param), "LevelPP", std::move(coin),
                       std::move(coinNum)};
    }
    // Goes through the parser, as a real configuration does. The clock lambda reads the fixture's
    // now on each call, so a test moves time by assigning to it, even after the rule is built.
    std::unique_ptr<BaseEventPopManager> Pacing(const PopRule& rule) {
        Core::Result<std::unique_ptr<BaseEventPopManager>> parsed =
            ConfigParser::ParsePopRule(rule, {&random, [this] { return now; }});
        EXPECT_TRUE(parsed.ok()) << parsed.status().ToString();
        return std::move(parsed).value_or(nullptr);
    }
    static ValueLimit Limit(float min, float max,
                            CashRuleManagerType type = CashRuleManagerType::CostTotalCashRule) {
        return ValueLimit{type, min, max};
    }

    Core::LogCapture log_;
    Core::ScriptedRandom random;
    int64_t now = 1700000000;
    std::filesystem::path file_;
    std::unique_ptr<Io::Preferences> prefs_;
    // Static because gtest makes a new fixture object for each test; an ordinary member would
    // start at 0 every time and repeat the file name.
    static inline int counter_ = 0;
};

TEST_F(Rules, TiersArePickedByTheBalance) {
    // Each tier reads "from,min,max": a balance that has reached "from" gets that pair of limits.
    CostTotalCashRule rule("PayPal", {"0,1,5", "10,5,10", "50,10,20"});
    struct Case {
        float balance;
        float min, max;
    };
    // The lower edge belongs to its tier, so 10 picks 5 to 10 while 9.99 still picks 1 to 5. A
    // balance below the first tier falls back to it, and the last tier has no upper end.
    const Case cases[] = {{10.0f, 5, 10}, {9.99f, 1, 5}, {-3.0f, 1, 5}, {1000.0f, 10, 20}, {50.0f, 10, 20}};
    for (const Case& c : cases) {
        // The balance is changed after the rule was built, so the rule has to read the store on
        // each ask and may not keep an earlier value.
        VexaStore::SetFloat("cash_amount_PayPal", c.balance);
        ValueLimit limit = rule.GetNextValueLimit();
        EXPECT_EQ(limit.cashRuleManagerType, CashRuleManagerType::CostTotalCashRule) << c.balance;
        EXPECT_EQ(limit.minLimit, c.min) << c.balance;
        EXPECT_EQ(limit.maxLimit, c.max) << c.balance;
    }
}

TEST_F(Rules, RandomCostTotalJudgesByTheRandomCounterAndSkipsUnreadableTiers) {
    // Two of the five tiers survive. "x,9,9" has no number in front, "5,3" lacks a field and "" is
    // empty, while a fourth field such as "extra" is ignored.
    RandCostTotalCashRule rule("Amazon", {"0,1,2", "x,9,9", "5,3", "", "4,3,4,extra"});
    ASSERT_EQ(rule.param.size(), 2u);
    // A bad tier is logged with its own text and skipped; the remaining tiers stay in use.
    EXPECT_TRUE(log_.Contains(Core::LogLevel::Error, "parse the cash rule with exception:"));
    EXPECT_TRUE(log_.Contains(Core::LogLevel::Error, " x,9,9"));
    VexaStore::SetFloat("cash_amount_Amazon", 100.0f);
    VexaStore::SetFloat("rand_cash_amount_Amazon", 4.0f);
    ValueLimit limit = rule.GetNextValueLimit();
    EXPECT_EQ(limit.cashRuleManagerType, CashRuleManagerType::RandCostTotalCashRule);
    EXPECT_EQ(limit.maxLimit, 4.0f);
    // The text is built from the parsed numbers, so "extra" is gone, and each tier is followed by
    // a space, the last one included.
    EXPECT_EQ(rule.ToString(), "RandCostTotalCashRule[0,1,2 4,3,4 ]");
}

TEST_F(Rules, FixedCoinIsBlockedAtTheTopOfABalanceTier) {
    struct Case {
        ValueLimit limit;
        bool canShow;
        float value;
        const char* reason;
    };
    // With a fixed coin of 3, a balance tier blocks when the coin reaches its maximum: 3 against 3
    // is blocked, 3 against 4 passes. The random-counter type ignores the maximum, so 3 passes
    // against 1. An Unknow limit blocks even though 3 lies inside 0 to 10.
    const Case cases[] = {
        {Limit(1, 3), false, 0, "block by value -1"},
        {Limit(1, 4), true, 3, ""},
        {Limit(0, 1, CashRuleManagerType::RandCostTotalCashRule), true, 3, ""},
        {Limit(0, 10, CashRuleManagerType::Unknow), false, 0, "block by value -1"},
    };
    for (const Case& c : cases) {
        auto pacing = Pacing(Rule("event_with_rate", "100", PickCondition::direct, "fixed_coin", "3"));
        CanShowResult d = pacing->CanShowAndCount("PayPal", true, c.limit);
        // A blocked ask returns a value of 0; the -1 appears in the reason text alone.
        EXPECT_EQ(d.canShow, c.canShow) << c.reason;
        EXPECT_EQ(d.value, c.value) << c.reason;
        EXPECT_EQ(d.reason, c.reason);
        EXPECT_EQ(d.coinRuleType, c.canShow ? CoinRuleType::Fixed : CoinRuleType::Unknow);
    }
}

TEST_F(Rules, DoubleRuleHalvesBeforeFlooring) {
    // The fixed coin 3 halves to 1.5. A float currency keeps that and a whole one floors it to 1.
    // Flooring first would leave 3 as it is and give 1.5 for both.
    for (auto [isFloat, value] : {std::pair{false, 1.0f}, std::pair{true, 1.5f}}) {
        auto pacing = Pacing(Rule("event_with_rate", "100", PickCondition::doubleRule, "fixed_coin", "3"));
        CanShowResult d = pacing->CanShowAndCount("Amazon", isFloat, Limit(0, 10));
        EXPECT_TRUE(d.canShow);
        EXPECT_EQ(d.pickCondition, PickCondition::doubleRule);
        EXPECT_EQ(d.value, value) << isFloat;
    }
}

TEST_F(Rules, RandomCoinDrawsInTheRangeAndFloorsWholeCurrencies) {
    auto pacing = Pacing(Rule("event_with_rate", "100"));
    // The two scripted draws are used in order, one for each ask below: 4.7 floors to 4 and 0.6
    // floors to 0.
    random.PushFloat(4.7f).PushFloat(0.6f);
    CanShowResult whole = pacing->CanShowAndCount("Amazon", false, Limit(1, 5));
    EXPECT_EQ(whole.value, 4.0f);
    EXPECT_EQ(whole.coinRuleType, CoinRuleType::Rand);
    // The block check looks at the drawn 0.6, not at the floored 0, so the pop may show although
    // its value is 0.
    CanShowResult small = pacing->CanShowAndCount("Amazon", false, Limit(0.2f, 0.8f));
    EXPECT_TRUE(small.canShow) << "drawn above 0, floored after";
    EXPECT_EQ(small.value, 0.0f);
}

TEST_F(Rules, IntervalBlocksTheNextAsksWhateverBlockedThem) {
    auto pacing = Pacing(Rule("event_with_interval", "2"));
    // An interval of 2 means two blocked asks after each shown pop, with the reason counting down
    // 2, 1. The pattern therefore repeats every three asks.
    const char* expected[] = {"", "block by interval 2", "block by interval 1",
                              "", "block by interval 2", "block by interval 1"};
    for (int ask = 0; ask < 6; ++ask) {
        CanShowResult d = pacing->CanShowAndCount("PayPal", true, Limit(1, 2));
        // An empty expected reason doubles as the mark for a shown pop.
        EXPECT_EQ(d.canShow, expected[ask][0] == '\0') << "ask " << ask + 1;
        EXPECT_EQ(d.reason, expected[ask]) << "ask " << ask + 1;
    }
}

TEST_F(Rules, IntervalAfterABlockByValueJudgesAgain) {
    auto pacing = Pacing(Rule("event_with_interval", "2", PickCondition::ad, "fixed_coin", "3"));
    // This ask fails on its value, since coin 3 reaches the maximum of 3, and it must not start
    // the interval. The next ask can then show at once, and the countdown begins after that one.
    EXPECT_EQ(pacing->CanShowAndCount("PayPal", true, Limit(1, 3)).reason, "block by value -1");
    EXPECT_TRUE(pacing->CanShowAndCount("PayPal", true, Limit(1, 4)).canShow);
    EXPECT_EQ(pacing->CanShowAndCount("PayPal", true, Limit(1, 4)).reason, "block by interval 2");
}

TEST_F(Rules, RatePassesDrawsBelowIt) {
    struct Case {
        const char* rate;
        int draw;
        const char* reason;
    };
    // A draw passes when it is strictly below the rate: 29 passes at 30 and 30 does not. Rate 0
    // therefore blocks even the lowest draw, 0, and rate 100 lets 99 through.
    const Case cases[] = {
        {"30", 29, ""}, {"30", 30, "block by rate 30 30"}, {"100", 99, ""}, {"0", 0, "block by rate 0 0"}};
    for (const Case& c : cases) {
        auto pacing = Pacing(Rule("event_with_rate", c.rate));
        random.PushInt(c.draw);
        EXPECT_EQ(pacing->CanShowAndCount("PayPal", true, Limit(1, 2)).reason, c.reason)
            << c.rate << " " << c.draw;
    }
}

TEST_F(Rules, CoolDownCountsFromTheLastShownPop) {
    auto pacing = Pacing(Rule("event_with_cooldown", "60"));
    EXPECT_TRUE(pacing->CanShowAndCount("PayPal", true, Limit(1, 2)).canShow) << "the first ask of a run";
    const int64_t shown = now;
    now += 30;
    // The reason lists the last shown time, the cool-down and the current time, in that order.
    EXPECT_EQ(pacing->CanShowAndCount("PayPal", true, Limit(1, 2)).reason,
              "block by time " + std::to_string(shown) + " 60 " + std::to_string(shown + 30));
    now = shown + 60;
    EXPECT_FALSE(pacing->CanShowAndCount("PayPal", true, Limit(1, 2)).canShow) << "exactly 60 s is not more";
    // The blocked asks at 30 s and 60 s must not restart the cool-down. If they did, only one
    // second would have passed here and the pop would stay blocked.
    now = shown + 61;
    EXPECT_TRUE(pacing->CanShowAndCount("PayPal", true, Limit(1, 2)).canShow);
}

TEST_F(Rules, CoolDownCountsElapsedSecondsAcrossADaylightSavingChange) {
    TestSupport::ScopedTimeZone zone("America/New_York");
    auto pacing = Pacing(Rule("event_with_cooldown", "3600"));
    const int64_t shown = 1710052200;  // 2024-03-10 06:30 UTC, 01:30 EST; at 07:00 the clocks go to 03:00
    const int64_t est = 5 * 3600;      // readings carry the zone's offset of 1970, whatever the season
    now = shown;
    EXPECT_TRUE(pacing->CanShowAndCount("PayPal", true, Limit(1, 2)).canShow);
    // Comparing wall-clock times would give 6000 s, more than 3600, and show the pop too early.
    // With the fixed offset the readings are 1710070200 and 1710072600, which differ by the true
    // 2400 s.
    now = shown + 40 * 60;  // 03:10 EDT: 100 minutes on the local clock, 40 elapsed
    EXPECT_EQ(pacing->CanShowAndCount("PayPal", true, Limit(1, 2)).reason,
              "block by time " + std::to_string(shown + est) + " 3600 " + std::to_string(now + est));
    now = shown + 3601;
    EXPECT_TRUE(pacing->CanShowAndCount("PayPal", true, Limit(1, 2)).canShow);
}

TEST_F(Rules, CoolDownKeepsCountingAfter2038) {
    // 4294967296 does not fit in 32 bits and would be cut to 0. The int64_t is needed for the
    // shift itself, since shifting a 32-bit int by 32 is undefined.
    now = int64_t{1} << 32;
    auto pacing = Pacing(Rule("event_with_cooldown", "60"));
    EXPECT_TRUE(pacing->CanShowAndCount("PayPal", true, Limit(1, 2)).canShow);
    now += 30;
    EXPECT_FALSE(pacing->CanShowAndCount("PayPal", true, Limit(1, 2)).canShow);
    now += 31;
    EXPECT_TRUE(pacing->CanShowAndCount("PayPal", true, Limit(1, 2)).canShow);
}

TEST_F(Rules, PopManagerRoutesByCurrencyAndEvent) {
    // PayPal has two rules for LevelPP, one that blocks every draw and one that passes them, so
    // the result shows which was kept. The unknown rule name for StarPP and the unknown cash rule
    // for Diamond must not stop the rest from being built.
    auto config = VexaConfig::Parse(R"({"isSuccess":true,"data":{"mulit_currency":[
      {"currency":"PayPal","is_float":"1","item_configs":[],
       "pop_rules":[
         {"name":"event_with_rate","pick_condition":"ad","param":"0","event":"LevelPP"},
         {"name":"event_with_rate","pick_condition":"direct","param":"100","event":"LevelPP"},
         {"name":"event_with_stars","pick_condition":"ad","param":"x","event":"StarPP"}],
       "cash_rule":{"name":"cost_total","params":[{"param":"0,1,5"}]}},
      {"currency":"Diamond","is_float":"0","item_configs":[],
       "pop_rules":[{"name":"event_with_rate","pick_condition":"ad","param":"100","event":"LevelPP"}],
       "cash_rule":{"name":"no_such_rule","params":[{"param":"0,1,5"}]}}]}})");
    ASSERT_TRUE(config);
    Core::Result<std::unique_ptr<VexaPopManager>> made = VexaPopManager::Create(*config, {&random, {}});
    ASSERT_TRUE(made.ok()) << made.status().ToString();
    // A reference into made, so made has to stay alive as long as manager is used.
    const std::unique_ptr<VexaPopManager>& manager = *made;

    CanShowResult later = manager->CanShow("PayPal", "LevelPP");
    EXPECT_TRUE(later.canShow) << "the later rule of an event replaces the earlier one";
    EXPECT_EQ(later.pickCondition, PickCondition::direct);
    // An unknown rule name leaves its event without a manager, and the ask is refused with a
    // reason. This differs from an unreadable number, which refuses the configuration.
    EXPECT_EQ(manager->CanShow("PayPal", "StarPP").reason, "not found this event pop manager");
    EXPECT_EQ(manager->CanShow("Amazon", "LevelPP").reason, "not find this currency Amazon");
    // Diamond has a valid pop rule, yet without a cash rule there are no limits to draw from, so
    // the ask is refused and the currency in the result stays empty.
    CanShowResult noCashRule = manager->CanShow("Diamond", "LevelPP");
    EXPECT_FALSE(noCashRule.canShow);
    EXPECT_EQ(noCashRule.reason, "no usable cash rule for Diamond");
    EXPECT_EQ(noCashRule.currency, "");
}

TEST_F(Rules, NumbersThatDoNotReadRefuseTheWholeConfiguration) {
    // The first three break the rule's parameter, the last two the fixed coin's number. Empty text
    // does not count as 0, and "1e3" is refused although a floating-point reader would take it as
    // 1000.
    const PopRule broken[] = {
        Rule("event_with_interval", "two"),
        Rule("event_with_rate", ""),
        Rule("event_with_cooldown", "1e3"),
        Rule("event_with_rate", "50", PickCondition::ad, "fixed_coin", "lots"),
        Rule("event_with_rate", "50", PickCondition::ad, "fixed_coin", ""),
    };
    for (const PopRule& rule : broken) {
        Core::Result<std::unique_ptr<BaseEventPopManager>> parsed = ConfigParser::ParsePopRule(rule, {});
        // An assertion rather than an expectation, because the status read below describes an
        // error only when parsing has failed.
        ASSERT_FALSE(parsed.ok()) << rule.param << " " << rule.coinNum;
        EXPECT_EQ(parsed.status().kind(), Core::StatusKind::InvalidArgument);
        EXPECT_NE(parsed.status().message(), "") << rule.param << " " << rule.coinNum;
    }
}

}  // namespace
