#pragma once
// The UI page kit: opens screens ("pages") from their templates by name, under one UI root canvas that is
// kept across scene loads, with an optional mask behind each page.
//
// Sections: PageBehaviour and IPageHost (what a page's behaviour object is attached to), PageComponent
// (the page settings on a template's root), PageEntity (an open page), OpenParams, PageKit.
//
// Opening a page (Open / OpenAsync), in order:
//   1. When a page of that name is open and loaded and its page component does not allow several
//      instances, it is brought to the top and returned: nothing is attached, no mask is added and no
//      message is sent.
//   2. The router gives the template path of the name; the template is loaded through the virtual file
//      system and instantiated under the UI root (its components wake). A root without a PageComponent
//      gets one with the defaults (single instance, sorting layer 0).
//   3. The page is placed above the open pages of its sorting layer and lower layers, below higher layers.
//   4. The behaviour is attached to the page's host (its services injected first when asked).
//   5. The mask is shown when asked: a full-screen image in the mask colour, just behind the page, which
//      takes every tap below the page; with closeByMask a tap on it closes the page (the closed handler is
//      told).
//   6. When at least one argument is given, the message "OnOpenUIMessage" with the arguments (a PageArgs in
//      the std::any) goes to the page's main handler.
// A failure of steps 2-3 (no route, no template, a bad template) is logged and gives nullptr. An exception
// from steps 4-6 closes the page again and reaches the caller (the awaited form fails with it).
// Page listeners (AddPageListener) hear of a page opened at step 3 and of its close, once per page.
// Main thread only. The kit must outlive the awaited opens it starts.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace App {
class VirtualFileSystem;
}
namespace Scene {
class Camera;
class GameObject;
class Template;
}  // namespace Scene

namespace UI {

class PageKit;
class PageEntity;
class PageMaskCloser;

// The open arguments of a page.
using PageArgs = std::vector<std::any>;

inline constexpr const char* kOpenMessage = "OnOpenUIMessage";

// ---------------------------------------------------------------------------- behaviours and hosts

// Base of the behaviour objects that pages are opened with. Owned jointly (the opener and the host).
class PageBehaviour {
public:
    virtual ~PageBehaviour() = default;
    // The page this behaviour was attached to; empty before the attachment and after the page is gone.
    std::shared_ptr<PageEntity> pageEntity() const { return entity_.lock(); }

private:
    friend class PageKit;
    std::weak_ptr<PageEntity> entity_;
};

// Implemented by the component that hosts a page's behaviour (the page's main handler).
class IPageHost {
public:
    // Called once per open, after the page's template was instantiated and before its mask and open
    // message. May throw: the open then fails (see above).
    virtual void AttachBehaviour(std::shared_ptr<PageBehaviour> behaviour) = 0;

protected:
    ~IPageHost() = default;
};

// ------------------------------------------------------------------------------------ page settings

// Settings of a page, on its template's root object.
class PageComponent : public Scene::Component {
public:
    bool allowMultiple() const { return allowMultiple_; }
    void SetAllowMultiple(bool v) { allowMultiple_ = v; }
    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    // The component that receives the page's messages: the one of type mainHandler on this object when
    // named, else the first IPageHost on this object, else nullptr.
    Scene::Component* mainHandler() const;
    void SetMainHandlerType(std::string typeName) { mainHandlerType_ = std::move(typeName); }

    // Fields: "allowMultiple", "sortingLayer", "mainHandler" (a registered component type name).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void DumpFields(std::string& out) const override;
    // A page root destroyed without the kit's Close still closes its page for the listeners.
    void OnDestroy() override;

private:
    friend class PageKit;
    std::weak_ptr<PageEntity> page_;  // set by the kit that opened the page
    bool allowMultiple_ = false;
    int sortingLayer_ = 0;
    std::string mainHandlerType_;
};

// ---------------------------------------------------------------------------------------- open page

// An open page. Handed out as a shared pointer; stays readable after the page is closed.
class PageEntity {
public:
    // The name the page was opened under.
    const std::string& pageName() const { return pageName_; }
    // The page's root object; nullptr once it is gone.
    Scene::GameObject* gameObject() const { return root_.Get(); }
    // Instance id of the root object (kept after the page is gone).
    int id() const { return id_; }
    PageComponent* pageComponent() const { return pageComponent_.Get(); }
    Scene::GameObject* maskObject() const { return mask_.Get(); }
    const std::shared_ptr<PageBehaviour>& behaviour() const { return behaviour_; }
    // Open (not closed) and its root object still exists.
    bool isLoaded() const { return !closed_ && root_.IsAlive(); }
    bool isClosed() const { return closed_; }

    // Hands msgName and args (a PageArgs in the std::any) to the page's main handler; false when the page
    // has none (or is gone).
    bool SendMessage(const std::string& msgName, const PageArgs& args) const;

    // Through the kit that opened the page; nothing once that kit is gone.
    void Show();
    void Hide();
    void Close();

private:
    friend class PageKit;
    friend class PageMaskCloser;
    friend class PageComponent;
    PageKit* kit_ = nullptr;
    std::string pageName_;
    Scene::ObjectRef root_;
    Scene::ObjectRef mask_;
    Scene::Ref<PageComponent> pageComponent_;
    std::shared_ptr<PageBehaviour> behaviour_;
    int id_ = 0;
    bool closed_ = false;
    bool toldClosed_ = false;  // the page listeners heard of its close
};

// --------------------------------------------------------------------------------------- open params

struct OpenParams {
    std::string pageName;
    std::shared_ptr<PageBehaviour> behaviour;  // may be null: nothing is attached
    bool useMask = false;
    Core::Color maskColor{0, 0, 0, 1};
    bool closeByMask = false;  // only with useMask
    bool injectDependencies = true;
};

// ------------------------------------------------------------------------------------------------ kit

class PageKit {
public:
    // The template path of a page name, or nullopt when the name has no route.
    using Router = std::function<std::optional<std::string>(std::string_view pageName)>;
    using Injector = std::function<void(PageBehaviour&)>;
    using ClosedHandler = std::function<void(PageEntity&)>;
    enum class PageChange { Opened, Closed };
    using PageListener = std::function<void(const PageEntity&, PageChange)>;

    // fileSystem loads the templates; it must outlive the kit.
    explicit PageKit(App::VirtualFileSystem& fileSystem);
    ~PageKit();
    PageKit(const PageKit&) = delete;
    PageKit& operator=(const PageKit&) = delete;

    // The default router takes the page name as the path.
    void SetRouter(Router router);
    // Injects services into a behaviour before its attachment (when the open asks for it).
    void SetInjector(Injector injector);
    // Told when the kit closes a page by itself (a tap on its close-by-mask mask), after the page closed,
    // while the subscription holds it. One at a time: a later handler replaces it, and the earlier
    // subscription then does nothing. The subscription is harmless after the kit is gone.
    [[nodiscard]] Core::Subscription SetClosedHandler(ClosedHandler handler);
    // Told of every page that opens (once it is under the root, before its behaviour and message) and,
    // once, when it closes: by Close, by its mask, or by its root being destroyed elsewhere (at the end of
    // that frame). Pages open already are not told again. Listeners run in the order added; one removed
    // during a notice is not called after it. The subscription is harmless after the kit is gone.
    [[nodiscard]] Core::Subscription AddPageListener(PageListener listener);

    // Opens a page (see the top of this file). nullptr when it could not be opened.
    std::shared_ptr<PageEntity> Open(const OpenParams& params, const PageArgs& args = {});
    // The same with the template loaded asynchronously; completes on the main loop.
    Async::Task<std::shared_ptr<PageEntity>> OpenAsync(OpenParams params, PageArgs args = {});

    // Closes the page: its root and mask are destroyed (at the end of the frame). A page closed already is
    // logged and ignored.
    void Close(PageEntity& page);
    // Closes every open page opened under exactly that name.
    void Close(std::string_view pageName);
    // Activates / deactivates the page's root and mask.
    void Show(PageEntity& page);
    void Hide(PageEntity& page);

    // Open pages, in open order.
    const std::vector<std::shared_ptr<PageEntity>>& openPages() const { return pages_; }
    // The first open page of that name, or nullptr.
    std::shared_ptr<PageEntity> Find(std::string_view pageName) const;

    // The UI root (object "UIRoot" with a Canvas), created on first use and kept across scene loads.
    Scene::GameObject& root();
    // The camera the root canvas is drawn by; nullptr for an overlay root (the default).
    Scene::Camera* UICamera() const;
    // Puts the root canvas in front of camera (nullptr: back to an overlay canvas).
    void SetUICamera(Scene::Camera* camera);

private:
    friend class PageMaskCloser;
    friend class PageComponent;
    std::shared_ptr<PageEntity> Reuse(const std::string& pageName);
    std::shared_ptr<PageEntity> Build(const OpenParams& params, const Scene::Template& source,
                                      const PageArgs& args);
    void PlaceByLayer(PageEntity& page);
    void AddMask(const std::shared_ptr<PageEntity>& page, const OpenParams& params);
    void CloseByMask(const std::shared_ptr<PageEntity>& page);
    static Async::Task<std::shared_ptr<PageEntity>> OpenAsyncImpl(PageKit* kit, OpenParams params,
                                                                  PageArgs args);
    void ClearClosedHandler(uint64_t id);
    void RemovePageListener(uint64_t id);
    void Tell(PageEntity& page, PageChange change);
    // The listeners hear of the close once, however the page went.
    void TellClosed(PageEntity& page);

    App::VirtualFileSystem& fileSystem_;
    Router router_;
    Injector injector_;
    ClosedHandler closedHandler_;
    uint64_t closedId_ = 0;  // of the handler's subscription
    // Shared: a listener stays callable while it runs even if it removes itself.
    std::vector<std::pair<uint64_t, std::shared_ptr<PageListener>>> listeners_;
    uint64_t nextListenerId_ = 0;
    Scene::ObjectRef root_;
    Scene::Ref<Scene::Camera> uiCamera_;
    std::vector<std::shared_ptr<PageEntity>> pages_;
    Core::SubscriptionAnchor anchor_;  // last: goes first
};

}  // namespace UI
