/*
 * Tests the small lotto widgets without opening a screen: a ball, a line of six balls, a past-draw
 * row and the winners ticker. BallRig builds by hand the objects a ball template would supply and
 * reduces what is visible to a short string. The line test sets six of these rigs into a group.
 * The ticker functions are called as static functions, with a plain record and no scene objects.
 */
#include <gtest/gtest.h>

#include "support/ScopedTimeZone.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/data/LottoEntity.h"
#include "minigames/lotto/ui/ItemPastDraw.h"
#include "minigames/lotto/ui/LottoBall.h"
#include "minigames/lotto/ui/LottoGroup.h"
#include "minigames/lotto/ui/Marquee.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Game::Lotto::LottoBall;
using Game::Lotto::LottoBalls;

// A ball as its template lays it out: background, number, question mark and colour mark.
struct BallRig {
    LottoBall* ball = nullptr;
    // Index order matters: 0 is plain for a number not picked, 1 is for a normal ball, 2 for a
    // colour ball. The three-argument Show takes such an index.
    std::array<std::shared_ptr<const Scene::Sprite>, 3> sprites{
        std::make_shared<Scene::Sprite>("plain", 60.f, 60.f), std::make_shared<Scene::Sprite>("normal", 60.f, 60.f),
        std::make_shared<Scene::Sprite>("colour", 60.f, 60.f)};

    explicit BallRig(Scene::Transform* parent) {
        Scene::GameObject& o = Scene::GameObject::Create("Ball", parent, Scene::TransformKind::Rect);
        o.AddComponent<::UI::Image>();
        ball = o.AddComponent<LottoBall>();
        ball->sprites = sprites;
        // Shown() reads four children without null checks, so the constructor wires all of them.
        ball->Bg = Child(o, "Bg")->AddComponent<::UI::Image>();
        ball->Number = Child(o, "Number")->AddComponent<::UI::Text>();
        ball->QuestionIcon = Child(o, "Question")->AddComponent<::UI::Image>();
        ball->ColorIcon = Child(o, "Color")->AddComponent<::UI::Image>();
    }
    static Scene::GameObject* Child(Scene::GameObject& o, const char* name) {
        return &Scene::GameObject::Create(name, &o.transform(), Scene::TransformKind::Rect);
    }
    // What shows: "?" for the question mark, "c" for the colour mark, else the number; then the sprite.
    std::string Shown() const {
        // Marks and number are appended independently, so two showing at once would give a string
        // such as "?7 plain" and fail the comparison.
        std::string out;
        if (ball->QuestionIcon->gameObject().activeSelf()) {
            out += "?";
        }
        if (ball->ColorIcon->gameObject().activeSelf()) {
            out += "c";
        }
        if (ball->Number->gameObject().activeSelf()) {
            out += ball->Number->text();
        }
        return out + " " + ball->Bg->sprite()->name();
    }
};

class LottoWidgets : public ::testing::Test {
protected:
    // The loop is declared before the scene that takes it, so it is built first and destroyed
    // last.
    Loop::MainLoop loop{Loop::ClockMode::Virtual};
    Scene::SceneManager scene{loop};
};

TEST_F(LottoWidgets, BallShowsAMarkForANumberNotPicked) {
    BallRig rig(nullptr);
    struct Case {
        int32_t num;
        bool isColor;
        const char* shown;
    };
    const Case cases[] = {
        {-1, false, "? plain"},
        {-1, true, "c plain"},
        {0, false, "0 normal"},  // 0 is a real ball
        {0, true, "0 colour"},
        {59, false, "59 normal"},
    };
    for (const Case& c : cases) {
        rig.ball->Show(c.num, c.isColor);
        EXPECT_EQ(rig.Shown(), c.shown) << c.num << (c.isColor ? " colour" : "");
        EXPECT_EQ(rig.ball->number(), c.num);
    }
    rig.ball->Show(7, 0, false);  // the chosen background
    EXPECT_EQ(rig.Shown(), "7 plain");
}

TEST_F(LottoWidgets, LineShowsItsLabelNumbersMultiplierAndTheMainFrame) {
    Scene::GameObject& o = Scene::GameObject::Create("Group", nullptr, Scene::TransformKind::Rect);
    auto* group = o.AddComponent<Game::Lotto::LottoGroup>();
    std::vector<std::unique_ptr<BallRig>> balls;
    for (int i = 0; i < 6; ++i) {
        balls.push_back(std::make_unique<BallRig>(&o.transform()));
    }
    // The first five rigs are the normal balls, the sixth the colour ball; shown() reads them in
    // this order.
    for (int i = 0; i < 5; ++i) {
        group->Balls.normals[static_cast<size_t>(i)] = balls[static_cast<size_t>(i)]->ball;
    }
    group->Balls.color = balls[5]->ball;
    group->GroupName = BallRig::Child(o, "Name")->AddComponent<::UI::Text>();
    group->MultiText = BallRig::Child(o, "Multi")->AddComponent<::UI::Text>();
    group->SelectedImage = BallRig::Child(o, "Frame")->AddComponent<::UI::Image>();
    auto shown = [&] {
        std::string out;
        for (const auto& b : balls) {
            // Cuts off the sprite name after the space, leaving the mark or number.
            out += b->Shown().substr(0, b->Shown().find(' ')) + ",";
        }
        return out;
    };

    // Colour -1 stands for a lucky number not yet picked, and the final 3 is the multiplier shown
    // as x3.
    const Game::UserLotto line{1, {3, 7, 12, 40, 59}, -1, 3};
    group->Show(line, 0, 0, true);
    EXPECT_EQ(group->GroupName->text(), "Line 1:");
    EXPECT_EQ(shown(), "3,7,12,40,59,c,");
    EXPECT_EQ(group->MultiText->text(), "x3");
    EXPECT_TRUE(group->SelectedImage->gameObject().activeSelf());

    group->Show(line, 2, 0, true);  // not the main line
    EXPECT_EQ(group->GroupName->text(), "Line 3:");
    EXPECT_FALSE(group->SelectedImage->gameObject().activeSelf());
    group->Show(line, 0, 0, false);  // main, but not asked for
    EXPECT_FALSE(group->SelectedImage->gameObject().activeSelf());

    // Index 4 is the main index and the frame is asked for, yet an empty slot gets neither frame
    // nor multiplier.
    group->Show(std::nullopt, 4, 4, true);
    EXPECT_EQ(shown(), "?,?,?,?,?,c,");
    EXPECT_FALSE(group->MultiText->gameObject().activeSelf());
    EXPECT_FALSE(group->SelectedImage->gameObject().activeSelf());

    // A short stored line: the missing numbers show as not picked.
    group->Show(Game::UserLotto{1, {5, 6}, 2, 1}, 1, 0, false);
    EXPECT_EQ(shown(), "5,6,?,?,?,2,");
}

TEST_F(LottoWidgets, PastDrawShowsTheSlotsLocalDate) {
    // The row prints a local date. In a zone more than six hours behind UTC this moment would fall
    // on 4 December.
    TestSupport::ScopedTimeZone zone("UTC");
    Scene::GameObject& o = Scene::GameObject::Create("Row", nullptr, Scene::TransformKind::Rect);
    auto* row = o.AddComponent<Game::Lotto::ItemPastDraw>();
    row->TimeText = BallRig::Child(o, "Time")->AddComponent<::UI::Text>();
    row->Show(Game::LottoRecord{1733378400, {1, 2, 3, 4, 5}, 6});  // 2024-12-05 06:00
    EXPECT_EQ(row->TimeText->text(), "12-5-2024");
}

TEST_F(LottoWidgets, TickerListHasTheJackpotAndDistinctWinnersInTheirBands) {
    // The list is drawn at random, so the bounds are checked over many lists.
    for (int round = 0; round < 20; ++round) {
        Game::LottoEntity record;
        Game::Lotto::Marquee::BuildWinners(record);
        // The bounds are the sums of the parts: 1 jackpot plus at least 1, 3 and 5 winners makes
        // 10; 1 plus at most 2, 5 and 10 makes 18.
        ASSERT_GE(record.UserHistory.size(), 10u);
        ASSERT_LE(record.UserHistory.size(), 18u);
        auto it = record.UserHistory.begin();
        EXPECT_EQ(it->first, "1301103");
        EXPECT_EQ(it->second, 200000);
        std::map<int32_t, int> bands;
        std::vector<int32_t> order;
        for (++it; it != record.UserHistory.end(); ++it) {
            EXPECT_EQ(it->first.size(), 7u);
            const int id = std::stoi(it->first);
            EXPECT_TRUE(id >= 1110000 && id <= 1899998) << id;
            ++bands[it->second];
            // Records an amount when it differs from the previous one; a band split in two would
            // add a fourth entry.
            if (order.empty() || order.back() != it->second) {
                order.push_back(it->second);
            }
        }
        EXPECT_EQ(order, (std::vector<int32_t>{50000, 3000, 1000})) << "bands in order";
        EXPECT_TRUE(bands[50000] >= 1 && bands[50000] <= 2);
        EXPECT_TRUE(bands[3000] >= 3 && bands[3000] <= 5);
        EXPECT_TRUE(bands[1000] >= 5 && bands[1000] <= 10);
    }
}

TEST_F(LottoWidgets, TickerTextNamesTheJackpotOrTheAmount) {
    using Game::Lotto::Marquee;
    // The jackpot amount has a thousands separator; the lower amount is printed bare, so 3000
    // becomes $3000.
    EXPECT_EQ(Marquee::Text("1301103", 200000),
              "congratulations! <color=#FF0000>ID:1301103</color> won the <color=#00FF04>jackpot $200,000</color>");
    EXPECT_EQ(Marquee::Text("1234567", 3000),
              "congratulations! <color=#FF0000>ID:1234567</color> won the <color=#00FF04> $3000</color>");
}

}  // namespace
