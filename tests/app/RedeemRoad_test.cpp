// The road of one redeem from the HUD's PayPal balance button, run from outside: the wallet countdown,
// the one-time cash-out of the whole balance with the account entry, the shop, and a shop row's order
// that rewarded ads activate.
#include "tests/app/HostRun.h"

namespace {

using namespace HostTest;

constexpr const char* kBtnPP = "UIRoot/GameUI/UIVexaBtnGroup/BtnPP";
constexpr const char* kCashout = "UIRoot/UIVexaPPCashout/Panel/";
constexpr const char* kAccount = "UIRoot/UIVexaPPAccount/Panel/";
constexpr const char* kShopRow = "UIRoot/UIVexaShopPP/Panel/ScrollView/Viewport/Content/ItemShop/";
constexpr const char* kPayout = "pay.me@example.com";

class RedeemRoad : public CashLoop {
protected:
    // Merges entries into the preferences of a data folder, as the game stores them: floats as text.
    void Prefer(const std::string& name, const json& entries) {
        const fs::path file = Data(name) / "preferences.json";
        fs::create_directories(Data(name));
        json prefs = fs::exists(file) ? json::parse(ReadFile(file)) : json::object();
        for (const char* section : {"float", "int", "string"}) {
            if (!prefs.contains(section)) {
                prefs[section] = json::object();
            }
        }
        prefs.merge_patch(entries);
        std::ofstream(file, std::ios::binary) << prefs.dump();
    }

    void WriteRecord(const std::string& name, const std::string& record, const json& value) {
        fs::create_directories(Data(name));
        std::ofstream(Data(name) / record, std::ios::binary) << "\xEF\xBB\xBF" << value.dump();
    }

    // The names of the screens as they open, in order.
    static std::vector<std::string> Opened(const std::vector<json>& events) {
        std::vector<std::string> names;
        for (const auto& e : events) {
            if (e.contains("screen") && e.value("open", false)) {
                names.push_back(e["screen"]);
            }
        }
        return names;
    }

    static std::vector<json> Accepted(const std::vector<Redeem::Submission>& rows) {
        std::vector<json> out;
        for (const auto& row : rows) {
            if (row.status == "accepted") {
                out.push_back({{"item", row.itemName},
                               {"account", row.account},
                               {"email", row.email},
                               {"value", row.itemValueCents},
                               {"amount", row.amountCents}});
            }
        }
        return out;
    }
};

// The text a scene dump shows first under the object named `name`.
std::string DumpedText(const std::string& dump, const std::string& name) {
    const size_t object = dump.find(" " + name + " pos=");
    const size_t text = object == std::string::npos ? object : dump.find("Text text=\"", object);
    if (text == std::string::npos) {
        return "(none)";
    }
    const size_t from = text + 11;
    return dump.substr(from, dump.find('"', from) - from);
}

// Below the first item's value (200) the button leads to the wallet countdown; once it has run out, to
// the one-time cash-out of the whole balance, again after each return and each refusal, until one was
// accepted; then to the shop. The cash-out asks for the account first, then pays out the whole balance.
TEST_F(RedeemRoad, WalletThenTheWholeBalanceCashOutUntilAcceptedThenTheShop) {
    struct Case {
        const char* name;
        const char* minimum;  // the server's least whole-balance payout
        bool accepted;
    };
    // The least whole-balance payout the server takes: 1 (as shipped) or 1000, with no condition.
    for (const Case c : {Case{"accepted", "1", true}, Case{"refused", "1000", false}}) {
        SCOPED_TRACE(c.name);
        json answer = DevelopmentAnswer();
        for (auto& item : PayPal(answer)["item_configs"]) {
            if (item["item_name"] == "AllAmount") {
                item["value"] = c.minimum;
                item["item_conditions"] = json::array();
            }
        }
        Serve(answer);
        const size_t stored = server_->Submissions().size();  // the cases share the server's store
        Prefer(c.name, {{"float", {{"VEXA_cash_amount_PayPal", "150.5"}}}});

        const auto first =
            Write("first.txt", std::string("wait 5000\nclick ") + kBtnPP + "\nwait 1000\nquit\n");
        const HostRun wallet = Run(c.name, {"--script", first.string()});
        ASSERT_EQ(wallet.exit, 0) << wallet.err;
        EXPECT_EQ(Opened(ReadEvents(Events(c.name))),
                  (std::vector<std::string>{"UIHighLayer", "GameUI", "UIVexaPPWalletPre"}));
        const int64_t stamp =
            ReadRecord(Data(c.name) / "ShopEntity_1")["PPWalletPreFinishTimeStamp"].get<int64_t>();
        ASSERT_GE(stamp, kServerNowMs / 1000 + 259200);

        // The debug offset as the day-skip writes it: past the 259200 s of the countdown.
        Prefer(c.name, {{"string", {{"test_time_delta", "259300"}}}});
        const std::string pp = std::string("click ") + kBtnPP + "\nwait 1000\n";
        const std::string back = std::string("click ") + kCashout + "BtnReturn\nwait 500\n";
        const std::string second = "wait 5000\n" + pp + back + pp +                         //
                                   "click " + kCashout + "BtnCashout\nwait 1000\n" +        // no account yet
                                   "type " + kAccount + "InputAccount " + kPayout + "\n" +  //
                                   "type " + kAccount + "InputEmail " + kPayout + "\n" +    //
                                   "click " + kAccount + "BtnSure\nwait 1000\n" +           //
                                   "click " + kCashout + "BtnCashout\nwait 2000\n" +        //
                                   (c.accepted ? "" : back) + pp + "quit\n";
        const HostRun road = Run(c.name, {"--script", Write("second.txt", second).string(), "--dump"});
        ASSERT_EQ(road.exit, 0) << road.err;

        const auto events = ReadEvents(Events(c.name));
        EXPECT_EQ(Opened(events), (std::vector<std::string>{
                                      "UIHighLayer", "GameUI", "UIVexaPPCashout", "UIVexaPPCashout",
                                      "UIVexaPPAccount", c.accepted ? "UIVexaShopPP" : "UIVexaPPCashout"}));
        const json shop = ReadRecord(Data(c.name) / "ShopEntity_1");
        EXPECT_EQ(shop["PPEmail"], kPayout);
        EXPECT_EQ(shop["IsUsedCashoutAllPP"], c.accepted);
        const auto redeemed = Bus(events, "EventRedeemOneItem");
        const auto rows = server_->Submissions();
        ASSERT_EQ(rows.size(), stored + 1);
        const Redeem::Submission& row = rows.back();
        EXPECT_EQ(row.account, kPayout);
        EXPECT_EQ(row.email, kPayout);
        EXPECT_EQ(row.itemName, "AllAmount");
        EXPECT_EQ(row.amountCents, 15050) << "the whole balance";
        if (!c.accepted) {
            EXPECT_EQ(row.status, "refused");
            EXPECT_TRUE(redeemed.empty());
            EXPECT_TRUE(shop["RedeemDatas"].empty()) << shop.dump();
            EXPECT_EQ(DumpedText(road.out, "BtnPP"), "$150.50");
            EXPECT_EQ(DumpedText(road.out, "TxtEmail"), kPayout)
                << "the open cash-out shows the stored account";
            continue;
        }
        EXPECT_EQ(row.status, "accepted");
        EXPECT_EQ(row.itemValueCents, 15050);
        // The payout's money event is a refresh notice: the SDK has taken the amount off already.
        const int money = IndexOf(events, [](const json& e) { return IsBus(e, "FXMoney"); });
        ASSERT_GE(money, 0);
        EXPECT_EQ(events[money]["data"], (json{{"Currency", "PayPal"}, {"Money", 0.0}, {"Extra", nullptr}}));
        ASSERT_EQ(redeemed.size(), 1u);
        EXPECT_EQ(redeemed[0]["data"]["VexaName"], "AllAmount");
        const json& order = shop["RedeemDatas"]["PayPal_AllAmount"];
        EXPECT_EQ(order["ItemName"], "AllAmount");
        EXPECT_EQ(order["RedeemCashAmount"], 150.5);
        EXPECT_GT(order["ExchangeTicksCondi"].get<int64_t>(), stamp);
        EXPECT_EQ(DumpedText(road.out, "BtnPP"), "$0.00") << "the HUD's PayPal balance after the payout";
    }
}

// At or above the first item's value the button opens the shop. A row's redeem with a stored account
// submits at once; its order then waits for the item's two rewarded ads, each refreshing the rows, and
// the second activates it.
TEST_F(RedeemRoad, AShopRowsOrderIsActivatedByTwoAds) {
    json answer = DevelopmentAnswer();
    for (auto& item : PayPal(answer)["item_configs"]) {
        if (item["item_name"].get<std::string>().rfind('g', 0) == 0) {
            item["item_conditions"] =
                json::array({{{"name", "show_ad_number"}, {"param", "2"}, {"op", "moreThan"}}});
        }
    }
    Serve(answer);
    // The server checks the device's ad counter at submission, so the device has seen two ads before.
    Prefer("shop", {{"float", {{"VEXA_cash_amount_PayPal", "250"}}},
                    {"int", {{"VEXA_show_ad_number", 2}}},
                    {"string", {{"VEXA_all_keys", "VEXA_show_ad_number#1,VEXA_cash_amount_PayPal#3,"}}}});
    WriteRecord("shop", "ShopEntity_1", {{"PPEmail", kPayout}, {"Id", 1}});

    // A simulated rewarded ad pays 5 s after it opens.
    const std::string ad = std::string("click ") + kShopRow + "StateAdCondi/BtnAD\nwait 7000\n";
    const std::string script = std::string("wait 5000\nclick ") + kBtnPP + "\nwait 1000\n" +  //
                               "click " + kShopRow + "BtnRedeem\nwait 1000\n" +               //
                               "click " + kCashout + "BtnCashout\nwait 2000\n" + ad + ad + "quit\n";
    const HostRun run = Run("shop", {"--script", Write("shop.txt", script).string()});
    ASSERT_EQ(run.exit, 0) << run.err;

    const auto events = ReadEvents(Events("shop"));
    const int shop = IndexOf(events, [](const json& e) { return e.value("screen", "") == "UIVexaShopPP"; });
    const int redeemed = IndexOf(
        events, [](const json& e) { return IsBus(e, "EventRedeemOneItem") && e["data"]["VexaName"] == "g0"; },
        shop);
    EXPECT_GT(shop, 0);
    ASSERT_GT(redeemed, shop);
    // Per refresh of the rows, how many completed ads came before it since the order was made.
    int given = 0;
    std::vector<int> refreshedAfter;
    for (int i = redeemed; i < static_cast<int>(events.size()); ++i) {
        if (IsBus(events[i], "ADEvent") && events[i]["data"]["Status"] == "GIVEN") {
            ++given;
        } else if (IsBus(events[i], "EventRedeemAdNumberRefresh")) {
            refreshedAfter.push_back(given);
        }
    }
    EXPECT_EQ(refreshedAfter, (std::vector<int>{1, 2}));

    const json order = ReadRecord(Data("shop") / "ShopEntity_1")["RedeemDatas"]["PayPal_g0"];
    EXPECT_EQ(order["RedeemCashAmount"], 200.0);
    EXPECT_EQ(order["AdNumber_Condi"], 2);
    EXPECT_GT(order["ExchangeTicksActiveOrder"].get<int64_t>(), 0);
    EXPECT_EQ(Accepted(server_->Submissions()), (std::vector<json>{{{"item", "g0"},
                                                                    {"account", kPayout},
                                                                    {"email", kPayout},
                                                                    {"value", 20000},
                                                                    {"amount", 25000}}}));
}

}  // namespace
