/*
 * Collects graphics marked dirty in one shared queue and rebuilds them together at the end of the
 * frame. SetVerticesDirty sets the flag, queues the graphic and books a flush; the flush drains
 * the queue through Rebuild, which hands over to the derived class's OnRebuild. A second shared
 * list tracks the live graphics, kept by constructor and destructor. Hit testing uses neither
 * list: Raycast checks the rect and then walks up the parents. The shared state has no locking, so
 * it belongs to one thread.
 */
#include "platform/ui/Graphic.h"

#include <vector>

#include "platform/loop/MainLoop.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/RectTransformUtility.h"
#include "platform/scene/SceneDump.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RaycastFilter.h"

namespace UI {

namespace {
// Graphics marked dirty, rebuilt at the end of the frame. The flush is scheduled once per frame on the
// current loop; a loop that shuts down forgets its pending flush.
struct RebuildQueue {
    // Held as Refs because a graphic may be destroyed between being marked and the flush;
    // RebuildDirty skips those whose Get() gives null.
    std::vector<Scene::Ref<Graphic>> dirty;
    bool scheduled = false;
    Loop::MainLoop* hooked = nullptr;
};
RebuildQueue& Queue() {
    static RebuildQueue q;
    return q;
}

void Schedule() {
    RebuildQueue& q = Queue();
    Loop::MainLoop* loop = Loop::MainLoop::Current();
    // Without a current loop nothing is booked; the graphic stays queued until RebuildDirty is
    // called directly or a later mark books a flush.
    if (loop == nullptr || q.scheduled) {
        return;
    }
    // The shutdown hook is registered once per loop, not once per frame; hooked remembers which
    // loop already has it.
    if (q.hooked != loop) {
        q.hooked = loop;
        loop->AtShutdown([] {
            RebuildQueue& queue = Queue();
            queue.dirty.clear();
            queue.scheduled = false;
            queue.hooked = nullptr;
        });
    }
    q.scheduled = true;
    loop->AtEndOfFrame([] {
        // Cleared before the rebuild, so a graphic marked dirty during the flush can book another
        // one.
        Queue().scheduled = false;
        Graphic::RebuildDirty();
    });
}
}  // namespace

namespace {
std::vector<Graphic*>& Live() {
    static std::vector<Graphic*> live;
    return live;
}
}  // namespace

Graphic::Graphic() : allIndex_(Live().size()) {
    Live().push_back(this);
}

// Removes in constant time by moving the last graphic into the freed slot. With five graphics,
// destroying the one in slot 1 moves slot 4's there and sets its allIndex_ to 1 before the pop.
// The order of All() therefore changes, and code looping over it must not destroy graphics on the
// way.
Graphic::~Graphic() {
    auto& live = Live();
    live[allIndex_] = live.back();
    live[allIndex_]->allIndex_ = allIndex_;
    live.pop_back();
}

const std::vector<Graphic*>& Graphic::All() {
    return Live();
}

void Graphic::SetColor(const Core::Color& color) {
    if (!(color_ == color)) {
        color_ = color;
        SetVerticesDirty();
    }
}

Canvas* Graphic::canvas() const {
    return Canvas::Find(gameObject());
}

Scene::RectTransform* Graphic::rectTransform() const {
    return gameObject().rectTransform();
}

bool Graphic::Raycast(Core::Vector2 screenPoint, const Scene::Camera* eventCamera) const {
    const Scene::RectTransform* rt = rectTransform();
    if (rt == nullptr ||
        !Scene::RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera)) {
        return false;
    }
    // Set once a group ignores its parent groups: that group still has its own say, but groups met
    // later are skipped. Raycast filters further up are still asked.
    bool groupsDone = false;
    for (const Scene::Transform* t = &transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        for (Scene::Component* c : t->gameObject().GetComponents<Scene::Component>()) {
            if (!c->enabled()) {
                continue;
            }
            if (const auto* filter = dynamic_cast<const IRaycastFilter*>(c)) {
                if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) {
                    return false;
                }
            }
            if (const auto* group = dynamic_cast<const Scene::CanvasGroup*>(c);
                group != nullptr && !groupsDone) {
                if (!group->blocksRaycasts()) {
                    return false;
                }
                groupsDone = group->ignoreParentGroups();
            }
            // A canvas that sorts on its own ends what the levels above may say.
            if (const auto* cv = dynamic_cast<const Canvas*>(c); cv != nullptr && cv->overrideSorting()) {
                stop = true;
            }
        }
        // Tested after the whole component loop, so filters and groups on the canvas's own object
        // count whatever their order.
        if (stop) {
            break;
        }
    }
    return true;
}

void Graphic::SetVerticesDirty() {
    if (dirty_) {
        return;
    }
    dirty_ = true;
    Queue().dirty.emplace_back(this);
    Schedule();
}

void Graphic::Rebuild() {
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    OnRebuild();
}

void Graphic::RebuildDirty() {
    // A rebuild may mark graphics dirty again (a text that changes its own layout): run until quiet.
    for (int round = 0; round < 8 && !Queue().dirty.empty(); ++round) {
        // Swapping the queue out keeps the loop valid when a rebuild queues more graphics; those
        // go to the next round. A graphic already built by a direct Rebuild() is still listed, but
        // its cleared flag makes the call here do nothing.
        std::vector<Scene::Ref<Graphic>> batch;
        batch.swap(Queue().dirty);
        for (const auto& ref : batch) {
            if (Graphic* g = ref.Get()) {
                g->Rebuild();
            }
        }
    }
}

void Graphic::ReadGraphicFields(const nlohmann::json& fields) {
    color_ = Scene::Fields::ReadColor(fields, "color", color_);
    raycastTarget_ = Scene::Fields::ReadBool(fields, "raycastTarget", raycastTarget_);
}

void Graphic::DumpFields(std::string& out) const {
    Scene::SceneDump::Field(out, "color", Scene::SceneDump::Colour(color_));
    if (!raycastTarget_) {
        Scene::SceneDump::Field(out, "raycastTarget", "false");
    }
}

}  // namespace UI
