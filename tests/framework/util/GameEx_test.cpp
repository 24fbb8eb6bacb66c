/*
 * Checks the small game helpers: number texts, the fit to the screen shape, list items, button
 * titles and the shuffle. Most are plain calls compared with expected values, several of them from
 * tables of cases. The item and title tests need a loop and a scene for their game objects. The
 * shuffle draws from a random source shared through Core::Randoms, so its test puts in a scripted
 * one and takes it out again.
 */
#include "framework/util/GameEx.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/util/AdapScreenUtil.h"
#include "framework/util/SceneObject_Ex.h"
#include "framework/util/UIGraphicExtends.h"
#include "platform/core/Log.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

using Game::GameEx;

TEST(GameEx, CashTexts) {
    // The flag decides whether the symbol is put in front. Thousands are grouped and two decimals
    // are kept, even for zero.
    EXPECT_EQ(GameEx::FormatCash(1234.5f, true, "$"), "$1,234.50");
    EXPECT_EQ(GameEx::FormatCash(0, true, "$"), "$0.00");
    EXPECT_EQ(GameEx::FormatCash(0.5f, false, "$"), "0.50");
    // No decimals here: 1234.5 goes up to 1,235, where rounding halves to even would give 1,234.
    EXPECT_EQ(GameEx::FormatNormalCash(1234.5f), "1,235");
    // Each decimal digit becomes the sprite with that index, and the flag puts sprite 10 in front.
    // Zero still gives one digit, not an empty text.
    EXPECT_EQ(Game::UIGraphicExtends::ToSpriteNum(305, true), "<sprite=10><sprite=3><sprite=0><sprite=5>");
    EXPECT_EQ(Game::UIGraphicExtends::ToSpriteNum(305, false), "<sprite=3><sprite=0><sprite=5>");
    EXPECT_EQ(Game::UIGraphicExtends::ToSpriteNum(0, false), "<sprite=0>");
}

TEST(AdapScreenUtil, AdaptsToTheScreenShape) {
    struct Case {
        int w, h;
        float topY, scale;
        Game::ScreenType type;
    };
    // The expected scales compare the screen's shape with 1080x1920. For 1080x2400 that is 2400 /
    // 1920 = 1.25, and for 1536x2048 it is 0.75 / 0.5625 = 1.3333. Only the taller screens move
    // the top down by 60.
    const Case cases[] = {
        {1080, 2400, -60, 1.25f, Game::ScreenType::EMoreHeight},
        {1080, 2160, -60, 1.125f, Game::ScreenType::EMoreHeight},
        {1536, 2048, 0, 1.3333334f, Game::ScreenType::EMoreWidth},
        {1080, 1920, 0, 1, Game::ScreenType::ERefrence},
    };
    for (const Case& c : cases) {
        const auto a = Game::AdapScreenUtil::Compute(c.w, c.h);
        EXPECT_FLOAT_EQ(a.TopMove.y, c.topY) << c.w << "x" << c.h;
        EXPECT_NEAR(a.Scale, c.scale, 1e-5) << c.w << "x" << c.h;
        EXPECT_EQ(a.ScreenType, c.type) << c.w << "x" << c.h;
    }
}

TEST(SceneObject_Ex, MakeItemsAddsOrHides) {
    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    auto item = Scene::Template::Parse(R"({"name": "Item"})", "Item");
    ASSERT_TRUE(item.ok());
    struct Case {
        int children, need, total, shown;
    };
    // Missing items are added and surplus ones hidden, not removed: 4 children with 9 needed grow
    // to 9, while 12 with 9 needed stay 12 with 3 hidden.
    const Case cases[] = {{12, 9, 12, 9}, {4, 9, 9, 9}, {5, 0, 5, 0}, {3, 3, 3, 3}};
    for (const Case& c : cases) {
        Scene::GameObject& parent = Scene::GameObject::Create("List");
        for (int i = 0; i < c.children; ++i) {
            Scene::GameObject::Create("Old", &parent.transform());
        }
        Game::SceneObject_Ex::MakeItems(parent, **item, c.need);
        int shown = 0;
        for (int i = 0; i < parent.transform().childCount(); ++i) {
            const bool active = parent.transform().GetChild(i)->gameObject().activeSelf();
            shown += active ? 1 : 0;
            // Together with the count of shown items below, this proves that the rest are hidden.
            if (i < c.need) {
                EXPECT_TRUE(active) << i;  // the first needCount stay shown
            }
        }
        EXPECT_EQ(parent.transform().childCount(), c.total) << c.children << " " << c.need;
        EXPECT_EQ(shown, c.shown) << c.children << " " << c.need;
        // The list is destroyed and a frame run before the next case builds its own.
        Scene::GameObject::Destroy(&parent);
        loop.RunFrame();
    }
}

TEST(GameEx, SetTitleWithoutATitleChildLogs) {
    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    Core::LogCapture capture;
    Scene::GameObject& button = Scene::GameObject::Create("Btn");
    // The button has no children at all, so the lookup of "title" fails. The logged text says that
    // Btn has no child object of that name.
    GameEx::SetTitle_TM(button.transform(), "x");
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Error, "Btn 不存在名为 title 的子物体"));
}

TEST(GameEx, UpsetListTakesEachDrawFromWhatIsLeft) {
    auto random = std::make_shared<Core::ScriptedRandom>();
    // Indices into the remaining items: 3 of 12345, 1 of 1245, 5 of 245, 4 of 24, 2 of 2.
    random->PushInt(2).PushInt(0).PushInt(2).PushInt(1).PushInt(0);
    Core::Randoms::SetCosmetic(random);
    const std::vector<int> list = {1, 2, 3, 4, 5};
    auto shuffled = GameEx::UpsetList(list);
    // The source is shared, so the script is taken out before the checks and cannot reach later
    // draws.
    Core::Randoms::SetCosmetic(nullptr);
    EXPECT_EQ(shuffled, (std::vector<int>{3, 1, 5, 4, 2}));
    // Nothing left over and nothing asked beyond the script: the shuffle makes exactly five draws,
    // one of them for the last single item.
    EXPECT_EQ(random->Pending(), 0u);
    EXPECT_EQ(random->Unscripted(), 0);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));  // the source is untouched
    // Sorted, the result equals the source, so no entry was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}
