// Redeem items against the SDK's stored counters, and the init data made from the device information.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "World.h"
#include "services/native/StaticInfo.h"
#include "services/vexa/InitInfo.h"
#include "services/vexa/VexaItem.h"

namespace SdkTest {
namespace {

using VexaNS::CoinRuleType;
using VexaNS::VexaApi;
using VexaNS::VexaItem;
using VexaNS::VexaItemCondition;

// Fills a condition directly, without going through the parser. The op can be left out because
// reaching a condition does not depend on it.
VexaItemCondition Condition(const char* name, int32_t value, const char* op = "moreThan") {
    VexaItemCondition c;
    c.name = name;
    c.value = value;
    c.op = op;
    return c;
}

// An SDK object whose store holds: PayPal 7.5, one active day, level 12, three ads watched.
class VexaItemTest : public ::testing::Test {
protected:
    // The order matters: the facade stores nothing until the SDK object exists, and the day count
    // arrives only after the time has been read from the server, so the test waits for it.
    void SetUp() override {
        world.CreateSdk();
        ASSERT_TRUE(world.RunUntil([] { return VexaApi::GetDayActive() == 1; }))
            << "the time read counts a day";
        // This exact amount is the boundary that the balance rows below are built around.
        VexaApi::AddCashWithType(CoinRuleType::Fixed, "PayPal", 7.5f);
        VexaApi::SetLevel(12);
        for (int i = 0; i < 3; ++i) {
            VexaApi::IncShowAdNumber();
        }
    }

    // Declared before the world, which takes its address on construction. Members are destroyed in
    // reverse, so the world is gone before the server stops.
    ScriptedServer server;
    World world{server.BaseUrl()};
};

// A condition holds a counter's name and a threshold, and looks the counter up at the time of the
// call.
TEST_F(VexaItemTest, ConditionsReadTheirCounterNow) {
    struct Case {
        const char* name;
        int32_t now;
    };
    // Names match exactly, including case: "Cp_Level" is not the level counter and reads 0, as do
    // other unknown names and the empty one.
    const Case cases[] = {
        {"active_day", 1}, {"cp_level", 12},   {"show_ad_number", 3},
        {"Cp_Level", 0},   {"cp_tollgate", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Condition(c.name, 0).GetNowValue(), c.now);
        // The threshold itself counts although the op says moreThan: with level 12, a condition of
        // 12 is reached and one of 13 is not.
        EXPECT_TRUE(Condition(c.name, c.now).IsReach()) << "reached at the threshold";
        EXPECT_FALSE(Condition(c.name, c.now + 1).IsReach());
    }
    // The setup stored 12, so reaching 13 proves that the new level is read.
    VexaApi::SetLevel(13);
    EXPECT_TRUE(Condition("cp_level", 13).IsReach()) << "read again, not kept";
}

TEST_F(VexaItemTest, CanBuyNeedsTheBalanceAndEveryCondition) {
    struct Case {
        const char* what;
        const char* currency;
        float value;
        std::vector<VexaItemCondition> conditions;
        bool canBuy;
    };
    // The balance must be at least the price: 7.5 covers 7.5 but not 7.51. Meeting the conditions
    // does not make up for a short balance, and a single unmet condition blocks the purchase.
    const Case cases[] = {
        {"balance exactly covers, no conditions", "PayPal", 7.5f, {}, true},
        {"balance short", "PayPal", 7.51f, {}, false},
        {"balance short, conditions met", "PayPal", 8.0f, {Condition("active_day", 1)}, false},
        {"every condition reached",
         "PayPal",
         5.0f,
         {Condition("active_day", 1), Condition("cp_level", 12), Condition("show_ad_number", 3)},
         true},
        {"one condition short",
         "PayPal",
         5.0f,
         {Condition("active_day", 1), Condition("cp_level", 13)},
         false},
        {"the op plays no part", "PayPal", 5.0f, {Condition("cp_level", 12, "less")}, true},
        {"an unknown counter is 0", "PayPal", 5.0f, {Condition("stars", 1)}, false},
        {"another currency's balance", "Amazon", 1.0f, {}, false},
        {"a free item of an empty currency", "Amazon", 0.0f, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The currency in the item selects the balance, so Amazon rows see 0 whatever PayPal
        // holds.
        VexaItem item{c.currency, "g1", c.value, c.conditions};
        EXPECT_EQ(item.CanBuy(), c.canBuy);
    }
}

// Checks which device fields reach the init data and under which names, for instance pn becoming
// packageName.
TEST(InitInfo, IsMadeFromTheDeviceInformationAndTheChannel) {
    AmbrelNS::StaticInfo device;
    device.gameName = "tilechain";
    device.pn = "com.example.tilechain";
    device.appVersion = "1.2.3";
    device.deviceid = "dev-9";
    // Set to a value other than android so that the fixed system text below cannot come from here
    // by chance.
    device.platform = "ios";
    device.idfa = "idfa-9";
    device.uid = "not sent";

    VexaNS::InitInfo info(device, "Organic");
    EXPECT_EQ(info.gameId, "tilechain");
    EXPECT_EQ(info.system, "android") << "whatever the bridge says";
    EXPECT_EQ(info.idfa, "idfa-9");
    EXPECT_EQ(info.appVersion, "1.2.3");
    EXPECT_EQ(info.deviceId, "dev-9");
    EXPECT_EQ(info.channel, "Organic");
    EXPECT_EQ(info.packageName, "com.example.tilechain");

    // A bridge that answered nothing gives empty texts, which travel as "" rather than null.
    VexaNS::InitInfo empty(AmbrelNS::StaticInfo{}, "");
    // Comparing with a filled optional tells an empty text from no value at all.
    EXPECT_EQ(empty.gameId, std::optional<std::string>(""));
    EXPECT_EQ(empty.system, "android");
}

}  // namespace
}  // namespace SdkTest
