/*
 * Pins down when component hooks run: at creation, in the frame walk, on enabling and disabling,
 * and during destruction. Recorder components write each hook into one static journal, and a test
 * alternates between changing the scene, running frames and taking the journal, so each
 * expectation covers just the steps since the last take. Creation and activation act at once,
 * Start waits for a frame, and destruction waits for the end of one. The small component classes
 * between the tests act from inside a hook, to change the scene or to throw while the walk is
 * under way. The last tests cover a manager that goes away while its loop lives on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

#include "SceneFixture.h"
#include "platform/core/Log.h"
#include "platform/rx/AppEvents.h"
#include "platform/scene/Input.h"
#include "platform/scene/Transform.h"

using Scene::GameObject;
using ::testing::ElementsAre;

class Lifecycle : public SceneFixture {
protected:
    void SetUp() override { Recorder::Journal().clear(); }
    // Returns the entries so far and leaves the journal empty, so calling it without using the
    // result discards what a setup phase wrote.
    std::vector<std::string> TakeJournal() { return std::exchange(Recorder::Journal(), {}); }
};

TEST_F(Lifecycle, AwakeAndEnableAtCreationStartInTheNextFrame) {
    loop.RunFrame();
    GameObject& a = GameObject::Create("A");
    Record(a);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "A.OnEnable"));

    loop.RunFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
    loop.RunFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Update", "A.LateUpdate"));
}

// A component created inside an Update must not start (or update) in that same frame.
class Spawner : public Scene::Component {
public:
    // The flag is set before the child is created and limits this to one child, however many
    // frames run.
    void Update() override {
        if (!spawned) {
            spawned = true;
            Record(GameObject::Create("Child"));
        }
    }
    bool spawned = false;
};

TEST_F(Lifecycle, CreatedDuringUpdateStartsTheFrameAfter) {
    GameObject::Create("Host").AddComponent<Spawner>();
    // Spawner is no Recorder, so the journal holds the child's hooks alone.
    loop.RunFrame();  // Spawner starts and updates, creating Child
    EXPECT_THAT(TakeJournal(), ElementsAre("Child.Awake", "Child.OnEnable"));
    loop.RunFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("Child.Start", "Child.Update", "Child.LateUpdate"));
}

TEST_F(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    GameObject& parent = GameObject::Create("P");
    // Switched off before the child exists, so C is inactive from birth and its Awake is held back
    // until the parent is activated.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("C", &parent.transform());
    Record(child);
    loop.RunFrames(2);
    EXPECT_TRUE(TakeJournal().empty()) << "no hook runs while the hierarchy is inactive";

    parent.SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("C.Awake", "C.OnEnable"));
    loop.RunFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("C.Start", "C.Update", "C.LateUpdate"));

    parent.SetActive(false);
    EXPECT_THAT(TakeJournal(), ElementsAre("C.OnDisable"));
    // The two flags differ here: activeSelf is the child's own setting and stays true, while
    // activeInHierarchy also takes the parent into account.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    loop.RunFrame();
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(Lifecycle, DisabledComponentNeitherStartsNorUpdates) {
    GameObject& a = GameObject::Create("A");
    Recorder* r = Record(a);
    r->SetEnabled(false);
    loop.RunFrames(2);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable"));
    // Awake is not repeated, but Start was still owed because no frame had run with the component
    // enabled. It therefore comes now, after OnEnable and before the first Update.
    r->SetEnabled(true);
    loop.RunFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

// A component re-enabled after it started goes back to its place in creation order, not to the end.
TEST_F(Lifecycle, ReenabledComponentUpdatesInItsCreationPlace) {
    Recorder* a = Record(GameObject::Create("A"));
    GameObject& b = GameObject::Create("B");
    Record(b);
    loop.RunFrame();
    a->SetEnabled(false);
    b.SetActive(false);
    loop.RunFrame();
    // B comes back before A on purpose: if re-enabled components were simply appended, the walk
    // would run B first. The expected order also shows that all Updates finish before the first
    // LateUpdate.
    b.SetActive(true);
    a->SetEnabled(true);
    TakeJournal();
    loop.RunFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

// Runs its action once, in its first Update.
class Toggler : public Scene::Component {
public:
    std::function<void()> action;
    void Update() override {
        if (action) {
            // The member is emptied before the old function is called, so the next Update finds
            // nothing to run.
            std::exchange(action, nullptr)();
        }
    }
};

// An Update that enables or disables others acts on the same frame's walk: what is still ahead in
// creation order is walked (or skipped) at once, what is behind waits for the next frame.
TEST_F(Lifecycle, EnablingDuringTheWalkTakesEffectAheadOfIt) {
    struct Case {
        const char* name;
        bool togglerFirst;  // created before the recorder, so the recorder is ahead of it in the walk
        bool enable;        // the recorder starts disabled and is enabled, or the reverse
        std::vector<std::string> sameFrame;
        std::vector<std::string> nextFrame;
    };
    // The Update and LateUpdate passes are separate walks, which explains the two cases behind the
    // toggler. When R is enabled there, its Update turn has passed but the LateUpdate pass is
    // still to come, so it gets only R.LateUpdate in that frame. When R is disabled there, its
    // Update has already run and just the LateUpdate is skipped.
    const Case cases[] = {
        {"EnabledAhead", true, true, {"R.OnEnable", "R.Update", "R.LateUpdate"}, {"R.Update", "R.LateUpdate"}},
        {"EnabledBehind", false, true, {"R.OnEnable", "R.LateUpdate"}, {"R.Update", "R.LateUpdate"}},
        {"DisabledAhead", true, false, {"R.OnDisable"}, {}},
        {"DisabledBehind", false, false, {"R.Update", "R.OnDisable"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh loop and manager keep objects of earlier cases out of the walk. The loop is
        // declared first so that it outlives the manager that uses it.
        Loop::MainLoop caseLoop;
        Scene::SceneManager caseScene{caseLoop};
        Toggler* toggler = nullptr;
        if (c.togglerFirst) {
            toggler = GameObject::Create("T").AddComponent<Toggler>();
        }
        Recorder* r = Record(GameObject::Create("R"));
        if (!c.togglerFirst) {
            toggler = GameObject::Create("T").AddComponent<Toggler>();
        }
        caseLoop.RunFrame();  // both start; the recorder updates once
        // Puts the recorder into the opposite of the state under test, and the frame after it lets
        // that settle before the action is armed.
        r->SetEnabled(!c.enable);
        caseLoop.RunFrame();
        // Also throws away the destroy hooks that the previous case's manager wrote when it was
        // torn down at the end of its iteration.
        TakeJournal();
        toggler->action = [r, &c] { r->SetEnabled(c.enable); };
        caseLoop.RunFrame();
        EXPECT_EQ(TakeJournal(), c.sameFrame);
        caseLoop.RunFrame();
        EXPECT_EQ(TakeJournal(), c.nextFrame);
    }
}

TEST_F(Lifecycle, DestroyIsDeferredRecursiveChildrenFirst) {
    GameObject& root = GameObject::Create("Root");
    GameObject& mid = GameObject::Create("Mid", &root.transform());
    GameObject& leaf = GameObject::Create("Leaf", &mid.transform());
    GameObject& sibling = GameObject::Create("Sibling", &root.transform());
    for (GameObject* o : {&root, &mid, &leaf, &sibling}) {
        Record(*o);
    }
    loop.RunFrame();
    TakeJournal();

    Scene::ObjectRef rootRef = &root, leafRef = &leaf;
    // Taken from the leaf although only the root is destroyed below, so it shows that cancellation
    // reaches descendants too.
    auto token = leaf.DestroyToken();
    // The one request takes the whole subtree with it. Each object goes after its own children and
    // siblings keep their order: Leaf, Mid, Sibling, Root.
    GameObject::Destroy(&root);
    EXPECT_TRUE(rootRef.IsAlive()) << "destroy waits for the end of the frame";
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_FALSE(token.IsCancellationRequested());

    loop.RunFrame();
    // The doomed objects live through this frame's updates, then go children first.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("Root.Update", "Mid.Update", "Leaf.Update", "Sibling.Update",  //
                            "Root.LateUpdate", "Mid.LateUpdate", "Leaf.LateUpdate", "Sibling.LateUpdate",
                            "Leaf.OnDisable", "Leaf.OnBeforeDestroy", "Leaf.OnDestroy",  //
                            "Mid.OnDisable", "Mid.OnBeforeDestroy", "Mid.OnDestroy",     //
                            "Sibling.OnDisable", "Sibling.OnBeforeDestroy", "Sibling.OnDestroy",
                            "Root.OnDisable", "Root.OnBeforeDestroy", "Root.OnDestroy"));
    EXPECT_FALSE(rootRef.IsAlive());
    EXPECT_FALSE(leafRef.IsAlive());
    EXPECT_EQ(leafRef.Get(), nullptr);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
}

TEST_F(Lifecycle, RefToAFreedObjectStaysGoneWhenItsSlotIsReused) {
    GameObject& a = GameObject::Create("A");
    Scene::ObjectRef ref = &a;
    // Copied now because the object may not be touched after the frame that frees it.
    const int id = a.GetInstanceID();
    GameObject::Destroy(&a);
    loop.RunFrame();
    GameObject& b = GameObject::Create("B");  // takes the freed slot
    // With the slot reused, an address alone could not tell the old object from the new one. The
    // reference must still report the first object as gone and not resolve to B.
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_NE(b.GetInstanceID(), id);
    EXPECT_NE(b.GetInstanceID(), 0);
}

TEST_F(Lifecycle, InstanceIdsAreUniqueAcrossObjectsAndComponents) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    Recorder* ra = Record(a);
    std::vector<int> ids = {a.GetInstanceID(), b.GetInstanceID(), ra->GetInstanceID(),
                            a.transform().GetInstanceID(), b.transform().GetInstanceID()};
    // Sorting puts equal ids next to each other for adjacent_find. It also puts the smallest
    // first, so the check on front() covers all five ids.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_GT(ids.front(), 0);
}

// A hook that destroys another object while the end-of-frame destroys run.
class DestroyOther : public Scene::Component {
public:
    Scene::ObjectRef other;
    // Runs while the manager is already working through its pending destroys, so the request
    // arrives in the middle of that work.
    void OnDestroy() override { GameObject::Destroy(other.Get()); }
};

TEST_F(Lifecycle, DestroyRequestedByADestroyHookRunsInTheSameFrame) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    a.AddComponent<DestroyOther>()->other = &b;
    Scene::ObjectRef bRef = &b;
    GameObject::Destroy(&a);
    // A single frame has to be enough for both: B is requested only when A's hook runs, at the end
    // of this same frame.
    loop.RunFrame();
    EXPECT_FALSE(bRef.IsAlive());
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    GameObject& a = GameObject::Create("A");
    Recorder* r = Record(a);
    Scene::Ref<Recorder> ref = r;
    auto token = r->DestroyToken();
    GameObject::Destroy(r);
    // Lookups hide the component at once, yet the journal below shows that it still starts and
    // updates in the coming frame before its destroy hooks run.
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr) << "a component pending destruction is not found";
    loop.RunFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate",
                                           "A.OnDisable", "A.OnBeforeDestroy", "A.OnDestroy"));
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_TRUE(token.IsCancellationRequested());
    // The one left is the transform, which the object had before the recorder was added.
    EXPECT_EQ(a.components().size(), 1u);

    Core::LogCapture log;
    // The refusal shows up as a logged error, and the transform stays in place as the first
    // component.
    GameObject::Destroy(static_cast<Scene::Component*>(&a.transform()));
    loop.RunFrame();
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "transform cannot be destroyed"));
    EXPECT_EQ(&a.transform(), a.components().front().get());
}

class FailingAwake : public Scene::Component {
public:
    // On an active object Awake runs inside AddComponent, which is why the exception can reach
    // that caller directly.
    void Awake() override { throw std::invalid_argument("variable 'x' holds data"); }
};

class FailingUpdate : public Scene::Component {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so a total of 2 after two frames proves that a failing
        // component is called again and not switched off.
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST_F(Lifecycle, AwakeFailureReachesTheCallerOfAddComponent) {
    GameObject& a = GameObject::Create("A");
    EXPECT_THROW(a.AddComponent<FailingAwake>(), std::invalid_argument);
}

TEST_F(Lifecycle, UpdateFailureIsLoggedAndTheFrameGoesOn) {
    Core::LogCapture log;
    // Created before Good, so its exception is thrown earlier in the walk and Good's entries prove
    // that the walk carried on.
    auto* bad = GameObject::Create("Bad").AddComponent<FailingUpdate>();
    Record(GameObject::Create("Good"));
    loop.RunFrames(2);
    EXPECT_EQ(bad->updates, 2);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Exception, "boom"));
    EXPECT_THAT(TakeJournal(), ElementsAre("Good.Awake", "Good.OnEnable", "Good.Start", "Good.Update",
                                           "Good.LateUpdate", "Good.Update", "Good.LateUpdate"));
}

TEST_F(Lifecycle, ApplicationEventsReachAwokenComponentsOnly) {
    Record(GameObject::Create("Awake"));
    GameObject& sleeping = GameObject::Create("Sleeping");
    // Switched off before the recorder is added, so that recorder never gets its Awake and must
    // not hear the application events.
    sleeping.SetActive(false);
    Record(sleeping);
    TakeJournal();
    Rx::AppEvents::RaisePause(true);
    Rx::AppEvents::RaiseFocus(false);
    Rx::AppEvents::RaiseQuit();
    EXPECT_THAT(TakeJournal(), ElementsAre("Awake.Pause(1)", "Awake.Focus(0)", "Awake.Quit"));
}

TEST(LifecycleShutdown, SceneManagerDestructionRunsTheDestroyHooks) {
    Recorder::Journal().clear();
    {
        // Declared before the manager and so destroyed after it. No frame runs in this block,
        // which is why the journal shows no Solo.Start: the disable and destroy hooks come even
        // for a component that never started.
        Loop::MainLoop localLoop;
        Scene::SceneManager local(localLoop);
        Record(GameObject::Create("Solo"));
    }
    EXPECT_THAT(Recorder::Journal(), ElementsAre("Solo.Awake", "Solo.OnEnable", "Solo.OnDisable",
                                                 "Solo.OnBeforeDestroy", "Solo.OnDestroy"));
}

TEST(LifecycleShutdown, WorkQueuedByAGoneManagerIsDropped) {
    // Lives outside the block so that it still holds the queued work once the manager is gone.
    Loop::MainLoop loop;
    {
        Scene::SceneManager local(loop);
        GameObject::Destroy(&GameObject::Create("Doomed"));  // queues an end-of-frame flush
        Scene::Input::InjectPointerDown({1, 1});             // the input step is re-posted every frame
    }
    loop.RunFrames(2);  // must not reach the freed manager (the sanitizer build sees it)
    EXPECT_EQ(Scene::SceneManager::Current(), nullptr);
}
