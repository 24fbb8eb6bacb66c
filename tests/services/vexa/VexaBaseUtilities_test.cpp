// The redeem SDK's small utilities: digest, time zone and local seconds, float comparison, UI placement.

#include <gtest/gtest.h>

#include <string>

#include "VexaFixture.h"
#include "framework/time/ExtraTime.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneManager.h"
#include "services/vexa/VexaBase.h"

namespace {

using VexaNS::VexaBase;
using VexaTest::ScopedTimeZone;

// The two-byte case pins the digest to the encoded bytes rather than to characters. Empty text is
// valid input with a digest of its own.
TEST(VexaBaseUtilities, Md5IsTheLowerCaseHexDigestOfTheUtf8Bytes) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"\xc3\xa9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},  // "é" as UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VexaBase::MD5(c.text), c.digest) << c.text;
    }
}

// The offset is cut toward zero, not rounded down: +5:30 gives "+5" and -3:30 gives "-3", not
// "-4". Zero carries a plus sign.
TEST(VexaBaseUtilities, TimeZoneIsTheSignedWholeHoursOfTheOffset) {
    struct Case {
        const char* zone;
        const char* text;
    };
    // In these POSIX zone texts the number after the brackets has the opposite sign of the offset:
    // "<+08>-8" is eight hours ahead of UTC.
    const Case cases[] = {
        {"UTC", "+0"},          {"<+08>-8", "+8"},     {"<-05>5", "-5"},
        {"<+0530>-5:30", "+5"}, {"<-0330>3:30", "-3"}, {"<+14>-14", "+14"},
    };
    for (const Case& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(VexaBase::GetTimeZone(1700000000), c.text) << c.zone;
    }
    // Summer time counts at the instant asked about: New York is -5 in January and -4 in July.
    ScopedTimeZone newYork("America/New_York");
    EXPECT_EQ(VexaBase::GetTimeZone(1704067200), "-5");  // 2024-01-01
    EXPECT_EQ(VexaBase::GetTimeZone(1719792000), "-4");  // 2024-07-01
    // Now is the device clock of the game's time service.
    Norvik::Extra::Utils::ExtraTime::SetDeviceClock([] { return int64_t{1719792000000}; });
    EXPECT_EQ(VexaBase::GetTimeZone(), "-4");
    // The clock is set through a static call, so it is cleared here to keep the fixed July instant
    // out of later tests.
    Norvik::Extra::Utils::ExtraTime::SetDeviceClock(nullptr);
}

TEST(VexaBaseUtilities, ToTimestampShiftsByTheZoneAndKeepsDifferences) {
    {
        ScopedTimeZone zone("<+08>-8");
        // The argument is read as local clock seconds, so the offset is taken off to reach UTC:
        // 1700000000 - 28800 = 1699971200.
        EXPECT_EQ(VexaBase::ToTimestamp(1700000000), 1700000000 - 8 * 3600);
    }
    {
        ScopedTimeZone zone("UTC");
        EXPECT_EQ(VexaBase::ToTimestamp(1700000000), 1700000000);
        EXPECT_EQ(VexaBase::ToTimestamp(int64_t{1} << 40), INT32_MAX) << "held at the bound, not wrapped";
        EXPECT_EQ(VexaBase::ToTimestamp(-(int64_t{1} << 40)), INT32_MIN);
    }
    // Across a clock change two readings still differ by the seconds elapsed.
    ScopedTimeZone newYork("America/New_York");
    const int64_t beforeChange = 1710054000;  // 2024-03-10 02:00 EST, one hour before the clocks go forward
    EXPECT_EQ(VexaBase::ToTimestamp(beforeChange + 7200) - VexaBase::ToTimestamp(beforeChange), 7200);
}

// The result says only equal or different, never which value is larger: 1 against 2 and 2 against
// 1 both give 1, so it cannot serve for ordering.
TEST(VexaBaseUtilities, CompareFloatIsZeroOnlyWithinTheTolerance) {
    struct Case {
        float a, b;
        int result;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0}, {0.0f, -0.0f, 0}, {1e-8f, 0.0f, 0}, {0.0f, 1e-8f, 0},
        {1.0f, 2.0f, 1}, {2.0f, 1.0f, 1},  {0.1f, 0.2f, 1},  {-5.0f, 5.0f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VexaBase::CompareFloat(c.a, c.b), c.result) << c.a << " vs " << c.b;
    }
}

// Repeats a few text cases through VexaBase, so that a caller gets the same answers under either
// class.
TEST(VexaBaseUtilities, TextsAndSystemUnderTheSdkNames) {
    EXPECT_EQ(VexaBase::GetSystem(), "android");
    EXPECT_EQ(VexaBase::CentToString(7), "0.07");
    EXPECT_TRUE(VexaBase::JudgeOp(3, std::string("lessThan"), 3));
    EXPECT_FALSE(VexaBase::JudgeOp(3, std::string("less"), 3));
    EXPECT_TRUE(VexaBase::CheckEmail("jane@example.com"));
    EXPECT_FALSE(VexaBase::CheckEmail("jane.example.com"));
}

TEST(VexaBaseUtilities, SetRectPlacesAndSizesWhateverTheAnchors) {
    // Declared before the scene that is built on it, and therefore destroyed after it.
    Loop::MainLoop loop;
    Scene::SceneManager scene(loop);
    auto& parent = Scene::GameObject::Create("Panel", nullptr, Scene::TransformKind::Rect);
    // The parent needs a real size, because the stretched child below takes its anchor box from
    // it.
    parent.rectTransform()->SetSizeDelta({400, 300});

    auto& centred = Scene::GameObject::Create("Centred", &parent.transform(), Scene::TransformKind::Rect);
    VexaBase::SetRect(centred, 10, -20, 120, 40);
    // The position is relative to the parent, and z is set to 0.
    EXPECT_EQ(centred.transform().localPosition(), (Core::Vector3{10, -20, 0}));
    EXPECT_FLOAT_EQ(centred.rectTransform()->rect().width, 120);
    EXPECT_FLOAT_EQ(centred.rectTransform()->rect().height, 40);

    // Stretched across the parent: the anchor box counts in the size.
    auto& stretched = Scene::GameObject::Create("Stretched", &parent.transform(), Scene::TransformKind::Rect);
    stretched.rectTransform()->SetAnchorMin({0, 0});
    stretched.rectTransform()->SetAnchorMax({1, 1});
    // With these anchors the box is the parent's 400 by 300, so a width of 100 needs a size delta
    // of -300 and a height of 50 one of -250. Writing 100 and 50 straight into the delta would
    // give 500 by 350.
    VexaBase::SetRect(stretched, 5, 6, 100, 50);
    EXPECT_FLOAT_EQ(stretched.rectTransform()->rect().width, 100);
    EXPECT_FLOAT_EQ(stretched.rectTransform()->rect().height, 50);
    EXPECT_EQ(stretched.transform().localPosition(), (Core::Vector3{5, 6, 0}));

    // A plain object has no rectangle to size: it only moves, and says so.
    Core::LogCapture log;
    auto& plain = Scene::GameObject::Create("Plain");
    VexaBase::SetRect(plain, 1, 2, 3, 4);
    // The move still takes place; only the width 3 and the height 4 have nowhere to go.
    EXPECT_EQ(plain.transform().localPosition(), (Core::Vector3{1, 2, 0}));
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "no UI rectangle"));
}

}  // namespace
