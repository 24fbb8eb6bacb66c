#pragma once
// UIManager: IUI on the platform page kit (see IUI.h for the contract).
//
// The open-page table keeps insertion order; a page is in it from its open until it is closed through
// this service or by the kit (a tap on a close-by-mask mask). The wait set names the pages being opened
// asynchronously; a name leaves it when its open ends, also when the open fails.
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/IUI.h"
#include "framework/ui/IUIInternal.h"
#include "framework/ui/OpenParam.h"
#include "platform/core/Subscription.h"

namespace App {
class Container;
}

namespace Norvik::Extra::UI {

class UIManager : public IUI, public IUIInternal {
public:
    // The template suffix of the layout names.
    static constexpr const char* kLayoutSuffix = ".prefab";

    UIManager() = default;
    explicit UIManager(App::Container& services) : services_(&services) {}

    using IUI::CloseUI;
    using IUI::EnqueueUI;
    using IUI::GetUI;
    using IUI::HideUI;
    using IUI::OpenUI;
    using IUI::OpenUIAsync;
    using IUI::PushUI;
    using IUI::PushUIAsync;
    using IUI::SendMessage;
    using IUI::ShowUI;

    static std::string CovertUIName(const std::string& name) { return name + kLayoutSuffix; }
    template <class T>
    static std::string CovertUIName() {
        return CovertUIName(SimpleTypeName<T>());
    }
    // The LayoutPath constant of the behaviour's class, or "".
    static std::string GetLayoutPath(const Casual::HostedBehaviour* behaviour);

    // IUIInternal
    Async::Task<std::optional<App::StartError>> Start() override;
    void Quit() override;
    // Uses this kit instead of the one in the container (tests, or a boot that holds the kit itself).
    void SetKit(::UI::PageKit* kit);

    Scene::Camera* UICamera() override;
    int OpenUI(const std::string& uiName, BehaviourPtr behaviour, bool useMask, Core::Color maskColor,
               bool closeByMask, const Args& args) override;
    Async::Task<int> OpenUIAsync(std::string uiName, BehaviourPtr behaviour, bool useMask,
                                 Core::Color maskColor, bool closeByMask, Args args) override;

    bool IsExistUI(const std::string& uiName, bool isShow) override;
    bool IsExistUI() override;
    bool IsExistUI(int sortLayerId) override;
    bool IsExistWaitUI(const std::string& uiName) override;
    bool IsExistWaitUI() override;

    void SendMessage(int id, const std::string& msgName, const Args& args) override;
    void SendMessage(const std::string& uiName, const std::string& msgName, const Args& args) override;
    void ShowUI(int id, const Args& args) override;
    void ShowUI(const std::string& uiName, const Args& args) override;
    void HideUI(int id, const Args& args) override;
    void HideUI(const std::string& uiName, const Args& args) override;
    void CloseUI(int id, const Args& args) override;
    void CloseUI(const std::string& uiName, const Args& args) override;

    BehaviourPtr GetBehaviour(int id) override;
    BehaviourPtr GetBehaviour(const std::string& uiName) override;

    int AddModelUI(const std::string& name) override;
    int RemoveModelUI(const std::string& name) override;

    void EnqueueUI(const std::string& uiName, std::shared_ptr<XQueueBehavior> behaviour,
                   Core::Color maskColor, bool closeByMask, const Args& args) override;
    void DequeueUI() override;
    Async::Task<> DequeueUIAsync() override;
    bool WaitInQueue() override;
    bool WaitInQueue(const std::string& uiName) override;
    void PushUI(const std::string& uiName, BehaviourPtr behaviour, Core::Color maskColor, bool closeByMask,
                const Args& args) override;
    Async::Task<> PushUIAsync(std::string uiName, BehaviourPtr behaviour, Core::Color maskColor,
                              bool closeByMask, Args args) override;
    void PopUI() override;
    Async::Task<> PopUIAsync() override;
    bool WaitInStack() override;
    bool WaitInStack(const std::string& uiName) override;

    // The page ids in the table, in table order (for tests and dumps).
    std::vector<int> PageIds() const;
    const std::vector<std::string>& ModalStack() const { return _uiStack; }

private:
    struct Found {
        std::vector<int> ids;
        std::string needle;
    };
    std::shared_ptr<::UI::PageEntity> Entity(int id) const;
    Found GetAllNameUI(const std::string& name) const;
    // Enters an opened page; gives its id. An id already held by another page throws std::invalid_argument.
    int Enter(const std::shared_ptr<::UI::PageEntity>& page);
    void Erase(int id);
    ::UI::OpenParams Params(const std::string& uiName, const BehaviourPtr& behaviour, bool useMask,
                            Core::Color maskColor, bool closeByMask, std::string& waitName) const;
    void EnterUnderPageComponent(OpenParam& param, int pageId);
    void OnKitClosed(::UI::PageEntity& page);

    App::Container* services_ = nullptr;
    std::deque<OpenParam> _openParamQueue;
    std::vector<OpenParam> _openParamStack;
    ::UI::PageKit* _uiKit = nullptr;
    std::multiset<std::string> _waitUIEntitySet;
    std::vector<std::pair<int, std::shared_ptr<::UI::PageEntity>>> _uiEntityMap;
    std::vector<std::string> _uiStack;
    Core::Subscription kitClosed_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~UIManager() override { *alive_ = false; }
};

}  // namespace Norvik::Extra::UI
