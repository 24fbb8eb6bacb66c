// The bridge's account and payment calls: what each asks of the native class, and how the native side's
// answer messages reach the callbacks the calls left behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeWorld.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "services/native/AccountCallbacks.h"
#include "services/native/Ambrel.h"
#include "services/native/AmbrelBridgeFactory.h"

namespace {

using AmbrelNS::AccountCallbacks;
using AmbrelNS::AccountError;
using AmbrelNS::AmbrelBridge;
using AmbrelNS::LoginType;

// Personal details that the answers carry in these tests; none may reach the log.
constexpr const char* kSecrets[] = {"jane.doe@example.com", "Jane Doe", "user-8812", "GPA.3341-5521"};

// Starts a bridge once and lets each test make calls and post the answers to them. The waiting
// callbacks sit in the process-wide AccountCallbacks and refer to this fixture, so that holder is
// reset both before a test, against leftovers, and after it, so that none outlives the fixture.
// The log is captured throughout, and TearDown searches it for personal details, so each test here
// is also a check that its answers were not logged.
class NativeAccount : public ::testing::Test {
protected:
    void SetUp() override {
        AccountCallbacks::Instance().Reset();
        Scene::GameObject::Create("Ambrel").AddComponent<AmbrelNS::Ambrel>();
        world.loop.RunFrame();
        // Drops the calls made while the bridge started, so that a test sees only its own.
        world.native->ClearCalls();
    }
    void TearDown() override {
        for (const Core::LogLine& line : log.Lines()) {
            for (const char* secret : kSecrets) {
                EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
            }
        }
        AccountCallbacks::Instance().Reset();
    }

    // The account calls go straight to the platform bridge; the Ambrel component made in SetUp is
    // needed for its receiver, which takes the answers.
    AmbrelBridge& bridge() { return AmbrelNS::AmbrelBridgeFactory::instance(); }

    // Sends one answer message and lets the receiver take it.
    void Answer(const std::string& message, const std::string& json) {
        world.native->Post(message, json);
        world.loop.RunFrame();
    }

    // Callbacks that write what they were given into heard.
    AccountCallbacks::Fail Fail() {
        // The message is written even when empty, so a code of 401 without a message reads "fail
        // 401 " with a space at the end.
        return [this](const AccountError& e) {
            heard.push_back("fail " + std::to_string(e.code) + " " + e.message);
        };
    }
    AccountCallbacks::LoginSuccess Login() {
        // A new user adds " new" at the end: user-8812 with login type 1 gives "login user-8812 1
        // new".
        return [this](const AmbrelNS::LoginInfo& i) {
            heard.push_back("login " + i.userId + " " + std::to_string(i.loginType) +
                            (i.isNewUser ? " new" : ""));
        };
    }

    NativeTest::BridgeWorld world;
    Core::LogCapture log;
    std::vector<std::string> heard;
};

TEST_F(NativeAccount, EachCallMakesOneNativeCallWithItsArgument) {
    // Being generic, this one lambda fits the success, failure and purchase list callbacks alike.
    // The rows hold it by reference, which works because they run inside this test.
    auto ignore = [](const auto&) {};
    struct Case {
        const char* method;
        Native::NativeArgs args;
        std::function<void(AmbrelBridge&)> call;
    };
    // Login types cross as int32: Guest is 0, Email 1 and Social 3. The purchases flag of
    // CheckLogin crosses the same way, as 1 or 0.
    const Case cases[] = {
        {"isLogin", {}, [](AmbrelBridge& b) { (void)b.IsLogin(); }},
        {"getAccountId", {}, [](AmbrelBridge& b) { (void)b.GetAccountId(); }},
        {"logout", {}, [](AmbrelBridge& b) { b.Logout(); }},
        {"autoLogin", {}, [&](AmbrelBridge& b) { b.AutoLogin(ignore, ignore); }},
        {"checkLogin", {int32_t{1}}, [&](AmbrelBridge& b) { b.CheckLogin(true, ignore, ignore, ignore); }},
        {"checkLogin", {int32_t{0}}, [&](AmbrelBridge& b) { b.CheckLogin(false, ignore, ignore, ignore); }},
        {"login", {int32_t{3}}, [&](AmbrelBridge& b) { b.Login(LoginType::Social, ignore, ignore); }},
        {"bind", {int32_t{1}}, [&](AmbrelBridge& b) { b.Bind(LoginType::Email, ignore, ignore); }},
        {"unbind", {int32_t{0}}, [&](AmbrelBridge& b) { b.Unbind(LoginType::Guest, ignore, ignore); }},
        {"getUserInfo", {}, [&](AmbrelBridge& b) { b.GetUserInfo(ignore, ignore); }},
        {"getShopItems", {}, [](AmbrelBridge& b) { (void)b.GetShopItems(); }},
        {"getShopItemsAsync", {}, [&](AmbrelBridge& b) { b.GetShopItemsAsync(ignore, ignore); }},
        {"pay", {std::string("gems_100")}, [&](AmbrelBridge& b) { b.Pay("gems_100", ignore, ignore); }},
        {"payWithoutConsume",
         {std::string("gems_500")},
         [&](AmbrelBridge& b) { b.PayWithoutConsume("gems_500", ignore, ignore); }},
        {"consumeOrder",
         {std::string("order-7")},
         [&](AmbrelBridge& b) { b.ConsumeOrder("order-7", ignore, ignore); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        world.native->ClearCalls();
        c.call(bridge());
        // This must stop the test, not just report, because the lines below read element 0.
        ASSERT_EQ(world.native->Calls().size(), 1u);
        EXPECT_EQ(world.native->Calls()[0].method, c.method);
        EXPECT_EQ(world.native->Calls()[0].args, c.args);
    }
}

TEST_F(NativeAccount, SynchronousAnswersAreRead) {
    world.native->SetBool("isLogin", true);
    world.native->SetString("getAccountId", "user-8812");
    // The items come wrapped in an object under "items". The second one gives its price as text
    // and lacks some fields, which read as empty, and its unknown key is ignored.
    world.native->SetString(
        "getShopItems",
        R"({"items":[{"itemId":"gems_100","title":"100 gems","price":0.99,"priceString":"$0.99","currency":"USD"},
                     {"itemId":"gems_500","price":"4.99","extra":true}]})");
    EXPECT_TRUE(bridge().IsLogin());
    EXPECT_EQ(bridge().GetAccountId(), "user-8812");
    std::vector<AmbrelNS::ShopItem> items = bridge().GetShopItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].itemId, "gems_100");
    EXPECT_EQ(items[0].title, "100 gems");
    EXPECT_DOUBLE_EQ(items[0].price, 0.99);
    EXPECT_EQ(items[0].priceString, "$0.99");
    EXPECT_EQ(items[0].currency, "USD");
    EXPECT_EQ(items[1].itemId, "gems_500");
    EXPECT_DOUBLE_EQ(items[1].price, 4.99) << "a price sent as text";
    EXPECT_EQ(items[1].currency, "");

    // A list with an element that is not an object is not half-read.
    world.native->SetString("getShopItems", R"([{"itemId":"a"},7])");
    // The good first element is dropped together with the 7: the caller gets the whole list or
    // nothing.
    EXPECT_TRUE(bridge().GetShopItems().empty());
    world.native->SetString("getShopItems", "");
    EXPECT_TRUE(bridge().GetShopItems().empty());
}

TEST_F(NativeAccount, AnswersReachTheCallbackOfTheCallThatAskedAndOnlyOnce) {
    bridge().Login(LoginType::Email, Login(), Fail());
    Answer("onLoginSuccess", R"({"userId":"user-8812","loginType":1,"isNewUser":true})");
    EXPECT_EQ(heard, (std::vector<std::string>{"login user-8812 1 new"}));
    EXPECT_TRUE(log.Contains(Core::LogLevel::Info, "AmbrelCallback onLoginSuccess"));

    // The answer emptied the slot: a repeated message is dropped.
    Answer("onLoginSuccess", R"({"userId":"user-8812"})");
    // Success and failure share one slot, so the success above also let go of the failure
    // callback. This message finds nothing to call and leaves only the warning.
    Answer("onLoginFail", R"({"code":5,"message":"late"})");
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "onLoginFail: no call waits for this answer"));
}

TEST_F(NativeAccount, ANewCallOfAKindReplacesTheOneStillWaiting) {
    std::vector<std::string> first;
    bridge().AutoLogin([&](const AmbrelNS::LoginInfo&) { first.push_back("success"); },
                       [&](const AccountError&) { first.push_back("fail"); });
    // Login and AutoLogin are answered by the same messages and so share a slot. The callbacks of
    // the earlier call are dropped without being told, which is why first stays empty.
    bridge().Login(LoginType::Guest, Login(), Fail());
    // Other kinds keep their own slots.
    bridge().GetUserInfo(
        [this](const AmbrelNS::UserInfo& u) {
            heard.push_back("user " + u.userId + " " + u.nickName + " " + u.email + " " +
                            std::to_string(u.bindTypes.size()));
        },
        Fail());
    // The code is sent as the text "12" and still read as a number.
    Answer("onLoginFail", R"({"code":"12","message":"cancelled"})");
    Answer(
        "onUserInfoSuccess",
        R"({"userId":"user-8812","nickName":"Jane Doe","email":"jane.doe@example.com","bindTypes":[0,"1",null,2]})");
    EXPECT_TRUE(first.empty());
    // The 3 at the end counts the bind types read from [0,"1",null,2]: the text "1" is accepted as
    // a number and the null is skipped.
    EXPECT_EQ(heard, (std::vector<std::string>{"fail 12 cancelled",
                                               "user user-8812 Jane Doe jane.doe@example.com 3"}));
}

TEST_F(NativeAccount, EveryKindOfAnswerGoesToItsOwnSlot) {
    AccountCallbacks::Fail fail = Fail();
    // Builds a success callback for bind or unbind. It keeps only the pointer what, which is
    // enough because the callers pass string literals. The types are written without a separator,
    // so [0,1] with login type 1 gives "bind 1 [01]".
    auto bindText = [this](const char* what) {
        return [this, what](const AmbrelNS::BindInfo& b) {
            std::string types;
            for (int32_t t : b.bindTypes) {
                types += std::to_string(t);
            }
            heard.push_back(std::string(what) + " " + std::to_string(b.loginType) + " [" + types + "]");
        };
    };
    // call leaves its callbacks waiting, message and json are the native answer to it, and heard
    // is the one line that must result.
    struct Case {
        std::function<void()> call;
        const char* message;
        const char* json;
        const char* heard;
    };
    // Rows that test a failure mostly pass null for success. The failure rows also fix the
    // defaults: a missing message reads as empty, a missing code as -1, and a failure text that is
    // not JSON still reaches the callback, as "fail -1 unreadable answer".
    const Case cases[] = {
        {[&] {
             // The answer to this row sends isLogin as the text "true", which must count as true
             // and give "check in u1".
             bridge().CheckLogin(
                 false,
                 [this](const AmbrelNS::LoginCheckInfo& c) {
                     heard.push_back(std::string("check ") + (c.isLogin ? "in " : "out ") + c.userId);
                 },
                 fail, nullptr);
         },
         "onCheckLoginSuccess", R"({"isLogin":"true","userId":"u1"})", "check in u1"},
        {[&] { bridge().CheckLogin(false, nullptr, fail, nullptr); }, "onCheckLoginFail", R"({"code":401})",
         "fail 401 "},
        {[&] { bridge().Bind(LoginType::Email, bindText("bind"), fail); }, "onBindSuccess",
         R"({"loginType":1,"bindTypes":[0,1]})", "bind 1 [01]"},
        {[&] { bridge().Bind(LoginType::Email, bindText("bind"), fail); }, "onBindFail",
         R"({"code":9,"message":"taken"})", "fail 9 taken"},
        {[&] { bridge().Unbind(LoginType::Social, bindText("unbind"), fail); }, "onUnbindSuccess",
         R"({"loginType":3,"bindTypes":[0]})", "unbind 3 [0]"},
        {[&] { bridge().Unbind(LoginType::Social, bindText("unbind"), fail); }, "onUnbindFail",
         R"({"code":2,"message":"last login"})", "fail 2 last login"},
        {[&] { bridge().GetUserInfo(nullptr, fail); }, "onUserInfoFail", R"({"message":"offline"})",
         "fail -1 offline"},
        {[&] {
             bridge().GetShopItemsAsync(
                 [this](const std::vector<AmbrelNS::ShopItem>& items) {
                     // at throws on an empty list, so an answer that yields no items cannot slip
                     // through.
                     heard.push_back("items " + std::to_string(items.size()) + " " + items.at(0).itemId);
                 },
                 fail);
         },
         "onShopItemsSuccess", R"([{"itemId":"gems_100"},{"itemId":"gems_500"}])", "items 2 gems_100"},
        {[&] { bridge().GetShopItemsAsync(nullptr, fail); }, "onShopItemsFail",
         R"({"code":3,"message":"store down"})", "fail 3 store down"},
        {[&] {
             // The purchase time 1700000000123 does not fit in 32 bits, so this row also checks
             // that it is kept in a wider type on the whole way from the JSON to the callback.
             bridge().Pay(
                 "gems_100",
                 [this](const AmbrelNS::PurchaseInfo& p) {
                     heard.push_back("paid " + p.orderId + " " + p.itemId + " " + p.store + " " +
                                     std::to_string(p.purchaseTime) + " " + p.priceString + " " + p.currency);
                 },
                 fail);
         },
         "onPaySuccess",
         R"({"store":"play","orderId":"GPA.3341-5521","itemId":"gems_100","purchaseTime":1700000000123,
             "price":0.99,"priceString":"$0.99","currency":"USD"})",
         "paid GPA.3341-5521 gems_100 play 1700000000123 $0.99 USD"},
        {[&] { bridge().PayWithoutConsume("gems_500", nullptr, fail); }, "onPayFail",
         R"({"code":1,"message":"user cancelled"})", "fail 1 user cancelled"},
        {[&] {
             bridge().ConsumeOrder(
                 "order-7",
                 [this](const AmbrelNS::ConsumeInfo& c) { heard.push_back("consumed " + c.orderId); }, fail);
         },
         "onConsumeSuccess", R"({"orderId":"order-7"})", "consumed order-7"},
        {[&] { bridge().ConsumeOrder("order-7", nullptr, fail); }, "onConsumeFail", "not json at all",
         "fail -1 unreadable answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each row must be judged on its own answer. The slot needs no clearing here, since the
        // answer to the previous row emptied it.
        heard.clear();
        c.call();
        Answer(c.message, c.json);
        EXPECT_EQ(heard, (std::vector<std::string>{c.heard}));
        // For account answers only the message name is looked for, unlike the ad callbacks, whose
        // text is logged too; TearDown checks that the personal details stayed out.
        EXPECT_TRUE(log.Contains(Core::LogLevel::Info, std::string("AmbrelCallback ") + c.message));
    }
}

TEST_F(NativeAccount, ASuccessThatDoesNotReadGoesToFail) {
    // Only the first text is broken JSON. The others are well formed but are not objects, and they
    // must not pass as a purchase with empty fields.
    const char* const texts[] = {"{oops", "[]", "\"text\"", "null"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        heard.clear();
        bridge().Pay(
            "gems_100", [this](const AmbrelNS::PurchaseInfo&) { heard.push_back("paid"); }, Fail());
        // The failure callback runs in place of the success one, so the caller still hears exactly
        // one answer and does not wait for ever.
        Answer("onPaySuccess", text);
        EXPECT_EQ(heard, (std::vector<std::string>{"fail -1 unreadable answer"}));
    }
}

TEST_F(NativeAccount, ALoginCheckWithPurchasesHearsTheUnconsumedList) {
    // One call with the flag set waits for two separate messages: the check's own answer and the
    // list of purchases. The first must not empty the slot of the second.
    bridge().CheckLogin(
        true, [this](const AmbrelNS::LoginCheckInfo&) { heard.push_back("checked"); }, Fail(),
        [this](const std::vector<AmbrelNS::PurchaseInfo>& list) {
            std::string orders;
            for (const auto& p : list) {
                orders += p.orderId + "/" + p.itemId + " ";
            }
            heard.push_back("unconsumed " + orders);
        });
    Answer("onCheckLoginSuccess", R"({"isLogin":true,"userId":"user-8812"})");
    // The second purchase has no itemId, so it is written as "o2/ " with nothing after the slash.
    Answer("onUnconsumedPurchases",
           R"({"purchases":[{"orderId":"o1","itemId":"gems_500"},{"orderId":"o2"}]})");
    Answer("onUnconsumedPurchases", R"([])");  // nobody asked again: dropped
    EXPECT_EQ(heard, (std::vector<std::string>{"checked", "unconsumed o1/gems_500 o2/ "}));

    // A check without the flag keeps no list callback.
    heard.clear();
    // The list callback is given although the flag is false, and the call has to ignore it. Had it
    // been kept, the message below would reach it and record "unexpected".
    bridge().CheckLogin(false, nullptr, nullptr, [this](const std::vector<AmbrelNS::PurchaseInfo>&) {
        heard.push_back("unexpected");
    });
    Answer("onUnconsumedPurchases", R"([{"orderId":"o3"}])");
    EXPECT_TRUE(heard.empty());
}

TEST_F(NativeAccount, WithoutTheNativeClassAWaitingCallFailsAtOnce) {
    AmbrelNS::NativeClasses::Bind(AmbrelNS::AmbrelBridgeAndroid::className(), nullptr);
    // No frame runs before the check below, so both failures must come from within the calls
    // themselves. Their code is -2, distinct from the -1 of an unreadable answer.
    bridge().Login(LoginType::Guest, Login(), Fail());
    bridge().ConsumeOrder("order-7", nullptr, Fail());
    EXPECT_EQ(heard, (std::vector<std::string>{"fail -2 no native class", "fail -2 no native class"}));
    // Calls that return a value have no failure callback to use, so they answer with false or an
    // empty text.
    EXPECT_FALSE(bridge().IsLogin());
    EXPECT_EQ(bridge().GetAccountId(), "");
    // Nothing is left waiting for an answer that cannot come.
    heard.clear();
    // The scripted class can still post after it was unbound, because the receiver is still in the
    // scene. The message would therefore be heard if the refused Login had left its callbacks
    // waiting.
    Answer("onLoginSuccess", R"({"userId":"user-8812"})");
    EXPECT_TRUE(heard.empty());
}

}  // namespace
