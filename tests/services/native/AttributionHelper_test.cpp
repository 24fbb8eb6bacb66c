/*
 * Checks that the process-wide AttributionHelper calls a listener at most once, whichever of info
 * and listener comes first, and that AttributionInfo survives a trip through JSON. The helper is
 * one shared instance, so the tests that use it reset it before and after. The order cases are
 * short scripts that RunSteps plays, returning the listener calls as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "services/native/AttributionHelper.h"

namespace {

using AmbrelNS::AttributionHelper;
using AmbrelNS::AttributionInfo;

// A script of steps: "iX" stores an info of network X, "lN" sets listener N; the result lists the
// calls as "N:X".
std::vector<std::string> RunSteps(const std::vector<std::string>& steps) {
    AttributionHelper& helper = AttributionHelper::Instance();
    helper.ResetForTests();
    std::vector<std::string> calls;
    for (const std::string& step : steps) {
        const std::string arg = step.substr(1);
        if (step[0] == 'i') {
            AttributionInfo info;
            info.network = arg;
            helper.SetAttributionInfo(info);
        } else {
            // arg is copied because it ends with this iteration, while calls lives until the
            // function returns and can be held by reference.
            helper.SetAttributionInfoListener(
                [&calls, arg](const AttributionInfo& info) { calls.push_back(arg + ":" + info.network); });
        }
    }
    // The helper outlives this function and its listener refers to the local calls, so the state
    // is reset before returning.
    helper.ResetForTests();
    return calls;
}

TEST(NativeAttribution, DeliveredAtMostOnceToTheListenerPresentWithTheFirstInfo) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::vector<std::string> calls;
    };
    // In the first row A is stored, l1 takes it as soon as it is set, and l2 finds it already
    // delivered, which leaves just "1:A".
    const Case cases[] = {
        {"info first, listener later", {"iA", "l1", "l2"}, {"1:A"}},
        {"listener first", {"l1", "iA"}, {"1:A"}},
        {"two infos to one listener", {"l1", "iA", "iB"}, {"1:A"}},
        {"replaced listener before any info", {"l1", "l2", "iA"}, {"2:A"}},
        {"no info", {"l1", "l2"}, {}},
        {"no listener", {"iA", "iB"}, {}},
        {"later info and listener after delivery", {"iA", "l1", "iB", "l2"}, {"1:A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunSteps(c.steps), c.calls);
    }
}

TEST(NativeAttribution, AListenerThatStoresAnotherInfoIsNotCalledAgain) {
    AttributionHelper& helper = AttributionHelper::Instance();
    helper.ResetForTests();
    int calls = 0;
    // The listener stores an info while it is itself being called. The count stays at 1 only if
    // the helper settles the delivery before running the listener; otherwise B would call it
    // again, and so on without end.
    helper.SetAttributionInfoListener([&](const AttributionInfo&) {
        ++calls;
        helper.SetAttributionInfo(AttributionInfo{"x", "B", "", "", ""});
    });
    helper.SetAttributionInfo(AttributionInfo{"x", "A", "", "", ""});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(helper.hasCall());
    helper.ResetForTests();
}

TEST(NativeAttribution, JsonRoundTripAndMissingFields) {
    Core::LogCapture log;
    AttributionInfo info{"id", "net", "camp", "grp", "cr"};
    EXPECT_EQ(info.ToJson(),
              R"({"attrid":"id","network":"net","campaign":"camp","adgroup":"grp","creative":"cr"})");
    EXPECT_EQ(AttributionInfo::FromJson(info.ToJson()), info);
    // The unknown key "other" is skipped, and a null campaign reads as empty, just like the absent
    // fields.
    EXPECT_EQ(AttributionInfo::FromJson(R"({"network":"n","other":5,"campaign":null})"),
              (AttributionInfo{"", "n", "", "", ""}));
    EXPECT_FALSE(AttributionInfo::FromJson("not json").has_value());
    EXPECT_FALSE(AttributionInfo::FromJson("[1]").has_value());
}

}  // namespace
