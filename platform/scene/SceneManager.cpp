/*
 * Runs the scene's life from the main loop: components are woken and enabled as their objects
 * become active, walked for Start, Update and LateUpdate, and destroyed in batches. State changes
 * go through Refresh, which calls the hooks and lets Relist choose the walks a component belongs
 * on; the frame phases then just follow those lists. Destroys are queued and drained by Flush, at
 * the end of a frame, on a scene load or in the destructor. Hooks may create, disable or destroy
 * objects while a loop is running, so loops go by index, queues are moved out before use and
 * references are checked again.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/rx/AppEvents.h"
#include "platform/scene/SceneManagerImpl.h"
#include "platform/scene/Transform.h"

namespace Scene {

namespace {
SceneManager* current = nullptr;

// The managers that exist, by serial (never reused). The input step posted every frame names its manager
// by serial: the call is then small enough for std::function to hold without allocating, and one that
// outlives its manager finds nothing.
struct LiveImpl {
    uint64_t serial;
    SceneManager::Impl* impl;
};
// A function-local static is built on first use, so a manager made during static initialisation
// still finds a constructed list.
std::vector<LiveImpl>& LiveImpls() {
    static std::vector<LiveImpl> live;
    return live;
}
// Starts at 1 because Impl::serial is 0 until the constructor sets it, so 0 matches no manager.
uint64_t nextSerial = 1;

SceneManager::Impl* FindLive(uint64_t serial) {
    for (const LiveImpl& l : LiveImpls()) {
        if (l.serial == serial) {
            return l.impl;
        }
    }
    return nullptr;
}
}  // namespace

// The serial must be listed before the first input step runs, since that step finds its manager
// through it. The callbacks capture the Impl, whose heap address stays the same for the manager's
// life.
SceneManager::SceneManager(Loop::MainLoop& loop) : loop_(loop), impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
    impl_->serial = nextSerial++;
    LiveImpls().push_back({impl_->serial, impl_.get()});
    current = this;
    Impl* impl = impl_.get();
    impl_->PostInput();
    impl_->updateHandle = loop.AddUpdate(0, [impl] { impl->RunUpdate(); });
    impl_->lateHandle = loop.AddLateUpdate(0, [impl] { impl->RunLateUpdate(); });
    // Disabled components get the event too, as being awoken is the only condition besides not
    // being destroyed. Each handler is guarded separately, so one that throws does not keep the
    // event from the rest.
    impl_->focus = Rx::AppEvents::OnFocus([impl](bool focused) {
        impl->ForEachAwoken(
            [&](Component& c) { Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
    });
    impl_->pause = Rx::AppEvents::OnPause([impl](bool paused) {
        impl->ForEachAwoken(
            [&](Component& c) { Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
    });
    impl_->quit = Rx::AppEvents::OnQuit([impl] {
        impl->ForEachAwoken(
            [&](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    });
}

SceneManager::~SceneManager() {
    // Delisted first, so an input step still queued in the loop finds nothing and does not post
    // itself again.
    std::erase_if(LiveImpls(), [this](const LiveImpl& l) { return l.impl == impl_.get(); });
    impl_->focus.Reset();
    impl_->pause.Reset();
    impl_->quit.Reset();
    // Every object goes, hooks included, while Current() still answers (hooks may look things up).
    for (auto& root : impl_->roots) {
        impl_->pendingObjects.push_back(root.get());
    }
    impl_->Flush();
    // Frees roots that a hook created during the flush: they were never queued, so Flush left them
    // standing.
    impl_->roots.clear();
    // A manager constructed later has already taken over as current and must stay so.
    if (current == this) {
        current = nullptr;
    }
}

SceneManager* SceneManager::Current() {
    return current;
}

// Registering a name again replaces its builder.
void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    impl_->scenes[std::move(name)] = std::move(builder);
}

// The name is taken by value so that the coroutine owns its copy across the wait; a reference
// could dangle by then.
Async::Task<bool> SceneManager::LoadScene(std::string name) {
    SceneManager* sm = Current();
    if (sm == nullptr) {
        Core::Log::Error("LoadScene: no scene manager");
        co_return false;
    }
    if (sm->impl_->scenes.find(name) == sm->impl_->scenes.end()) {
        Core::Log::Error("LoadScene: unknown scene '" + name + "'");
        co_return false;
    }
    co_await Async::NextFrame();
    // The manager may have been destroyed or replaced during the wait, so the earlier pointer must
    // not be used again.
    sm = Current();
    if (sm == nullptr) {
        co_return false;
    }
    Impl& impl = *sm->impl_;
    for (auto& root : impl.roots) {
        if (!root->dontDestroyOnLoad_) {
            impl.pendingObjects.push_back(root.get());
        }
    }
    // Flushing here rather than at the end of the frame gets the old objects' hooks done before
    // the builder creates new ones.
    impl.Flush();
    sm->activeScene_ = name;
    // Looked up again because the table may have changed during the wait. An empty builder is
    // skipped, as calling an empty std::function throws; the load still completes with true.
    auto it = impl.scenes.find(name);
    if (it != impl.scenes.end() && it->second) {
        it->second();
    }
    co_return true;
}

std::vector<GameObject*> SceneManager::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(impl_->roots.size());
    for (auto& r : impl_->roots) {
        out.push_back(r.get());
    }
    return out;
}

size_t SceneManager::objectCount() const {
    return impl_->objectCount;
}
size_t SceneManager::componentCount() const {
    return impl_->componentCount;
}

// ---------------------------------------------------------------------------------------------------
// Lifecycle

void SceneManager::Impl::AddLive(Component& c) {
    // The index gives RemoveLive its slot without a search. The order number is never reused, so
    // it keeps creation order even after Compact has moved the slots.
    c.liveIndex_ = live.size();
    c.order_ = nextOrder++;
    live.push_back(&c);
}

void SceneManager::Impl::RemoveLive(Component& c) {
    if (c.liveIndex_ < live.size() && live[c.liveIndex_] == &c) {
        live[c.liveIndex_] = nullptr;
        ++removed;
    }
    // As an unsigned value this is the largest index, so the bounds checks here and in Relist fail
    // from now on: a second call counts no second hole, and the component cannot be listed for a
    // walk again.
    c.liveIndex_ = static_cast<size_t>(-1);
    starting.Remove(c);
    updating.Remove(c);
    lateUpdating.Remove(c);
}

void SceneManager::Impl::Compact() {
    starting.Compact();
    updating.Compact();
    lateUpdating.Compact();
    // Waits until at least half the slots are holes, which spreads the cost of moving entries:
    // with 10 slots, 4 holes stay (8 < 10) and 5 are closed.
    if (removed == 0 || removed * 2 < live.size()) {
        return;
    }
    size_t w = 0;
    for (Component* c : live) {
        if (c != nullptr) {
            c->liveIndex_ = w;
            live[w++] = c;
        }
    }
    live.resize(w);
    removed = 0;
}

void SceneManager::Impl::Relist(Component& c) {
    // Due means enabled, not destroyed and still in the live list. The started flag then decides
    // between the starting walk and the two update walks, so a component is never on both sides.
    const bool due = c.enableInvoked_ && !c.destroyed_ && c.liveIndex_ < live.size();
    if (due && !c.started_) {
        starting.Add(c);
    } else {
        starting.Remove(c);
    }
    if (due && c.started_ && !c.noUpdate_) {
        updating.Add(c);
    } else {
        updating.Remove(c);
    }
    if (due && c.started_ && !c.noLateUpdate_) {
        lateUpdating.Add(c);
    } else {
        lateUpdating.Remove(c);
    }
}

void SceneManager::Impl::Refresh(Component& c) {
    if (c.building_ || c.destroyed_ || c.isTransform_) {
        return;
    }
    GameObject& o = c.gameObject();
    if (!c.awoken_) {
        if (!o.activeInHierarchy_) {
            return;
        }
        // Set before the hook, so a Refresh from inside Awake does not call it twice. Awake needs
        // only an active object; a disabled component gets it as well.
        c.awoken_ = true;
        c.awakeFrame_ = owner->loop_.FrameCount();
        c.Awake();
    }
    // Worked out after Awake, which may itself have disabled or destroyed the component.
    bool should = c.enabled_ && o.activeInHierarchy_ && !c.destroyed_;
    if (should && !c.enableInvoked_) {
        // The flag and the lists change before the hook, so a nested Refresh sees the new state
        // and a throwing OnEnable leaves the two in agreement.
        c.enableInvoked_ = true;
        Relist(c);
        c.OnEnable();
    } else if (!should && c.enableInvoked_) {
        c.enableInvoked_ = false;
        Relist(c);
        c.StopRoutines();
        c.OnDisable();
    }
}

void SceneManager::Impl::RefreshTree(GameObject& o) {
    if (o.building_) {
        return;
    }
    bool parentActive = o.parent_ == nullptr || o.parent_->activeInHierarchy_;
    // Must be set before the children are visited, as each reads its parent's value: under an
    // inactive parent, a child with activeSelf_ true still comes out inactive.
    o.activeInHierarchy_ = parentActive && o.activeSelf_;
    // By index with the size read each time, because a hook may add components and reallocate the
    // vector.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        Guarded(c, "Awake/OnEnable/OnDisable", [&] { Refresh(c); });
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        RefreshTree(*o.children_[i]);
    }
}

// ---------------------------------------------------------------------------------------------------
// Frame phases

void SceneManager::Impl::RunUpdate() {
    const int64_t frame = owner->loop_.FrameCount();
    // Every Start of the frame before any Update, as game code expects. Components that awoke in this
    // frame (created meanwhile, too) wait for the next one.
    starting.Walk([&](Component& c) {
        // A component that awoke in frame 7 fails 7 < 7 and stays listed; in frame 8 it passes and
        // starts.
        if (c.awakeFrame_ < frame) {
            // Marked and relisted before Start runs, so it joins the update walk of this same
            // frame, and a Start that throws is not repeated.
            c.started_ = true;
            Relist(c);
            Guarded(c, "Start", [&c] { c.Start(); });
        }
    });
    updating.Walk([](Component& c) { Guarded(c, "Update", [&c] { c.Update(); }); });
}

void SceneManager::Impl::RunLateUpdate() {
    lateUpdating.Walk([](Component& c) { Guarded(c, "LateUpdate", [&c] { c.LateUpdate(); }); });
}

void SceneManager::Impl::PostInput() {
    // Re-posted every frame: posted work runs first in a frame, so timers, coroutines and updates all
    // see the same pointer state. Once the manager is gone its serial finds nothing, and the step stops.
    owner->loop_.Post([serial = serial] {
        if (Impl* impl = FindLive(serial)) {
            impl->ApplyInput();
            impl->PostInput();
        }
    });
}

void SceneManager::Impl::ApplyInput() {
    input.downThisFrame = false;
    input.upThisFrame = false;
    size_t used = 0;
    bool transition = false;
    for (; used < input.queue.size(); ++used) {
        const PointerEvent& e = input.queue[used];
        if (e.kind == PointerEvent::Kind::Move) {
            input.position = e.position;
            continue;
        }
        const bool down = e.kind == PointerEvent::Kind::Down;
        if (down == input.held) {
            input.position = e.position;  // a repeated down or up changes nothing but the position
            continue;
        }
        // With Down, Move, Up queued, this frame takes Down and Move and stops at Up, which opens
        // the next frame. Without the stop, a quick tap would set both flags in one frame and
        // leave held false.
        if (transition) {
            break;  // one press or release per frame
        }
        transition = true;
        input.held = down;
        input.position = e.position;
        (down ? input.downThisFrame : input.upThisFrame) = true;
    }
    input.queue.erase(input.queue.begin(), input.queue.begin() + static_cast<std::ptrdiff_t>(used));
}

// ---------------------------------------------------------------------------------------------------
// Destruction

void SceneManager::Impl::ScheduleFlush() {
    if (flushScheduled || flushing) {
        return;
    }
    flushScheduled = true;
    // The callback holds a bare this, so the weak pointer to life has to be checked before a
    // member is touched.
    owner->loop_.AtEndOfFrame([this, alive = std::weak_ptr<int>(life)] {
        if (alive.expired()) {
            return;  // the manager went first and destroyed everything itself
        }
        flushScheduled = false;
        Flush();
    });
}

void SceneManager::Impl::Flush() {
    if (flushing) {
        return;  // destroys requested by hooks join the running flush
    }
    flushing = true;
    while (!pendingComponents.empty() || !pendingObjects.empty()) {
        // Moved out because hooks may queue more destroys while this batch runs; the outer loop
        // takes those in its next round. An entry whose target has already gone yields null and is
        // skipped.
        auto components = std::move(pendingComponents);
        pendingComponents.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) {
                DestroyComponentNow(*c);
            }
        }
        auto objects = std::move(pendingObjects);
        pendingObjects.clear();
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get()) {
                DestroyTree(*o);
            }
        }
    }
    flushing = false;
    Compact();
}

void SceneManager::Impl::RunDestroyHooks(Component& c) {
    if (c.destroyed_) {
        return;
    }
    c.destroyPending_ = true;
    // A component that never awoke gets no hooks, but is still marked destroyed below.
    if (c.awoken_ && !c.isTransform_) {
        if (c.enableInvoked_) {
            c.enableInvoked_ = false;
            Relist(c);
            c.StopRoutines();
            Guarded(c, "OnDisable", [&] { c.OnDisable(); });
        }
        Guarded(c, "OnBeforeDestroy", [&] { c.OnBeforeDestroy(); });
        Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    c.destroyed_ = true;
}

void SceneManager::Impl::DestroyComponentNow(Component& c) {
    GameObject& o = c.gameObject();
    RunDestroyHooks(c);
    if (c.destroySource_) {
        c.destroySource_->Cancel();
    }
    RemoveLive(c);
    // Searched only after the hooks, which may have changed the vector and shifted positions.
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != o.components_.end()) {
        // Held here so that the destructor runs after the vector and the count are up to date.
        std::unique_ptr<Component> doomed = std::move(*it);
        o.components_.erase(it);
        --componentCount;
    }
}

void SceneManager::Impl::DestroyTree(GameObject& root) {
    std::vector<GameObject*> order;
    // Children come before their parent: for A with children B and D, and C under B, the order is
    // C, B, D, A.
    auto postOrder = [&order](auto& self, GameObject& o) -> void {
        for (size_t i = 0; i < o.children_.size(); ++i) {
            self(self, *o.children_[i]);
        }
        order.push_back(&o);
    };
    postOrder(postOrder, root);
    ObjectRef rootRef(&root);
    // Hooks can free objects of this very tree, so the later passes go through references and not
    // the raw pointers.
    std::vector<ObjectRef> refs(order.begin(), order.end());
    // The whole tree is marked before the first hook runs, so a hook sees its parents and siblings
    // as going too.
    for (GameObject* o : order) {
        o->destroyPending_ = true;
    }
    for (auto& ref : refs) {
        GameObject* o = ref.Get();
        if (o == nullptr) {
            continue;
        }
        for (size_t i = 0; i < o->components_.size(); ++i) {
            RunDestroyHooks(*o->components_[i]);
        }
    }
    for (auto& ref : refs) {
        GameObject* o = ref.Get();
        if (o == nullptr) {
            continue;
        }
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroySource_) {
                c.destroySource_->Cancel();
            }
        }
        if (o->destroySource_) {
            o->destroySource_->Cancel();
        }
    }
    if (!rootRef.IsAlive()) {
        return;
    }
    std::unique_ptr<GameObject> owned = Detach(root);
    owned.reset();  // the destructors unlist the components and free the subtree
}

// Ownership passes to the caller, and dropping the result frees the subtree. Null means the object
// was not in the list it should belong to.
std::unique_ptr<GameObject> SceneManager::Impl::Detach(GameObject& o) {
    std::vector<std::unique_ptr<GameObject>>& list = o.parent_ != nullptr ? o.parent_->children_ : roots;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == &o; });
    if (it == list.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    o.parent_ = nullptr;
    return owned;
}

}  // namespace Scene
