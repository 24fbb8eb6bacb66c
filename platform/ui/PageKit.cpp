/*
 * Opens, stacks and closes pages instantiated from templates under one canvas root, and reports
 * their opening and closing to listeners. Open and OpenAsync both try Reuse first, then turn the
 * name into a path, load the template and hand it to Build, which lists, places and announces the
 * page before it attaches behaviour, mask and message. These steps share pages_ and two flags on
 * each PageEntity: closed_ stops a second close and toldClosed_ a second notice.
 */
#include "platform/ui/PageKit.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Registration.h"

namespace UI {

// ------------------------------------------------------------------------------------ PageComponent

Scene::Component* PageComponent::mainHandler() const {
    // A configured type is final: the scan below is not tried for it, even when this object
    // carries another host.
    if (!mainHandlerType_.empty()) {
        return gameObject().GetComponent(mainHandlerType_);
    }
    for (Scene::Component* c : gameObject().GetComponents<Scene::Component>()) {
        if (dynamic_cast<IPageHost*>(c) != nullptr) {
            return c;
        }
    }
    return nullptr;
}

// Covers a root destroyed by something other than the kit. PageKit::Close sets closed_ before it
// destroys the root, so an ordinary close stops at the test here. The entity itself stays in
// pages_ until Reuse sweeps it out or a Close removes it.
void PageComponent::OnDestroy() {
    std::shared_ptr<PageEntity> page = page_.lock();
    if (page != nullptr && !page->closed_ && page->kit_ != nullptr) {
        page->kit_->TellClosed(*page);
    }
}

void PageComponent::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& /*context*/) {
    Scene::Fields::RequireOnly(fields, {"allowMultiple", "sortingLayer", "mainHandler"}, "PageComponent");
    allowMultiple_ = Scene::Fields::ReadBool(fields, "allowMultiple", allowMultiple_);
    sortingLayer_ = Scene::Fields::ReadInt(fields, "sortingLayer", sortingLayer_);
    mainHandlerType_ = Scene::Fields::ReadString(fields, "mainHandler", mainHandlerType_);
    // An unknown type name fails while the fields are read, not later as a page whose messages
    // reach nobody.
    if (!mainHandlerType_.empty() && !Scene::ComponentRegistry::IsRegistered(mainHandlerType_)) {
        throw Scene::TemplateError("field 'mainHandler': unknown component type '" + mainHandlerType_ + "'");
    }
}

void PageComponent::DumpFields(std::string& out) const {
    if (allowMultiple_) {
        Scene::SceneDump::Field(out, "allowMultiple", "true");
    }
    if (sortingLayer_ != 0) {
        Scene::SceneDump::Field(out, "sortingLayer", std::to_string(sortingLayer_));
    }
    if (!mainHandlerType_.empty()) {
        Scene::SceneDump::Field(out, "mainHandler", mainHandlerType_);
    }
}

// --------------------------------------------------------------------------------------- PageEntity

bool PageEntity::SendMessage(const std::string& msgName, const PageArgs& args) const {
    // A closed page is refused at once, although its root can exist until the end of the frame.
    const PageComponent* page = isLoaded() ? pageComponent_.Get() : nullptr;
    Scene::Component* handler = page != nullptr ? page->mainHandler() : nullptr;
    if (handler == nullptr) {
        return false;
    }
    // The handler gets its own copy of the list and has to cast the std::any back to PageArgs.
    handler->OnMessage(msgName, std::any(args));
    return true;
}

void PageEntity::Show() {
    if (kit_ != nullptr) {
        kit_->Show(*this);
    }
}

void PageEntity::Hide() {
    if (kit_ != nullptr) {
        kit_->Hide(*this);
    }
}

void PageEntity::Close() {
    if (kit_ != nullptr) {
        kit_->Close(*this);
    }
}

// ----------------------------------------------------------------------------------- the mask closer

// On a close-by-mask mask: a tap closes its page.
class PageMaskCloser : public Scene::Component, public IPointerClickHandler {
public:
    // Weak, so a mask does not keep its page alive. The lock in OnPointerClick holds the entity
    // through the close, in which the kit drops its own reference.
    std::weak_ptr<PageEntity> page;

    void OnPointerClick(PointerEventData& /*eventData*/) override {
        std::shared_ptr<PageEntity> p = page.lock();
        if (p != nullptr && p->kit_ != nullptr) {
            p->kit_->CloseByMask(p);
        }
    }
};

// ------------------------------------------------------------------------------------------ PageKit

PageKit::PageKit(App::VirtualFileSystem& fileSystem) : fileSystem_(fileSystem) {
    RegisterComponentTypes();
}

PageKit::~PageKit() {
    for (const auto& page : pages_) {
        page->kit_ = nullptr;
    }
}

void PageKit::SetRouter(Router router) {
    router_ = std::move(router);
}
void PageKit::SetInjector(Injector injector) {
    injector_ = std::move(injector);
}
Core::Subscription PageKit::SetClosedHandler(ClosedHandler handler) {
    closedHandler_ = std::move(handler);
    return anchor_.Make<&PageKit::ClearClosedHandler>(*this, ++closedId_);
}

// Only the latest id may clear the handler. With handlers set under ids 1 and 2, ending the first
// subscription passes 1, which differs from 2, so the second handler stays.
void PageKit::ClearClosedHandler(uint64_t id) {
    if (id == closedId_) {
        closedHandler_ = nullptr;
    }
}

Core::Subscription PageKit::AddPageListener(PageListener listener) {
    // An empty function is not stored, because calling it in Tell would throw.
    if (!listener) {
        return {};
    }
    const uint64_t id = ++nextListenerId_;
    listeners_.emplace_back(id, std::make_shared<PageListener>(std::move(listener)));
    return anchor_.Make<&PageKit::RemovePageListener>(*this, id);
}

void PageKit::RemovePageListener(uint64_t id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void PageKit::Tell(PageEntity& page, PageChange change) {
    if (listeners_.empty()) {
        return;
    }
    // By id: a listener may add or remove listeners while it is told.
    std::vector<uint64_t> ids;
    ids.reserve(listeners_.size());
    for (const auto& l : listeners_) {
        ids.push_back(l.first);
    }
    // Each id is looked up afresh, so a removed listener is skipped. One added during the loop is
    // not in ids and first hears the next change.
    for (uint64_t id : ids) {
        const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                     [id](const auto& l) { return l.first == id; });
        if (it != listeners_.end()) {
            std::shared_ptr<PageListener> listener = it->second;
            (*listener)(page, change);
        }
    }
}

void PageKit::TellClosed(PageEntity& page) {
    // The flag is set before the listeners run, so a listener that leads back here causes no
    // second notice for the page.
    if (!std::exchange(page.toldClosed_, true)) {
        Tell(page, PageChange::Closed);
    }
}

Scene::GameObject& PageKit::root() {
    // A root already marked for destruction counts as gone, since pages put under it would go with
    // it.
    if (Scene::GameObject* r = root_.Get(); r != nullptr && !r->IsDestroyPending()) {
        return *r;
    }
    Scene::GameObject& r = Scene::GameObject::Create("UIRoot", nullptr, Scene::TransformKind::Rect);
    auto* canvas = r.AddComponent<Canvas>();
    if (Scene::Camera* camera = uiCamera_.Get()) {
        canvas->SetWorldCamera(camera);
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    }
    Scene::GameObject::DontDestroyOnLoad(r);
    root_ = &r;
    return r;
}

Scene::Camera* PageKit::UICamera() const {
    return uiCamera_.Get();
}

void PageKit::SetUICamera(Scene::Camera* camera) {
    // Stored before root() is called, because a root created by that call reads uiCamera_.
    uiCamera_ = camera;
    if (auto* canvas = root().GetComponent<Canvas>()) {
        canvas->SetWorldCamera(camera);
        canvas->SetRenderMode(camera != nullptr ? RenderMode::ScreenSpaceCamera
                                                : RenderMode::ScreenSpaceOverlay);
    }
}

std::shared_ptr<PageEntity> PageKit::Find(std::string_view pageName) const {
    for (const auto& page : pages_) {
        if (page->isLoaded() && page->pageName_ == pageName) {
            return page;
        }
    }
    return nullptr;
}

// Returns an open page to use in place of a new one, or nullptr when the caller should go on and
// build. Whether several instances are allowed is read from the first open page of that name, not
// from the template; a page whose component is gone counts as single.
std::shared_ptr<PageEntity> PageKit::Reuse(const std::string& pageName) {
    // Pages destroyed behind the kit's back are no longer open.
    std::erase_if(pages_, [this](const auto& p) {
        if (!p->root_.IsAlive()) {
            p->closed_ = true;
            TellClosed(*p);
            return true;
        }
        return false;
    });
    std::shared_ptr<PageEntity> existing = Find(pageName);
    const PageComponent* settings = existing != nullptr ? existing->pageComponent() : nullptr;
    if (existing == nullptr || (settings != nullptr && settings->allowMultiple())) {
        return nullptr;
    }
    PlaceByLayer(*existing);
    return existing;
}

// Moves the page and its mask to the end of the root's children, then down to just before the
// first page of a higher layer. With children A (layer 0) and B (layer 5), a page P (layer 0) with
// mask M first gives A, B, M, P. At index 1, B's 5 exceeds 0, so M goes to 1 and P to 2: A, M, P,
// B.
void PageKit::PlaceByLayer(PageEntity& page) {
    Scene::Transform& rootT = root().transform();
    Scene::GameObject* pageObject = page.gameObject();
    if (pageObject == nullptr) {
        return;
    }
    Scene::GameObject* mask = page.maskObject();
    if (mask != nullptr) {
        mask->transform().SetAsLastSibling();
    }
    pageObject->transform().SetAsLastSibling();
    const int layer = page.pageComponent() != nullptr ? page.pageComponent()->sortingLayer() : 0;
    // Above the pages of this layer and lower ones, below the first page of a higher layer.
    for (int i = 0; i < rootT.childCount(); ++i) {
        const Scene::GameObject& child = rootT.GetChild(i)->gameObject();
        // The page's own objects are last, so reaching one means that no higher layer was found.
        if (&child == pageObject || &child == mask) {
            break;
        }
        // A mask stands for its page, so nothing is inserted between a higher page and its mask.
        // Children that belong to no other listed page are passed over.
        const auto other = std::find_if(pages_.begin(), pages_.end(), [&](const auto& p) {
            return p.get() != &page && (p->gameObject() == &child || p->maskObject() == &child);
        });
        const PageComponent* settings = other != pages_.end() ? (*other)->pageComponent() : nullptr;
        if (settings != nullptr && settings->sortingLayer() > layer) {
            if (mask != nullptr) {
                mask->transform().SetSiblingIndex(i);
                ++i;
            }
            pageObject->transform().SetSiblingIndex(i);
            break;
        }
    }
}

void PageKit::AddMask(const std::shared_ptr<PageEntity>& page, const OpenParams& params) {
    Scene::GameObject& mask =
        Scene::GameObject::Create("UIMask", &root().transform(), Scene::TransformKind::Rect);
    Scene::RectTransform* rt = mask.rectTransform();
    // Anchors at opposite corners with a zero size delta make the mask fill the root and follow
    // its size.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    mask.AddComponent<Image>()->SetColor(params.maskColor);
    if (params.closeByMask) {
        auto closer = std::make_unique<PageMaskCloser>();
        closer->page = page;
        mask.AddComponent(std::move(closer));
    }
    // Set before PlaceByLayer, which finds the mask through the page and moves it directly behind.
    page->mask_ = &mask;
    PlaceByLayer(*page);
}

std::shared_ptr<PageEntity> PageKit::Build(const OpenParams& params, const Scene::Template& source,
                                           const PageArgs& args) {
    Scene::GameObject* object = Scene::Instantiate(source, &root().transform());
    if (object == nullptr) {
        Core::Log::Error("PageKit: page '" + params.pageName + "' could not be instantiated");
        return nullptr;
    }
    auto* settings = object->GetComponent<PageComponent>();
    if (settings == nullptr) {
        settings = object->AddComponent<PageComponent>();
    }
    auto page = std::make_shared<PageEntity>();
    page->kit_ = this;
    page->pageName_ = params.pageName;
    page->root_ = object;
    page->id_ = object->GetInstanceID();
    page->pageComponent_ = settings;
    // This link is how OnDestroy finds the entity.
    settings->page_ = page;
    // Listed and placed before Opened is told, so a listener can already find the page by name.
    pages_.push_back(page);
    PlaceByLayer(*page);
    Tell(*page, PageChange::Opened);

    try {
        if (params.behaviour != nullptr) {
            // A missing handler and one that is no IPageHost both give nullptr; the page then
            // opens without its behaviour.
            auto* host = dynamic_cast<IPageHost*>(settings->mainHandler());
            if (host == nullptr) {
                Core::Log::Warning("PageKit: page '" + params.pageName + "' has no host for its behaviour");
            } else {
                if (params.injectDependencies && injector_) {
                    injector_(*params.behaviour);
                }
                // Set before AttachBehaviour, so the behaviour can reach its page while it is
                // being attached.
                params.behaviour->entity_ = page;
                page->behaviour_ = params.behaviour;
                host->AttachBehaviour(params.behaviour);
            }
        }
        if (params.useMask) {
            AddMask(page, params);
        }
        if (!args.empty()) {
            page->SendMessage(kOpenMessage, args);
        }
    } catch (...) {
        // A page whose behaviour failed to start is not left half open.
        Close(*page);
        throw;
    }
    return page;
}

std::shared_ptr<PageEntity> PageKit::Open(const OpenParams& params, const PageArgs& args) {
    if (params.pageName.empty()) {
        Core::Log::Error("PageKit: a page needs a name to open");
        return nullptr;
    }
    if (auto existing = Reuse(params.pageName)) {
        return existing;
    }
    const std::optional<std::string> path =
        router_ ? router_(params.pageName) : std::optional<std::string>(params.pageName);
    if (!path) {
        Core::Log::Error("PageKit: no route for page '" + params.pageName + "'");
        return nullptr;
    }
    const Core::Result<std::shared_ptr<const Scene::Template>> loaded =
        Scene::Assets::LoadTemplate(fileSystem_, *path);
    if (!loaded.ok()) {
        Core::Log::Error("PageKit: page '" + params.pageName +
                         "' cannot be opened: " + loaded.status().message());
        return nullptr;
    }
    // The first star opens the result, the second the shared pointer; loaded keeps the template
    // alive during Build.
    return Build(params, **loaded, args);
}

Async::Task<std::shared_ptr<PageEntity>> PageKit::OpenAsync(OpenParams params, PageArgs args) {
    return OpenAsyncImpl(this, std::move(params), std::move(args));
}

// The coroutine owns params and args, since the caller's objects may be gone when the load
// completes. The kit is held only by pointer.
Async::Task<std::shared_ptr<PageEntity>> PageKit::OpenAsyncImpl(PageKit* kit, OpenParams params,
                                                                PageArgs args) {
    if (params.pageName.empty()) {
        Core::Log::Error("PageKit: a page needs a name to open");
        co_return nullptr;
    }
    if (auto existing = kit->Reuse(params.pageName)) {
        co_return existing;
    }
    const std::optional<std::string> path =
        kit->router_ ? kit->router_(params.pageName) : std::optional<std::string>(params.pageName);
    if (!path) {
        Core::Log::Error("PageKit: no route for page '" + params.pageName + "'");
        co_return nullptr;
    }
    std::shared_ptr<const Scene::Template> source;
    std::string error;
    // A failed load becomes text, so it ends as in Open, with a log line and nullptr. Build runs
    // outside this try, so its exceptions reach the awaiting caller.
    try {
        source = co_await Scene::Assets::LoadTemplateAsync(kit->fileSystem_, *path);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (source == nullptr) {
        Core::Log::Error("PageKit: page '" + params.pageName + "' cannot be opened: " + error);
        co_return nullptr;
    }
    // Another open of the same name may have finished while this one loaded.
    if (auto existing = kit->Reuse(params.pageName)) {
        // The open whose load ends second returns the page built by the first; its own behaviour
        // and arguments are not used.
        co_return existing;
    }
    co_return kit->Build(params, *source, args);
}

void PageKit::Close(PageEntity& page) {
    if (page.closed_) {
        Core::Log::Warning("PageKit: page '" + page.pageName_ + "' is closed already");
        return;
    }
    // Set before anything is destroyed, so a nested Close stops at the test above and OnDestroy
    // leaves the notice to this method.
    page.closed_ = true;
    std::erase_if(pages_, [&](const auto& p) { return p.get() == &page; });
    Scene::GameObject::Destroy(page.mask_.Get());
    Scene::GameObject::Destroy(page.root_.Get());
    page.behaviour_.reset();
    // Told last: listeners see a closed page that is out of pages_ and has released its share of
    // the behaviour.
    TellClosed(page);
}

void PageKit::Close(std::string_view pageName) {
    // Collected first because Close erases from pages_, which would break a loop over it. The
    // copies also keep each entity alive through its own close.
    std::vector<std::shared_ptr<PageEntity>> named;
    for (const auto& p : pages_) {
        if (p->pageName_ == pageName) {
            named.push_back(p);
        }
    }
    for (const auto& p : named) {
        Close(*p);
    }
}

void PageKit::CloseByMask(const std::shared_ptr<PageEntity>& page) {
    // The mask lasts until the end of the frame, so a second tap can still arrive; it is dropped
    // without the warning Close would log.
    if (page->closed_) {
        return;
    }
    // Page listeners are told inside this call, so they hear of the close before the closed
    // handler does.
    Close(*page);
    // A copy: the handler may reset its own subscription.
    if (ClosedHandler handler = closedHandler_) {
        handler(*page);
    }
}

void PageKit::Show(PageEntity& page) {
    if (Scene::GameObject* mask = page.maskObject()) {
        mask->SetActive(true);
    }
    if (Scene::GameObject* o = page.gameObject()) {
        o->SetActive(true);
    }
}

// Hiding only deactivates the objects: the page stays open and listed, and Find still returns it.
void PageKit::Hide(PageEntity& page) {
    if (Scene::GameObject* o = page.gameObject()) {
        o->SetActive(false);
    }
    if (Scene::GameObject* mask = page.maskObject()) {
        mask->SetActive(false);
    }
}

}  // namespace UI
