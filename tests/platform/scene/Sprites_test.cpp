/*
 * Checks four things in turn: how atlas JSON becomes sprites, how a sprite renderer gets its size,
 * how nested canvas groups combine, and how an object tree is printed as text. The parsing tests
 * work on inline JSON alone and need no scene. The rest use SceneFixture, so the objects they
 * create belong to a fresh scene in each test. Sprite measures link the cases: pixels divided by
 * pixels per unit give world units, both in the parser checks and in the dumped text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SortingGroup.h"
#include "platform/scene/SpriteAtlas.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

using Scene::GameObject;

TEST(SpriteAtlasParse, SpritesWithSizesAndOptionalColours) {
    Core::Result<std::shared_ptr<const Scene::SpriteAtlas>> r =
        Scene::SpriteAtlas::Parse(R"({"name": "RedeemGift", "pixelsPerUnit": 50,
        "sprites": [{"name": "gift", "width": 100, "height": 50, "color": "#ff000080"}, {"name": "box", "width": 0, "height": 0}]})",
                                  "RedeemGift.spriteatlas");
    ASSERT_TRUE(r.ok()) << r.status().message();
    EXPECT_EQ((*r)->spriteCount(), 2);
    auto gift = (*r)->GetSprite("gift");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->fullName(), "RedeemGift/gift");
    // The 100 x 50 pixels divided by the file's 50 pixels per unit give 2 x 1 world units.
    EXPECT_EQ(gift->worldSize(), (Core::Vector2{2, 1}));
    ASSERT_TRUE(gift->color().has_value());
    // The last byte of the colour is alpha: hex 80 is 128 out of 255, about 0.502. A colour is
    // optional, so "box" below must report none rather than a default.
    EXPECT_NEAR(gift->color()->a, 128 / 255.f, 1e-6);
    EXPECT_FALSE((*r)->GetSprite("box")->color().has_value());
    EXPECT_EQ((*r)->GetSprite("Gift"), nullptr) << "names are case-sensitive";
}

// Each case has one mistake and is matched on a fragment of the message, so the wording around the
// fragment can change freely.
TEST(SpriteAtlasParse, BadFilesAreClearErrors) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"[", "not valid JSON"},
        {R"({"sprites": []})", "\"name\" is required"},
        {R"({"name": "A"})", "\"sprites\" must be an array"},
        {R"({"name": "A", "sprites": [{"name": "x", "width": 1, "height": 1}, {"name": "x", "width": 1, "height": 1}]})",
         "sprite 'x' listed twice"},
        {R"({"name": "A", "sprites": [{"name": "x", "width": 1}]})", "needs a width and a height"},
        {R"({"name": "A", "sprites": [{"name": "x", "width": 1, "height": 1, "color": "red"}]})",
         "expected a colour"},
        {R"({"name": "A", "pixelsPerUnit": 0, "sprites": []})", "pixelsPerUnit must be positive"},
    };
    for (const Case& c : cases) {
        Core::Result<std::shared_ptr<const Scene::SpriteAtlas>> r =
            Scene::SpriteAtlas::Parse(c.json, "a.spriteatlas");
        EXPECT_FALSE(r.ok()) << c.json;
        EXPECT_THAT(r.status().message(), ::testing::HasSubstr(c.error)) << c.json;
    }
}

class Renderers : public SceneFixture {};

// Without a sprite the size is zero. A sprite made without a pixels-per-unit value counts 100
// pixels to the unit, so 1080 x 1920 becomes 10.8 x 19.2. After SetSize the explicit size wins:
// the 100 x 100 sprite would otherwise have made it 1 x 1.
TEST_F(Renderers, SpriteRendererSizeFollowsTheSpriteUntilSet) {
    auto* r = GameObject::Create("R").AddComponent<Scene::SpriteRenderer>();
    EXPECT_EQ(r->size(), (Core::Vector2{0, 0}));
    r->SetSprite(std::make_shared<Scene::Sprite>("bkg", 1080, 1920));
    EXPECT_EQ(r->size(), (Core::Vector2{10.8f, 19.2f}));
    r->SetSize({3, 4});
    r->SetSprite(std::make_shared<Scene::Sprite>("other", 100, 100));
    EXPECT_EQ(r->size(), (Core::Vector2{3, 4}));
}

TEST_F(Renderers, CanvasGroupsCombineWithTheirParents) {
    GameObject& screen = GameObject::Create("Screen");
    GameObject& panel = GameObject::Create("Panel", &screen.transform());
    GameObject& button = GameObject::Create("Button", &panel.transform());
    auto* outer = screen.AddComponent<Scene::CanvasGroup>();
    auto* inner = panel.AddComponent<Scene::CanvasGroup>();
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    // The button has no group of its own, so the walk starts at its ancestors: 0.5 from the panel
    // times 0.5 from the screen.
    EXPECT_FLOAT_EQ(Scene::CanvasGroup::AlphaAt(button), 0.25f);
    EXPECT_FLOAT_EQ(inner->EffectiveAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(outer->EffectiveAlpha(), 0.5f);

    outer->SetInteractable(false);
    EXPECT_FALSE(Scene::CanvasGroup::InteractableAt(button));
    // Ignoring the parents cuts off every property of the outer group at once: the button is
    // interactable again and its alpha rises from 0.25 to the panel's own 0.5.
    inner->SetIgnoreParentGroups(true);
    EXPECT_TRUE(Scene::CanvasGroup::InteractableAt(button))
        << "the walk stops at a group that ignores its parents";
    EXPECT_FLOAT_EQ(Scene::CanvasGroup::AlphaAt(button), 0.5f);

    inner->SetBlocksRaycasts(false);
    EXPECT_FALSE(Scene::CanvasGroup::BlocksRaycastsAt(button));
    // Disabling the inner group also drops its ignore-parents flag, so the walk reaches the outer
    // group again and its interactable=false applies to the button once more.
    inner->SetEnabled(false);
    EXPECT_TRUE(Scene::CanvasGroup::BlocksRaycastsAt(button)) << "a disabled group does not count";
    EXPECT_FALSE(Scene::CanvasGroup::InteractableAt(button));
    EXPECT_TRUE(Scene::CanvasGroup::InteractableAt(GameObject::Create("Loose")));
}

TEST_F(Renderers, SceneDumpShowsTreeComponentsAndFields) {
    auto t = Scene::Template::Parse(R"({"name": "Board", "transform": {"position": [0, -1.5, 0]},
        "children": [
          {"name": "Tile", "transform": {"position": [0.9, 0.9, 10], "rotation": [0, 0, 45], "scale": [1.1, 1.1, 1]},
           "components": [
             {"type": "SpriteRenderer", "fields": {"sprite": {"name": "2", "width": 180, "height": 180},
                                                  "color": "#FF8000", "sortingOrder": 3}},
             {"type": "SortingGroup", "enabled": false, "fields": {"sortingOrder": 5}}]},
          {"name": "Hud", "active": false, "layer": "UI", "rect": {"sizeDelta": [300, 100], "pivot": [0, 1]},
           "components": [{"type": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": false}}]}
        ]})",
                                    "board.prefab");
    ASSERT_TRUE(t.ok()) << t.status().message();
    GameObject* board = Scene::Instantiate(*t);
    ASSERT_NE(board, nullptr);
    // Values left at their defaults are omitted, so Board prints neither rotation nor scale. A
    // colour given without alpha is printed with FF, and 180 pixels become a size of 1.8.
    EXPECT_EQ(Scene::SceneDump::Dump(*board),
              "Board pos=(0,-1.5,0)\n"
              "  Tile pos=(0.9,0.9,10) rot=45 scale=(1.1,1.1,1)\n"
              "    SpriteRenderer sprite=2 color=#FF8000FF size=(1.8,1.8) order=3\n"
              "    SortingGroup (disabled) order=5\n"
              "  Hud (inactive) pos=(0,0,0) layer=UI\n"
              "    RectTransform anchored=(0,0) size=(300,100) pivot=(0,1)\n"
              "    CanvasGroup alpha=0.5 interactable=false\n");
    // Board is the only root in this scene, so dumping everything must give exactly the same text.
    EXPECT_EQ(Scene::SceneDump::DumpAll(), Scene::SceneDump::Dump(*board));
}
