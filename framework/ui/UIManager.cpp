/*
 * Opens screens through the page kit and keeps the open ones in _uiEntityMap, a list of id and
 * page pairs that lookups scan in insertion order. Both open forms build the kit's parameters in
 * Params and record the resulting page with Enter; the queue and the page stack store OpenParam
 * records and open through those same two forms. Their pages get a second entry under the page
 * component's id, which the stack uses to hide, show and close them. The kit has to be set, by
 * Start or SetKit, before anything can be opened.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>
#include <stdexcept>

#include "framework/behaviour/CComponent.h"
#include "framework/ui/UIExtraEventConst.h"
#include "framework/ui/XExtraBehavior.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PointerDispatcher.h"

namespace Norvik::Extra::UI {

// typeid on the dereferenced pointer gives the runtime class, so a screen held through its base
// type still finds its own path. The null test comes first because typeid would throw on a null
// pointer.
std::string UIManager::GetLayoutPath(const Casual::HostedBehaviour* behaviour) {
    return behaviour == nullptr ? std::string() : LayoutPaths::Get(typeid(*behaviour));
}

// ------------------------------------------------------------------------------------------- life

Async::Task<std::optional<App::StartError>> UIManager::Start() {
    // A kit given earlier through SetKit is kept; the container is asked only when there is none.
    if (_uiKit == nullptr && services_ != nullptr) {
        if (auto kit = services_->Resolve<::UI::PageKit>()) {
            SetKit(kit.get());
        }
    }
    Scene::GameObject& events = Scene::GameObject::Create("EventSystem");
    events.AddComponent<::UI::PointerDispatcher>();
    Scene::GameObject::DontDestroyOnLoad(events);
    co_return std::nullopt;
}

void UIManager::Quit() {
    kitClosed_.Reset();
    _uiKit = nullptr;
    // Open screens hold this service; dropping the table breaks that cycle so they can be freed.
    _uiEntityMap.clear();
}

void UIManager::SetKit(::UI::PageKit* kit) {
    _uiKit = kit;
    if (_uiKit != nullptr) {
        kitClosed_ = _uiKit->SetClosedHandler([this](::UI::PageEntity& page) { OnKitClosed(page); });
        Casual::CComponent::RegisterType();
    }
}

void UIManager::OnKitClosed(::UI::PageEntity& page) {
    // The kit closed the page by itself: it must not stay in the table.
    std::erase_if(_uiEntityMap, [&page](const auto& entry) { return entry.second.get() == &page; });
}

Scene::Camera* UIManager::UICamera() {
    return _uiKit != nullptr ? _uiKit->UICamera() : nullptr;
}

// ------------------------------------------------------------------------------------------ table

std::shared_ptr<::UI::PageEntity> UIManager::Entity(int id) const {
    // The caller receives a share of the page, so it stays alive in the caller's hands even if a
    // message handler removes its entry meanwhile.
    for (const auto& [key, page] : _uiEntityMap) {
        if (key == id) {
            return page;
        }
    }
    return nullptr;
}

// Adds an entry only when the id is new. Another page under a taken id throws rather than
// replacing the first, so an id stands for one page at a time.
int UIManager::Enter(const std::shared_ptr<::UI::PageEntity>& page) {
    const int id = page->id();
    if (auto held = Entity(id)) {
        if (held == page) {
            // A single-instance page that is open already: the kit gave it back.
            return id;
        }
        throw std::invalid_argument("UIManager: page id " + std::to_string(id) + " is in the table already");
    }
    _uiEntityMap.emplace_back(id, page);
    return id;
}

// Removes the entry of this one id; a second entry of the same page under its component id stays,
// unlike in CloseUI by id.
void UIManager::Erase(int id) {
    std::erase_if(_uiEntityMap, [id](const auto& entry) { return entry.first == id; });
}

// A page opened through the queue or the stack can appear twice, under its own id and under its
// component's id.
std::vector<int> UIManager::PageIds() const {
    std::vector<int> ids;
    for (const auto& [id, page] : _uiEntityMap) {
        ids.push_back(id);
    }
    return ids;
}

// The needle changes during the scan: after a match it becomes that page's full name, and later
// pages have to contain that. With needle "Bag" and pages "UI/Bag", "UI/BagSell", "BagHint" in
// this order, the first two match, the third does not contain "UI/BagSell", and that name is
// returned as the needle. Without a match it stays the converted name.
UIManager::Found UIManager::GetAllNameUI(const std::string& name) const {
    Found found{{}, CovertUIName(name)};
    for (const auto& [id, page] : _uiEntityMap) {
        if (page->pageName().find(found.needle) != std::string::npos) {
            found.ids.push_back(id);
            found.needle = page->pageName();
        }
    }
    return found;
}

// ------------------------------------------------------------------------------------------- open

::UI::OpenParams UIManager::Params(const std::string& uiName, const BehaviourPtr& behaviour, bool useMask,
                                   Core::Color maskColor, bool closeByMask, std::string& waitName) const {
    // A layout path takes the place of the converted name as the page name. waitName is always the
    // converted name, so IsExistWaitUI can find a pending screen by its name even when it opens
    // under a layout path.
    const std::string layout = GetLayoutPath(behaviour.get());
    waitName = CovertUIName(uiName);
    ::UI::OpenParams params;
    params.pageName = layout.empty() ? waitName : layout;
    params.behaviour = behaviour;
    params.useMask = useMask;
    params.maskColor = maskColor;
    params.closeByMask = closeByMask;
    params.injectDependencies = true;
    return params;
}

int UIManager::OpenUI(const std::string& uiName, BehaviourPtr behaviour, bool useMask, Core::Color maskColor,
                      bool closeByMask, const Args& args) {
    if (_uiKit == nullptr) {
        Core::Log::Error("UIManager: OpenUI(" + uiName + ") before the service started");
        return 0;
    }
    std::string name;
    const ::UI::OpenParams params = Params(uiName, behaviour, useMask, maskColor, closeByMask, name);
    std::shared_ptr<::UI::PageEntity> page = _uiKit->Open(params, args);
    if (!page) {
        return 0;
    }
    // The page enters the table only after the kit's Open has returned, so a new screen that looks
    // itself up during its wake-up does not find itself yet.
    return Enter(page);
}

Async::Task<int> UIManager::OpenUIAsync(std::string uiName, BehaviourPtr behaviour, bool useMask,
                                        Core::Color maskColor, bool closeByMask, Args args) {
    if (_uiKit == nullptr) {
        throw std::runtime_error("UIManager: OpenUIAsync(" + uiName + ") before the service started");
    }
    std::string name;
    ::UI::OpenParams params = Params(uiName, behaviour, useMask, maskColor, closeByMask, name);
    _waitUIEntitySet.insert(name);
    // The coroutine holds its own share of the flag, so it can still be read after the await if
    // this manager has been destroyed by then.
    std::shared_ptr<bool> alive = alive_;
    std::shared_ptr<::UI::PageEntity> page;
    // The exception is held back instead of passing straight through, so that the name can leave
    // the waiting set before the caller sees the failure.
    std::exception_ptr failure;
    try {
        page = co_await _uiKit->OpenAsync(std::move(params), std::move(args));
    } catch (...) {
        failure = std::current_exception();
    }
    // Has to come before any member is touched, since this may be dangling here.
    if (!*alive) {
        throw std::runtime_error("UIManager: gone while opening " + uiName);
    }
    // Whatever the outcome, the name is no longer being opened.
    if (auto it = _waitUIEntitySet.find(name); it != _waitUIEntitySet.end()) {
        _waitUIEntitySet.erase(it);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (!page) {
        throw std::runtime_error("UIManager: the page kit could not open " + uiName);
    }
    co_return Enter(page);
}

// ---------------------------------------------------------------------------------------- queries

bool UIManager::IsExistUI(const std::string& uiName, bool isShow) {
    // The first matching page decides: with isShow, a hidden first match answers false without
    // looking at later ones. The needle stays fixed here, unlike in GetAllNameUI.
    const std::string needle = CovertUIName(uiName);
    for (const auto& [id, page] : _uiEntityMap) {
        if (page->pageName().find(needle) != std::string::npos) {
            if (!isShow) {
                return true;
            }
            Scene::GameObject* root = page->gameObject();
            return root != nullptr && root->activeSelf();
        }
    }
    return false;
}

bool UIManager::IsExistUI() {
    return !_uiEntityMap.empty();
}

bool UIManager::IsExistUI(int sortLayerId) {
    for (const auto& [id, page] : _uiEntityMap) {
        ::UI::PageComponent* component = page->pageComponent();
        Scene::GameObject* root = page->gameObject();
        // Pages without a component or a root object are passed over and do not end the search.
        if (component != nullptr && component->sortingLayer() == sortLayerId && root != nullptr &&
            root->activeSelf()) {
            return true;
        }
    }
    return false;
}

bool UIManager::IsExistWaitUI(const std::string& uiName) {
    return _waitUIEntitySet.count(CovertUIName(uiName)) != 0;
}

bool UIManager::IsExistWaitUI() {
    return !_waitUIEntitySet.empty();
}

// ------------------------------------------------------------------------- messages, show, hide, close

void UIManager::SendMessage(int id, const std::string& msgName, const Args& args) {
    if (auto page = Entity(id)) {
        page->SendMessage(msgName, args);
    }
}

void UIManager::SendMessage(const std::string& uiName, const std::string& msgName, const Args& args) {
    // The ids are collected before any message goes out and each is looked up again when its turn
    // comes. A handler may therefore open or close pages without disturbing the loop, and a page
    // closed meanwhile is skipped.
    for (int id : GetAllNameUI(uiName).ids) {
        SendMessage(id, msgName, args);
    }
}

void UIManager::ShowUI(int id, const Args& args) {
    if (auto page = Entity(id)) {
        // The message goes first, so the screen has its arguments before the page is shown.
        page->SendMessage(UIExtraEventConst::ShowUI, args);
        page->Show();
    }
}

void UIManager::ShowUI(const std::string& uiName, const Args& args) {
    for (int id : GetAllNameUI(uiName).ids) {
        ShowUI(id, args);
    }
}

void UIManager::HideUI(int id, const Args& args) {
    if (auto page = Entity(id)) {
        // Sent before the page is hidden, so the screen can react while it is still in its earlier
        // state.
        page->SendMessage(UIExtraEventConst::HideUI, args);
        page->Hide();
    }
}

void UIManager::HideUI(const std::string& uiName, const Args& args) {
    for (int id : GetAllNameUI(uiName).ids) {
        HideUI(id, args);
    }
}

void UIManager::CloseUI(int id, const Args&) {
    // This share keeps the page alive once its entries are erased. They go before the kit closes
    // it, so code that runs during the close no longer finds the page by id or name.
    std::shared_ptr<::UI::PageEntity> page = Entity(id);
    if (!page) {
        return;
    }
    // Every entry of the page goes (a queued page is entered twice).
    std::erase_if(_uiEntityMap, [&page](const auto& entry) { return entry.second == page; });
    if (_uiKit != nullptr && !page->isClosed()) {
        _uiKit->Close(*page);
    }
}

void UIManager::CloseUI(const std::string& uiName, const Args&) {
    const Found found = GetAllNameUI(uiName);
    for (int id : found.ids) {
        Erase(id);
    }
    if (_uiKit != nullptr) {
        // The kit is given the full name of the last matching page, or the converted name when
        // nothing in the table matched; it is asked to close in both cases.
        _uiKit->Close(found.needle);
    }
}

// -------------------------------------------------------------------------------------- behaviours

BehaviourPtr UIManager::GetBehaviour(int id) {
    // The behaviour is reached through the host component on the page's root object. An unknown
    // id, a page without a root and a root without that component all give null.
    auto page = Entity(id);
    Scene::GameObject* root = page ? page->gameObject() : nullptr;
    if (root == nullptr) {
        return nullptr;
    }
    auto* host = root->GetComponent<Casual::CComponent>();
    return host != nullptr ? host->behaviour() : nullptr;
}

BehaviourPtr UIManager::GetBehaviour(const std::string& uiName) {
    // The first matching page that has a host component supplies the answer; matches without a
    // root or a host are passed over.
    for (int id : GetAllNameUI(uiName).ids) {
        auto page = Entity(id);
        Scene::GameObject* root = page ? page->gameObject() : nullptr;
        if (root == nullptr) {
            continue;
        }
        if (auto* host = root->GetComponent<Casual::CComponent>()) {
            return host->behaviour();
        }
    }
    return nullptr;
}

// -------------------------------------------------------------------------------------- modal stack

int UIManager::AddModelUI(const std::string& name) {
    // Only names are kept here; the list is separate from the page table and from the page stack
    // of PushUI, and nothing is opened or closed.
    _uiStack.push_back(name);
    return static_cast<int>(_uiStack.size());
}

int UIManager::RemoveModelUI(const std::string& name) {
    // The latest entry of that name, wherever it stands: modal screens may close out of order.
    auto it = std::find(_uiStack.rbegin(), _uiStack.rend(), name);
    if (it != _uiStack.rend()) {
        // erase needs a forward iterator, and the base of a reverse iterator points one element
        // past it, hence the next. In A B A C, removing A finds index 2, the base of the next step
        // is index 2 as well, and A B C remains, so 3 is returned.
        _uiStack.erase(std::next(it).base());
    }
    return static_cast<int>(_uiStack.size());
}

// ---------------------------------------------------------------------------- queue and page stack

void UIManager::EnterUnderPageComponent(OpenParam& param, int pageId) {
    auto page = Entity(pageId);
    // An open that gave no page passes id 0; nothing is found, and InstanceId keeps its initial 0.
    if (!page || page->pageComponent() == nullptr) {
        return;
    }
    param.InstanceId = page->pageComponent()->GetInstanceID();
    // A single-instance page that the kit gave back may have this entry from an earlier open, so
    // it is not added again.
    if (!Entity(param.InstanceId)) {
        _uiEntityMap.emplace_back(param.InstanceId, page);
    }
}

void UIManager::EnqueueUI(const std::string& uiName, std::shared_ptr<XQueueBehavior> behaviour,
                          Core::Color maskColor, bool closeByMask, const Args& args) {
    // Nothing is opened here: the record waits until a dequeue takes it, oldest first. The mask
    // flag is fixed to true.
    _openParamQueue.emplace_back(uiName, true, closeByMask, maskColor, std::move(behaviour), args);
    _waitUIEntitySet.insert(uiName);
}

void UIManager::DequeueUI() {
    if (_openParamQueue.empty()) {
        return;
    }
    // The record leaves the queue before the open, so a screen that enqueues or dequeues while
    // waking works on the remaining ones. It is gone from the queue even when the open throws.
    OpenParam param = std::move(_openParamQueue.front());
    _openParamQueue.pop_front();
    // The record stores the behaviour under the type the kit's parameters use; the cast recovers
    // the one OpenUI takes, or null if it is not of that class.
    auto behaviour = std::dynamic_pointer_cast<Casual::HostedBehaviour>(param.behaviour);
    const int id = OpenUI(param.pageName, behaviour, true, param.maskColor, param.closeByMask, param.Params);
    EnterUnderPageComponent(param, id);
}

Async::Task<> UIManager::DequeueUIAsync() {
    if (_openParamQueue.empty()) {
        co_return;
    }
    // Moved into the coroutine, so the record lives across the await, and WaitInQueue stops
    // counting it before the page is open.
    OpenParam param = std::move(_openParamQueue.front());
    _openParamQueue.pop_front();
    auto behaviour = std::dynamic_pointer_cast<Casual::HostedBehaviour>(param.behaviour);
    const int id = co_await OpenUIAsync(param.pageName, behaviour, true, param.maskColor, param.closeByMask,
                                        param.Params);
    EnterUnderPageComponent(param, id);
}

bool UIManager::WaitInQueue() {
    return !_openParamQueue.empty();
}

bool UIManager::WaitInQueue(const std::string& uiName) {
    // Compares the whole name as it was given to EnqueueUI, without conversion, while IsExistUI
    // looks for the converted name inside page names.
    return std::any_of(_openParamQueue.begin(), _openParamQueue.end(),
                       [&uiName](const OpenParam& p) { return p.pageName == uiName; });
}

void UIManager::PushUI(const std::string& uiName, BehaviourPtr behaviour, Core::Color maskColor,
                       bool closeByMask, const Args& args) {
    if (!_openParamStack.empty()) {
        // The page below is hidden and not closed, so that PopUI can show it again later.
        HideUI(_openParamStack.back().InstanceId, {});
    }
    _openParamStack.emplace_back(uiName, true, closeByMask, maskColor, behaviour, args);
    _waitUIEntitySet.insert(uiName);
    const int id = OpenUI(uiName, std::move(behaviour), true, maskColor, closeByMask, args);
    EnterUnderPageComponent(_openParamStack.back(), id);
}

Async::Task<> UIManager::PushUIAsync(std::string uiName, BehaviourPtr behaviour, Core::Color maskColor,
                                     bool closeByMask, Args args) {
    if (!_openParamStack.empty()) {
        HideUI(_openParamStack.back().InstanceId, {});
    }
    _openParamStack.emplace_back(uiName, true, closeByMask, maskColor, behaviour, args);
    _waitUIEntitySet.insert(uiName);
    // An index, not a reference, because the stack may change during the await. Pushing onto two
    // pages gives index 2; if the record is popped meanwhile, the size is back to 2 and the check
    // below skips it.
    const size_t index = _openParamStack.size() - 1;
    const int id =
        co_await OpenUIAsync(uiName, std::move(behaviour), true, maskColor, closeByMask, std::move(args));
    if (index < _openParamStack.size()) {
        EnterUnderPageComponent(_openParamStack[index], id);
    }
}

void UIManager::PopUI() {
    if (_openParamStack.empty()) {
        return;
    }
    // The id is copied because pop_back destroys the record. The stack is shortened before the
    // close, so code run by the close sees it without this page.
    const int closing = _openParamStack.back().InstanceId;
    _openParamStack.pop_back();
    CloseUI(closing, {});
    if (!_openParamStack.empty()) {
        // The uncovered page is shown again with empty arguments; those it was pushed with are not
        // sent again.
        ShowUI(_openParamStack.back().InstanceId, {});
    }
}

Async::Task<> UIManager::PopUIAsync() {
    // All the work is done by the plain form; nothing is awaited here.
    PopUI();
    co_return;
}

bool UIManager::WaitInStack() {
    return !_openParamStack.empty();
}

bool UIManager::WaitInStack(const std::string& uiName) {
    // Matches the exact name given to the push, including a page whose opening is still being
    // awaited, since the record goes onto the stack first.
    return std::any_of(_openParamStack.begin(), _openParamStack.end(),
                       [&uiName](const OpenParam& p) { return p.pageName == uiName; });
}

}  // namespace Norvik::Extra::UI
