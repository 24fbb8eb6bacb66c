/*
 * Checks how objects in a scene are found, ordered, moved between parents and kept across scene
 * loads. SetUp builds one small tree for each test, with one branch switched off, and the tests
 * compare returned pointers, child order and log text against it. A LogCapture is opened before
 * the call whose message it looks for. The load test starts a coroutine in the task scope and then
 * runs the loop, because the load takes effect in a frame and not in the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/core/Log.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"

using Scene::GameObject;
using ::testing::ElementsAre;

class Hierarchy : public SceneFixture {
protected:
    // Canvas { Panel { Title, Hidden(inactive) { Deep } }, Footer }
    void SetUp() override {
        canvas = &GameObject::Create("Canvas");
        panel = &GameObject::Create("Panel", &canvas->transform());
        title = &GameObject::Create("Title", &panel->transform());
        hidden = &GameObject::Create("Hidden", &panel->transform());
        deep = &GameObject::Create("Deep", &hidden->transform());
        footer = &GameObject::Create("Footer", &canvas->transform());
        // Deep gets no SetActive call of its own, so it is inactive only through its parent. The
        // lookups below rely on that.
        hidden->SetActive(false);
        for (GameObject* o : {canvas, panel, title, hidden, deep, footer}) {
            o->AddComponent<Scene::SpriteRenderer>();
        }
    }
    // Keeps the list order, so the ElementsAre checks cover traversal order as well as membership.
    // Each pointer is dereferenced and must not be null.
    static std::vector<std::string> Names(const std::vector<Scene::SpriteRenderer*>& list) {
        std::vector<std::string> out;
        for (auto* r : list) {
            out.push_back(r->gameObject().name());
        }
        return out;
    }
    GameObject *canvas, *panel, *title, *hidden, *deep, *footer;
    // As a member of the derived fixture, this is destroyed before the SceneFixture base.
    Async::TaskScope tasks;
};

TEST_F(Hierarchy, FindByPathNameAndIndex) {
    EXPECT_EQ(canvas->transform().Find("Panel/Hidden/Deep"), &deep->transform());
    EXPECT_EQ(canvas->transform().Find("Panel/Nope"), nullptr);
    EXPECT_EQ(panel->transform().FindChildByName("Title"), &title->transform());
    EXPECT_EQ(panel->transform().FindChildByName("Deep"), nullptr) << "direct children only";
    EXPECT_EQ(canvas->transform().GetChild(1), &footer->transform());
    {
        Core::LogCapture log;
        // Canvas has Panel at 0 and Footer at 1, so 2 is the first index past the end. It gives
        // null and an error in the log, not an exception.
        EXPECT_EQ(canvas->transform().GetChild(2), nullptr);
        EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "out of range"));
    }
    // Scene-wide lookups see active objects only.
    EXPECT_EQ(GameObject::Find("Title"), title);
    EXPECT_EQ(GameObject::Find("Deep"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Title"), title);
    // Spelling out the full path does not get round the active rule, although Transform::Find
    // reached the same object above.
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Hidden/Deep"), nullptr);
}

TEST_F(Hierarchy, ComponentsInChildrenInHierarchyOrder) {
    // Parents come before their children, and Panel's whole subtree comes before its sibling
    // Footer.
    EXPECT_THAT(Names(canvas->GetComponentsInChildren<Scene::SpriteRenderer>()),
                ElementsAre("Canvas", "Panel", "Title", "Footer"));
    EXPECT_THAT(Names(canvas->GetComponentsInChildren<Scene::SpriteRenderer>(true)),
                ElementsAre("Canvas", "Panel", "Title", "Hidden", "Deep", "Footer"));
    // The search begins at the object itself: an inactive start gives null by default, and its own
    // renderer, not Deep's, once inactive objects are included.
    EXPECT_EQ(hidden->GetComponentInChildren<Scene::SpriteRenderer>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Scene::SpriteRenderer>(true)->gameObject().name(), "Hidden");
    EXPECT_EQ(deep->GetComponentInParent<Scene::SpriteRenderer>(true),
              deep->GetComponent<Scene::SpriteRenderer>());
    EXPECT_EQ(title->GetComponentInParent<Scene::Transform>(), &title->transform());
    EXPECT_EQ(title->GetComponent<Scene::RectTransform>(), nullptr);
    EXPECT_EQ(title->GetComponent("Transform"), &title->transform());
}

TEST_F(Hierarchy, SetParentKeepsWorldOrLocalPlacement) {
    panel->transform().SetLocalPosition({10, 0, 0});
    panel->transform().SetLocalScale({2, 2, 1});
    footer->transform().SetLocalPosition({4, 6, 1});

    // Keeping the world placement means undoing Panel's offset and scale: x is (4 - 10) / 2 = -3,
    // y is (6 - 0) / 2 = 3, and the scale becomes 1 / 2.
    footer->transform().SetParent(&panel->transform(), true);
    EXPECT_EQ(footer->transform().position(), (Core::Vector3{4, 6, 1}));
    EXPECT_EQ(footer->transform().localPosition(), (Core::Vector3{-3, 3, 1}));
    EXPECT_EQ(footer->transform().localScale(), (Core::Vector3{0.5f, 0.5f, 1}));
    EXPECT_EQ(panel->transform().GetChild(2), &footer->transform()) << "appended as the last child";

    title->transform().SetLocalPosition({1, 1, 0});
    // With false the local values stay and the world position follows the new parent: under Panel
    // it was (10 + 1 * 2, 2, 0) = (12, 2, 0), under Canvas it is (1, 1, 0).
    title->transform().SetParent(&canvas->transform(), false);
    EXPECT_EQ(title->transform().localPosition(), (Core::Vector3{1, 1, 0}));
    EXPECT_EQ(title->transform().position(), (Core::Vector3{1, 1, 0}));
}

TEST_F(Hierarchy, SetParentIntoOwnSubtreeIsRefused) {
    Core::LogCapture log;
    // Deep lies two levels below Panel, so accepting this would close a cycle cut off from Canvas.
    panel->transform().SetParent(&deep->transform());
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "own descendant"));
    EXPECT_EQ(panel->transform().parent(), &canvas->transform());
}

TEST_F(Hierarchy, ReparentingUnderAnInactiveParentDisables) {
    // The journal is static and this fixture's SetUp does not empty it.
    Recorder::Journal().clear();
    Record(*title);
    title->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(title->activeInHierarchy());
    title->transform().SetParent(nullptr);
    EXPECT_TRUE(title->activeInHierarchy());
    EXPECT_EQ(title->transform().parent(), nullptr);
    EXPECT_THAT(Recorder::Journal(),
                ElementsAre("Title.Awake", "Title.OnEnable", "Title.OnDisable", "Title.OnEnable"));
}

TEST_F(Hierarchy, SiblingOrder) {
    footer->transform().SetAsFirstSibling();
    EXPECT_EQ(footer->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(panel->transform().GetSiblingIndex(), 1);
    footer->transform().SetAsLastSibling();
    EXPECT_EQ(canvas->transform().GetChild(1), &footer->transform());
}

// The name is taken by value so that the coroutine keeps its own copy while suspended. The bool is
// written after the load finishes and must live until then.
Async::Task<> LoadAndRecord(std::string name, bool* result) {
    *result = co_await Scene::SceneManager::LoadScene(std::move(name));
}

TEST_F(Hierarchy, LoadSceneKeepsOnlyObjectsMarkedToSurvive) {
    GameObject& pool = GameObject::Create("[Node]");
    GameObject::DontDestroyOnLoad(pool);
    GameObject& tile = GameObject::Create("Tile", &pool.transform());
    Scene::ObjectRef canvasRef = canvas, tileRef = &tile;
    int built = 0;
    scene.RegisterScene("Game", [&] {
        ++built;
        GameObject::Create("Main Camera");
    });

    bool loaded = false;
    tasks.Start(LoadAndRecord("Game", &loaded));
    EXPECT_TRUE(canvasRef.IsAlive()) << "single-mode load happens in the next frame";
    loop.RunFrame();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(canvasRef.IsAlive());
    EXPECT_TRUE(tileRef.IsAlive());
    EXPECT_EQ(scene.activeSceneName(), "Game");
    EXPECT_NE(GameObject::Find("Main Camera"), nullptr);

    Core::LogCapture log;
    // Starts as true, so the false expected below can only come from the finished coroutine.
    bool unknown = true;
    tasks.Start(LoadAndRecord("Nowhere", &unknown));
    loop.RunFrame();
    EXPECT_FALSE(unknown);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "unknown scene 'Nowhere'"));
    EXPECT_NE(GameObject::Find("Main Camera"), nullptr) << "a failed load destroys nothing";
}

TEST_F(Hierarchy, DontDestroyOnLoadOnAChildMarksItsRoot) {
    Core::LogCapture log;
    GameObject::DontDestroyOnLoad(*title);
    EXPECT_TRUE(canvas->dontDestroyOnLoad());
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "not a root"));
}
