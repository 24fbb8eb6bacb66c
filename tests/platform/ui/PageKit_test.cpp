/*
 * Checks how the page kit opens, stacks, hides and closes pages that it builds from prefab files.
 * Each test writes small templates into a folder of its own, and a router turns a page name into a
 * path there. The test host in the templates and the injector write to one shared journal, so the
 * tests can compare the exact order of wake-up, injection, attachment and message. Destroyed
 * objects go away only when a frame runs, which is why some checks come before and others after
 * the loop is run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <stdexcept>

#include "UiFixture.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/async/Task.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageKit.h"

using Scene::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Shared by the hosts of all pages and kept from one test to the next in the same process, so the
// fixture empties it at the start.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}
// Hands over the entries and leaves the journal empty, so that each check sees only what happened
// since the one before.
std::vector<std::string> TakeJournal() {
    return std::exchange(Journal(), {});
}

// Carries a name so that the journal can tell which behaviour was attached. The host and the
// injector cast to this type without a check, so pages with a host must be opened with a Screen.
struct Screen : UI::PageBehaviour {
    explicit Screen(std::string n) : name(std::move(n)) {}
    std::string name;
};

// The page host of the test templates: records its wake-up, attachments and messages.
class TestHost : public Scene::Component, public UI::IPageHost {
public:
    // Static because the kit creates the host from its template and attaches to it within the same
    // Open, which leaves a test no moment to set a flag on the instance.
    static inline bool failAttach = false;
    // One entry for each open message, holding all the arguments of that Open.
    std::vector<UI::PageArgs> openArgs;

    void Awake() override { Journal().push_back("awake"); }
    void AttachBehaviour(std::shared_ptr<UI::PageBehaviour> behaviour) override {
        // Written before the throw, so that a failed attachment shows in the journal too.
        Journal().push_back("attach " + static_cast<Screen&>(*behaviour).name);
        if (failAttach) {
            throw std::invalid_argument("field m_Btn: a Text is no Button");
        }
    }
    void OnMessage(const std::string& method, const std::any& arg) override {
        Journal().push_back("message " + method);
        // The cast throws if the message carries something other than PageArgs, so a wrong type
        // fails the test as well.
        if (method == UI::kOpenMessage) {
            openArgs.push_back(std::any_cast<UI::PageArgs>(arg));
        }
    }
};

// The panel covers only the middle of the page. A tap at (500, 500) lands on it, while one at (50,
// 50) misses it and reaches what lies behind the page.
constexpr const char* kPanel =
    R"("children": [{"name": "Panel", "rect": {"sizeDelta": [400, 400]}, "components": [{"type": "Image"}, {"type": "Button"}]}])";

class PageKitTest : public UiFixture {
protected:
    PageKitTest() {
        // The type name has to be known before a template that uses it is opened.
        Scene::ComponentRegistry::Register<TestHost>("TestHost");
        TestHost::failAttach = false;
        TakeJournal();
        // The test's name is part of the folder name, so different tests running at the same time
        // do not write into or delete each other's templates.
        root = std::filesystem::temp_directory_path() /
               ("tilechain-pagekit-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Pages");
        const std::string full = R"("rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";
        // Has no PageComponent, so it opens as a single instance on the default sorting layer.
        Write("Shop",
              R"({"name": "UIShop", )" + full + R"(, "components": [{"type": "TestHost"}], )" + kPanel + "}");
        // Allows several instances, and has no graphic of its own that could catch a tap.
        Write(
            "Toast",
            R"({"name": "UIToast", )" + full +
                R"(, "components": [{"type": "PageComponent", "fields": {"allowMultiple": true}}, {"type": "TestHost"}]})");
        Write("Overlay",
              R"({"name": "UIOverlay", )" + full +
                  R"(, "components": [{"type": "PageComponent", "fields": {"sortingLayer": 10}}]})");
        // Names a component type that is not registered, so the file can be read but the page
        // cannot be built.
        Write("Broken", R"({"name": "UIBroken", "components": [{"type": "NoSuchComponent"}]})");
        files = std::make_unique<App::VirtualFileSystem>(root);
        kit = std::make_unique<UI::PageKit>(*files);
        // Gives a path for any name but NoRoute without looking for the file. That keeps two
        // failures apart: no route at all, and a route to a file that does not exist, as for
        // Missing.
        kit->SetRouter([](std::string_view name) -> std::optional<std::string> {
            if (name == "NoRoute") {
                return std::nullopt;
            }
            return "Pages/" + std::string(name) + ".prefab";
        });
    }
    ~PageKitTest() override {
        // The kit was built on the file system in files, so it goes first, while that and the
        // folder are still there. A test may have reset it already, which makes this a no-op.
        kit.reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& json) {
        std::ofstream(root / "Pages" / (name + ".prefab")) << json;
    }
    static UI::OpenParams Params(std::string name, std::string screen = "S") {
        UI::OpenParams p;
        p.pageName = std::move(name);
        p.behaviour = std::make_shared<Screen>(std::move(screen));
        return p;
    }
    // Names from the bottom of the stack to the top, since a later sibling lies over an earlier
    // one.
    std::vector<std::string> RootChildren() {
        std::vector<std::string> names;
        Scene::Transform& t = kit->root().transform();
        for (int i = 0; i < t.childCount(); ++i) {
            // A closed page keeps its place among the children until the frame ends, so objects
            // waiting to be destroyed are left out.
            if (!t.GetChild(i)->gameObject().IsDestroyPending()) {
                names.push_back(t.GetChild(i)->gameObject().name());
            }
        }
        return names;
    }

    std::filesystem::path root;
    std::unique_ptr<App::VirtualFileSystem> files;
    std::unique_ptr<UI::PageKit> kit;
};

TEST_F(PageKitTest, OpenMessageIsSentOnlyWhenThereAreArguments) {
    struct Case {
        const char* what;
        UI::PageArgs args;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"no arguments", {}, {"awake", "attach S"}},
        {"one argument", {std::any(7)}, {"awake", "attach S", "message OnOpenUIMessage"}},
        {"two arguments",
         {std::any(7), std::any(std::string("PayPal"))},
         {"awake", "attach S", "message OnOpenUIMessage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Toast allows several instances, so each case gets a fresh page and host although the
        // earlier ones are still open.
        auto page = kit->Open(Params("Toast"), c.args);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TakeJournal(), c.journal);
        auto* host = page->gameObject()->GetComponent<TestHost>();
        if (c.args.empty()) {
            EXPECT_THAT(host->openArgs, IsEmpty());
        } else {
            // Two arguments still make one message, which carries both.
            ASSERT_EQ(host->openArgs.size(), 1u);
            ASSERT_EQ(host->openArgs[0].size(), c.args.size());
            EXPECT_EQ(std::any_cast<int>(host->openArgs[0][0]), 7);
        }
    }
}

TEST_F(PageKitTest, SingleInstancePageOpenedTwiceIsBroughtToTheTopAndReturned) {
    auto first = kit->Open(Params("Shop", "first"), {std::any(1)});
    auto toast = kit->Open(Params("Toast"));
    ASSERT_NE(first, nullptr);
    EXPECT_THAT(RootChildren(), ElementsAre("UIShop", "UIToast"));
    TakeJournal();

    UI::OpenParams again = Params("Shop", "second");
    // Asks for a mask on purpose: the page is open already, so the new options and the new
    // behaviour must have no effect.
    again.useMask = true;
    auto second = kit->Open(again, {std::any(2)});
    EXPECT_EQ(second, first);
    // Nothing attached, no mask, no message: the open page stays as it was, only on top now.
    EXPECT_THAT(TakeJournal(), IsEmpty());
    EXPECT_THAT(RootChildren(), ElementsAre("UIToast", "UIShop"));
    EXPECT_EQ(static_cast<Screen&>(*first->behaviour()).name, "first");
    // Still the message of the first Open only; the argument 2 was not delivered.
    EXPECT_EQ(first->gameObject()->GetComponent<TestHost>()->openArgs.size(), 1u);

    // A page that allows several instances opens anew.
    auto toast2 = kit->Open(Params("Toast"));
    EXPECT_NE(toast2, toast);
    EXPECT_THAT(RootChildren(), ElementsAre("UIToast", "UIShop", "UIToast"));
}

TEST_F(PageKitTest, ServicesAreInjectedBeforeTheAttachmentWhenAsked) {
    kit->SetInjector(
        [](UI::PageBehaviour& b) { Journal().push_back("inject " + static_cast<Screen&>(b).name); });
    kit->Open(Params("Toast", "a"));
    UI::OpenParams plain = Params("Toast", "b");
    plain.injectDependencies = false;
    auto page = kit->Open(plain);
    // The host wakes up before its behaviour is injected, and the injection comes before the
    // attachment, so a behaviour can use its services while it is being attached. Page b skips
    // only the injection.
    EXPECT_THAT(TakeJournal(), ElementsAre("awake", "inject a", "attach a", "awake", "attach b"));
    EXPECT_EQ(page->behaviour()->pageEntity(), page);
}

TEST_F(PageKitTest, MaskBehindThePageBlocksTapsAndClosesThePageWhenAsked) {
    int belowClicks = 0;
    kit->Open(Params("Toast"));
    // Put over the toast before the shop opens. The mask must then come above this object,
    // directly behind its own page.
    GameObject& below = MakeImage("Below", kit->root(), {500, 500}, {1000, 1000});
    below.AddComponent<UI::Button>()->onClick().AddListener([&] { ++belowClicks; });
    std::vector<int> closedIds;
    Core::Subscription closed =
        kit->SetClosedHandler([&](UI::PageEntity& p) { closedIds.push_back(p.id()); });

    UI::OpenParams p = Params("Shop");
    p.useMask = true;
    p.maskColor = {0, 0, 0, 0.6f};
    auto shop = kit->Open(p);
    EXPECT_THAT(RootChildren(), ElementsAre("UIToast", "Below", "UIMask", "UIShop"));
    EXPECT_EQ(shop->maskObject()->GetComponent<UI::Image>()->color(), (Core::Color{0, 0, 0, 0.6f}));

    // Without close-by-mask the mask only swallows the tap.
    EXPECT_EQ(dispatcher->Click({50, 50})->name(), "UIMask");
    EXPECT_EQ(belowClicks, 0);
    EXPECT_TRUE(shop->isLoaded());
    kit->Close(*shop);

    // The first shop was closed just before, so opening it again gives a new page, now with the
    // new option.
    p.closeByMask = true;
    shop = kit->Open(p);
    EXPECT_EQ(dispatcher->Click({500, 500})->name(), "Panel");  // the page itself does not close it
    EXPECT_TRUE(shop->isLoaded());
    EXPECT_EQ(dispatcher->Click({50, 50})->name(), "UIMask");
    EXPECT_TRUE(shop->isClosed());
    // Only the second shop is listed. The first was closed through Close, which this handler was
    // not told of; it hears the close that came from the mask.
    EXPECT_THAT(closedIds, ElementsAre(shop->id()));
    EXPECT_EQ(kit->Find("Shop"), nullptr);
    // The page counts as closed at once, but its objects and the pointers to them go only with the
    // frame.
    loop.RunFrame();
    EXPECT_EQ(shop->gameObject(), nullptr);
    EXPECT_EQ(shop->maskObject(), nullptr);
    EXPECT_THAT(RootChildren(), ElementsAre("UIToast", "Below"));
}

TEST_F(PageKitTest, AReplacedClosedHandlersSubscriptionLeavesItsSuccessorAlone) {
    UI::OpenParams p = Params("Shop");
    p.useMask = true;
    p.closeByMask = true;
    std::vector<std::string> told;
    Core::Subscription first = kit->SetClosedHandler([&](UI::PageEntity&) { told.push_back("first"); });
    Core::Subscription second = kit->SetClosedHandler([&](UI::PageEntity&) { told.push_back("second"); });
    // The first handler was replaced by the second, so ending its subscription must not remove the
    // one now in place.
    first.Reset();
    kit->Open(p);
    dispatcher->Click({50, 50});
    loop.RunFrame();
    second.Reset();
    // With no handler left the mask still closes the page, and the list keeps its single entry.
    auto last = kit->Open(p);
    dispatcher->Click({50, 50});
    EXPECT_TRUE(last->isClosed());
    EXPECT_THAT(told, ElementsAre("second"));
}

// Every way a page goes is told once, after its open was told; a page that failed to open is told
// closed too.
TEST_F(PageKitTest, PageListenersHearEachOpenAndOneCloseHoweverThePageGoes) {
    std::vector<std::string> told;
    Core::Subscription listening =
        kit->AddPageListener([&](const UI::PageEntity& p, UI::PageKit::PageChange change) {
            told.push_back((change == UI::PageKit::PageChange::Opened ? "open " : "close ") + p.pageName());
        });
    struct Case {
        const char* what;
        std::function<void(UI::PageEntity&)> close;
    };
    const Case cases[] = {
        {"Close", [&](UI::PageEntity& p) { kit->Close(p); }},
        {"close by name", [&](UI::PageEntity& p) { kit->Close(p.pageName()); }},
        {"its mask", [&](UI::PageEntity&) { dispatcher->Click({50, 50}); }},
        {"its root destroyed elsewhere", [&](UI::PageEntity& p) { GameObject::Destroy(p.gameObject()); }},
    };
    UI::OpenParams p = Params("Shop");
    p.useMask = true;
    p.closeByMask = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = kit->Open(p);
        ASSERT_NE(page, nullptr);
        c.close(*page);
        // Lets the destruction happen; in the last case this is what ends the page.
        loop.RunFrame();
        EXPECT_THAT(told, ElementsAre("open Shop", "close Shop"));
        EXPECT_EQ(kit->Open(Params("Toast"))->pageName(), "Toast");  // the kit forgets the dead page here
        kit->Close("Toast");
        told.clear();
    }

    // The list was cleared at the end of the loop, so both entries come from this one failed Open.
    TestHost::failAttach = true;
    EXPECT_THROW(kit->Open(Params("Shop")), std::invalid_argument);
    EXPECT_THAT(told, ElementsAre("open Shop", "close Shop"));

    listening.Reset();
    TestHost::failAttach = false;
    kit->Open(Params("Shop"));
    // Unchanged although a page has just opened: the subscription has ended.
    EXPECT_THAT(told, ElementsAre("open Shop", "close Shop"));
}

TEST_F(PageKitTest, APageListenerRemovedDuringANoticeIsNotCalledAfterIt) {
    std::vector<std::string> told;
    // Declared ahead of the first listener, which captures it by reference and ends it while a
    // notice is being sent.
    Core::Subscription second;
    Core::Subscription first = kit->AddPageListener([&](const UI::PageEntity&, UI::PageKit::PageChange) {
        told.push_back("first");
        second.Reset();
    });
    second = kit->AddPageListener([&](const UI::PageEntity&, UI::PageKit::PageChange) { told.push_back("second"); });
    kit->Open(Params("Toast"));
    // Both listeners were registered when the notice began, but the second was removed before its
    // turn, so it must be skipped.
    EXPECT_THAT(told, ElementsAre("first"));
    kit.reset();
    first.Reset();  // harmless once the kit is gone
}

TEST_F(PageKitTest, CloseByNameShowAndHide) {
    auto a = kit->Open(Params("Toast"));
    auto b = kit->Open(Params("Toast"));
    UI::OpenParams masked = Params("Shop");
    masked.useMask = true;
    auto shop = kit->Open(masked);

    // A hidden page takes its mask along, or the mask would go on catching taps with no page in
    // sight.
    kit->Hide(*shop);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_FALSE(shop->maskObject()->activeSelf());
    // Showing through the page itself brings back both objects, just as hiding through the kit
    // took both away.
    shop->Show();
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_TRUE(shop->maskObject()->activeSelf());

    // Closes every page of that name, here both toasts, and leaves the shop open.
    kit->Close("Toast");
    EXPECT_TRUE(a->isClosed());
    EXPECT_TRUE(b->isClosed());
    EXPECT_TRUE(shop->isLoaded());
    ASSERT_EQ(kit->openPages().size(), 1u);
    kit->Close("Nothing");  // no page of that name: nothing changes
    EXPECT_EQ(kit->openPages().size(), 1u);

    Core::LogCapture log;
    // Closing a page twice is not an error: the second call only logs a warning.
    a->Close();
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "closed already"));
}

TEST_F(PageKitTest, PagesStayAboveLowerSortingLayers) {
    UI::OpenParams overlay;  // no behaviour: the overlay template has no host
    overlay.pageName = "Overlay";
    // Opened first but on layer 10, so the pages opened later go in beneath it instead of on top.
    kit->Open(overlay);
    auto shop = kit->Open(Params("Shop"));
    kit->Open(Params("Toast"));
    EXPECT_THAT(RootChildren(), ElementsAre("UIShop", "UIToast", "UIOverlay"));
    kit->Open(Params("Shop"));  // brought to the top of its layer only
    EXPECT_THAT(RootChildren(), ElementsAre("UIToast", "UIShop", "UIOverlay"));
}

// The three cases fail at different stages: finding a route, reading the file, and building the
// objects from it. Each gives a null page and a logged error, with no exception for the caller.
TEST_F(PageKitTest, PagesThatCannotBeOpenedLeaveNothingBehind) {
    struct Case {
        const char* name;
        const char* logged;
    };
    const Case cases[] = {
        {"NoRoute", "no route for page 'NoRoute'"},
        {"Missing", "page 'Missing' cannot be opened"},
        {"Broken", "NoSuchComponent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that a message logged by an earlier case cannot satisfy
        // this one.
        Core::LogCapture log;
        EXPECT_EQ(kit->Open(Params(c.name)), nullptr);
        EXPECT_TRUE(log.Contains(Core::LogLevel::Error, c.logged));
        EXPECT_THAT(RootChildren(), IsEmpty());
        EXPECT_THAT(kit->openPages(), IsEmpty());
    }
}

TEST_F(PageKitTest, AFailingAttachmentClosesThePageAndReachesTheCaller) {
    TestHost::failAttach = true;
    UI::OpenParams p = Params("Shop");
    p.useMask = true;
    EXPECT_THROW(kit->Open(p, {std::any(1)}), std::invalid_argument);
    // There was an argument to deliver, but the failed attachment ends the Open before any message
    // is sent.
    EXPECT_THAT(TakeJournal(), ElementsAre("awake", "attach S"));
    EXPECT_THAT(kit->openPages(), IsEmpty());
    // The mask is gone as well as the page.
    EXPECT_THAT(RootChildren(), IsEmpty());

    TestHost::failAttach = false;
    // Shop is a single instance page, so a failed page still on the books would have been handed
    // back here.
    EXPECT_NE(kit->Open(p), nullptr);  // a later open is a fresh page
}

TEST_F(PageKitTest, AwaitedOpenDeliversThePageAfterItsMessage) {
    auto task = Async::Start(kit->OpenAsync(Params("Shop"), {std::any(3)}));
    // The task needs the loop to make progress, and the limit turns an Open that never finishes
    // into a failure instead of a hang.
    ASSERT_TRUE(loop.RunUntil([&] { return task.IsDone(); }, 1000));
    std::shared_ptr<UI::PageEntity> page = task.Result();
    ASSERT_NE(page, nullptr);
    EXPECT_THAT(TakeJournal(), ElementsAre("awake", "attach S", "message OnOpenUIMessage"));

    auto again = Async::Start(kit->OpenAsync(Params("Shop")));
    ASSERT_TRUE(loop.RunUntil([&] { return again.IsDone(); }, 1000));
    // The awaited form follows the single instance rule too and returns the page that is already
    // open.
    EXPECT_EQ(again.Result(), page);

    Core::LogCapture log;
    auto missing = Async::Start(kit->OpenAsync(Params("Missing")));
    ASSERT_TRUE(loop.RunUntil([&] { return missing.IsDone(); }, 1000));
    // A page that cannot be opened ends the task normally with a null result.
    EXPECT_EQ(missing.Result(), nullptr);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "Missing"));
}

TEST_F(PageKitTest, PagesSurviveASceneLoad) {
    scene.RegisterScene("Game", [] { GameObject::Create("GameCamera"); });
    auto page = kit->Open(Params("Shop"));
    auto load = Async::Start(Scene::SceneManager::LoadScene("Game"));
    ASSERT_TRUE(loop.RunUntil([&] { return load.IsDone(); }, 1000));
    // One more frame, so that whatever the load marked for destruction is really gone before the
    // page is checked.
    loop.RunFrame();
    EXPECT_TRUE(page->isLoaded());
    // The kit still knows the page and returns it instead of building a second one.
    EXPECT_EQ(kit->Open(Params("Shop")), page);
}

}  // namespace
