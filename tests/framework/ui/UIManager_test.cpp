/*
 * Opens, hides and closes small test screens through the UI service and checks what the screens
 * and the service's page table show afterwards. Opening by type binds the screen's fields and runs
 * its hooks, which JournalScreen writes to the journal that the fixture empties for each test.
 * BadBinding makes that chain fail at the binding, once through the plain call and once through
 * the awaited one. The start hook needs a turn of the loop before it shows. The modal stack and
 * the path router are checked from tables of cases.
 */
#include "framework/ui/UIManager.h"

#include <gtest/gtest.h>

#include "framework/behaviour/CUIBehaviour.h"
#include "platform/async/Delay.h"
#include "platform/async/TaskScope.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "UiServiceFixture.h"

using Norvik::Extra::UI::UIManager;

namespace {

// Writes each hook it sees to the journal.
class JournalScreen : public Casual::CUIBehaviour {
public:
    UI::Button* m_Close = nullptr;
    Scene::GameObject* go_Body = nullptr;

    std::string UIName() const override { return "JournalScreen"; }
    // The fields are filled before DoAwake runs, and the text that DoAwake writes proves it by
    // looking at m_Close.
    void BindFields(Casual::FieldBinder& b) override {
        b.Field("m_Close", m_Close);
        b.Field("go_Body", go_Body);
    }
    void Inject(App::Container&) override { Journal().push_back("inject"); }
    void DoAwake() override { Journal().push_back(m_Close != nullptr ? "awake bound" : "awake unbound"); }
    void OnEnable() override { Journal().push_back("enable"); }
    // any_cast needs the exact type, so openers pass a std::string. A bare literal would be held
    // as const char* and make the cast throw.
    void OnMessage(const std::string& name, const std::vector<std::any>& args) override {
        Journal().push_back(name + " " + std::any_cast<std::string>(args.at(0)));
    }
    void DoStart() override { Journal().push_back("start"); }
    void DoDestroy() override { Journal().push_back("destroy"); }
};

// A data variable under a component field's name: the wake-up stops.
class BadBinding : public Casual::CUIBehaviour {
public:
    UI::Button* m_Close = nullptr;
    std::string UIName() const override { return "BadBinding"; }
    // The open fails here with std::invalid_argument, so DoAwake is not reached and the journal
    // stays empty.
    void BindFields(Casual::FieldBinder& b) override { b.Field("m_Close", m_Close); }
    void DoAwake() override { Journal().push_back("awake"); }
};

// Opened under its layout path.
class UIShopPP : public Casual::CUIBehaviour {
public:
    // The folder matters: a name with a slash passes the router as it is, while a bare name would
    // be put under UI/.
    static constexpr const char* LayoutPath = "Shop/UIShopPP.prefab";
    std::string UIName() const override { return "UIShopPP"; }
};

// Results come back through the pointers, so the caller's variables must live until the task ends.
// A failed open throws at the co_await, and only std::invalid_argument is turned into *failed.
Async::Task<> OpenAwaited(Norvik::Extra::UI::IUI* ui, int* id, bool* failed) {
    try {
        *id = co_await ui->OpenUIAsync<BadBinding>();
    } catch (const std::invalid_argument&) {
        *failed = true;
    }
}

}  // namespace

class UIManagerTest : public UiServiceFixture {
protected:
    // A member of the derived class is destroyed before those of the base, so the scope goes while
    // loop, kit and ui still exist.
    Async::TaskScope tasks;
};

TEST_F(UIManagerTest, OpenRunsTheHooksInOrderAndStartsNextFrame) {
    // Everything up to the message happens inside OpenUI, hence before "returned", while the start
    // hook waits for RunFrame. Inject is expected twice, both times ahead of the wake-up.
    const int id = ui->OpenUI<JournalScreen>({std::string("hello")});
    Journal().push_back("returned");
    loop.RunFrame();
    const std::vector<std::string> expected = {
        "inject", "inject", "awake bound", "enable", "OnOpenUIMessage hello", "returned", "start"};
    EXPECT_EQ(Journal(), expected);
    auto screen = ui->GetUI<JournalScreen>();
    ASSERT_TRUE(screen);
    // The id handed to the opener is the instance id of the screen's game object.
    EXPECT_EQ(screen->gameObject()->GetInstanceID(), id);
    EXPECT_EQ(screen->go_Body->name(), "Body");

    screen->Close();
    loop.RunFrame();
    EXPECT_EQ(Journal().back(), "destroy");
    EXPECT_FALSE(ui->IsExistUI("JournalScreen", false));
    EXPECT_FALSE(ui->IsExistUI());
}

TEST_F(UIManagerTest, ReopeningAnOpenScreenGivesItsId) {
    const int first = ui->OpenUI<JournalScreen>({std::string("a")});
    Journal().clear();
    // The page already there is kept, so "b" is not delivered and the table still holds one page.
    const int again = ui->OpenUI<JournalScreen>({std::string("b")});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(Journal().empty());  // nothing attached, no message
    EXPECT_EQ(ui->PageIds().size(), 1u);
}

TEST_F(UIManagerTest, BindingMismatchStopsTheWakeUpAndReachesTheOpener) {
    Core::LogCapture capture;
    EXPECT_THROW(ui->OpenUI<BadBinding>(), std::invalid_argument);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(ui->IsExistUI());

    int id = 0;
    bool failed = false;
    // The same failure by the awaited way. OpenAwaited catches it inside the task, and the frames
    // let the task finish before failed is read.
    tasks.Start(OpenAwaited(ui.get(), &id, &failed));
    loop.RunFrames(3);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(ui->IsExistWaitUI("BadBinding"));  // the failed open left the wait set
    EXPECT_FALSE(ui->IsExistWaitUI());
}

TEST_F(UIManagerTest, IsExistUIFindsLayoutPathsAndAsksForShownWhenTold) {
    const int id = ui->OpenUI<UIShopPP>();
    ASSERT_NE(id, 0);
    EXPECT_TRUE(ui->IsExistUI("UIShopPP", false));
    EXPECT_TRUE(ui->IsExistUI("UIShopPP", true));
    // A hidden page stays in the table. Passing true asks that it also be shown, so only that
    // query changes its answer.
    ui->HideUI(id, {});
    EXPECT_TRUE(ui->IsExistUI("UIShopPP", false));
    EXPECT_FALSE(ui->IsExistUI("UIShopPP", true));
    EXPECT_FALSE(ui->IsExistUI("UIShop", false));  // "UIShop.prefab" is not in ".../UIShopPP.prefab"

    // A name that matches no page closes nothing, and the open shop stays.
    ui->CloseUI("NoSuchScreen", {});
    EXPECT_TRUE(ui->IsExistUI("UIShopPP", false));
    ui->CloseUI<UIShopPP>();
    EXPECT_FALSE(ui->IsExistUI("UIShopPP", false));
}

TEST_F(UIManagerTest, PageClosedByItsMaskLeavesTheTable) {
    const int id = ui->OpenUI<JournalScreen>(Core::Color(0, 0, 0, 0.6f), true, {std::string("x")});
    auto page = kit.Find("JournalScreen.prefab");
    ASSERT_TRUE(page);
    ASSERT_NE(page->maskObject(), nullptr);
    EXPECT_EQ(page->id(), id);
    // What a tap on the mask does: the kit closes the page by itself and tells its closed handler.
    Scene::GameObject* mask = page->maskObject();
    bool tapped = false;
    // The handler is found by its interface, so the test does not depend on the type of the mask's
    // component. The tapped flag tells a mask without a handler from a page that failed to leave
    // the table.
    for (const auto& c : mask->components()) {
        if (auto* click = dynamic_cast<UI::IPointerClickHandler*>(c.get())) {
            UI::PointerEventData data;
            click->OnPointerClick(data);
            tapped = true;
        }
    }
    ASSERT_TRUE(tapped);
    EXPECT_FALSE(ui->IsExistUI());
}

TEST_F(UIManagerTest, ModalStackOnATable) {
    struct Step {
        bool add;
        const char* name;
        int size;
        std::vector<std::string> stack;
    };
    // The steps run in order on one service, each starting from the stack the one before it left.
    // The size is the count after the step. Removing an absent name, as with C at three entries,
    // returns the count unchanged.
    const Step steps[] = {
        {false, "A", 0, {}},
        {true, "A", 1, {"A"}},
        {true, "A", 2, {"A", "A"}},
        {true, "B", 3, {"A", "A", "B"}},
        {false, "C", 3, {"A", "A", "B"}},
        {false, "A", 2, {"A", "B"}},  // the lower screen closes first: its latest entry goes
        {false, "B", 1, {"A"}},
        {false, "A", 0, {}},
    };
    for (const Step& s : steps) {
        const int size = s.add ? ui->AddModelUI(s.name) : ui->RemoveModelUI(s.name);
        EXPECT_EQ(size, s.size) << (s.add ? "add " : "remove ") << s.name;
        EXPECT_EQ(ui->ModalStack(), s.stack);
    }
}

TEST(PatternRouter, RoutesBareNamesUnderTheRoot) {
    struct Case {
        const char* root;
        const char* name;
        const char* path;
    };
    // A name without a slash gets the root, joined by one slash whether or not the root ends in
    // one. A name with a slash keeps its own path, and an empty root adds nothing.
    const Case cases[] = {
        {"UI/", "Foo.prefab", "UI/Foo.prefab"},
        {"UI", "Foo.prefab", "UI/Foo.prefab"},
        {"UI/", "a/b", "a/b"},
        {"", "Foo.prefab", "Foo.prefab"},
    };
    for (const Case& c : cases) {
        Norvik::Extra::UI::PatternRouter router(c.root);
        std::string path;
        EXPECT_TRUE(router.TryGetUILoadPath(c.name, path));
        EXPECT_EQ(path, c.path) << c.root << " " << c.name;
    }
    Norvik::Extra::UI::PatternRouter router("UI/");
    EXPECT_EQ(router.m_UIRootDirLoadPath(), "UI");
    EXPECT_EQ(router.m_UIRootDirLoadPathWithSlash(), "UI/");
}
