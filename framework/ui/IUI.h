#pragma once
// IUI: the service through which screens are opened, found and closed.
//
// Every open page has an entry in a table under its page id (the instance id of its root object), which
// each open returns. Pages are found by name as containment of CovertUIName(name) (the name plus the
// template suffix) in the name they were opened under: the screen's LayoutPath when it has one, else
// its converted name. The T forms use T's simple class name and a new T. Opening a single-instance
// screen that is open already gives back the open page's id (its arguments are not sent again).
// Main thread only.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/behaviour/HostedBehaviour.h"
#include "framework/ui/LayoutPaths.h"
#include "framework/ui/TypeName.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PageKit.h"

namespace Scene {
class Camera;
}

namespace Norvik::Extra::UI {

using Args = std::vector<std::any>;
using BehaviourPtr = std::shared_ptr<Casual::HostedBehaviour>;

class XQueueBehavior;

class IUI {
public:
    virtual ~IUI() = default;

    virtual Scene::Camera* UICamera() = 0;

    // --- Opening (the core forms; the overloads below map onto them) ---
    // Opens uiName with the behaviour; useMask shows a mask of maskColor behind it, closeByMask lets a
    // tap on the mask close it. Returns the page id, or 0 when the kit gave no page. An exception from
    // the screen's wake-up reaches the caller.
    virtual int OpenUI(const std::string& uiName, BehaviourPtr behaviour, bool useMask, Core::Color maskColor,
                       bool closeByMask, const Args& args) = 0;
    // The same, completed once the screen is open (woken, masked, its arguments delivered). Fails with
    // std::runtime_error when the kit gave no page.
    virtual Async::Task<int> OpenUIAsync(std::string uiName, BehaviourPtr behaviour, bool useMask,
                                         Core::Color maskColor, bool closeByMask, Args args) = 0;

    template <class T>
    int OpenUI(const Args& args = {}) {
        return OpenUI(SimpleTypeName<T>(), Make<T>(), false, kBlack, false, args);
    }
    template <class T>
    Async::Task<int> OpenUIAsync(const Args& args = {}) {
        return OpenUIAsync(SimpleTypeName<T>(), Make<T>(), false, kBlack, false, args);
    }
    int OpenUI(const std::string& uiName, BehaviourPtr behaviour, const Args& args) {
        return OpenUI(uiName, std::move(behaviour), false, kBlack, false, args);
    }
    Async::Task<int> OpenUIAsync(const std::string& uiName, BehaviourPtr behaviour, const Args& args) {
        return OpenUIAsync(uiName, std::move(behaviour), false, kBlack, false, args);
    }
    template <class T>
    int OpenUI(bool closeByMask, const Args& args) {
        return OpenUI(SimpleTypeName<T>(), Make<T>(), false, kBlack, closeByMask, args);
    }
    template <class T>
    Async::Task<int> OpenUIAsync(bool closeByMask, const Args& args) {
        return OpenUIAsync(SimpleTypeName<T>(), Make<T>(), false, kBlack, closeByMask, args);
    }
    int OpenUI(const std::string& uiName, BehaviourPtr behaviour, bool closeByMask, const Args& args) {
        return OpenUI(uiName, std::move(behaviour), false, kBlack, closeByMask, args);
    }
    Async::Task<int> OpenUIAsync(const std::string& uiName, BehaviourPtr behaviour, bool closeByMask,
                                 const Args& args) {
        return OpenUIAsync(uiName, std::move(behaviour), false, kBlack, closeByMask, args);
    }
    template <class T>
    int OpenUI(Core::Color maskColor, const Args& args) {
        return OpenUI(SimpleTypeName<T>(), Make<T>(), true, maskColor, false, args);
    }
    template <class T>
    Async::Task<int> OpenUIAsync(Core::Color maskColor, const Args& args) {
        return OpenUIAsync(SimpleTypeName<T>(), Make<T>(), true, maskColor, false, args);
    }
    int OpenUI(const std::string& uiName, BehaviourPtr behaviour, Core::Color maskColor, const Args& args) {
        return OpenUI(uiName, std::move(behaviour), true, maskColor, false, args);
    }
    Async::Task<int> OpenUIAsync(const std::string& uiName, BehaviourPtr behaviour, Core::Color maskColor,
                                 const Args& args) {
        return OpenUIAsync(uiName, std::move(behaviour), true, maskColor, false, args);
    }
    template <class T>
    int OpenUI(Core::Color maskColor, bool closeByMask, const Args& args) {
        return OpenUI(SimpleTypeName<T>(), Make<T>(), true, maskColor, closeByMask, args);
    }
    template <class T>
    Async::Task<int> OpenUIAsync(Core::Color maskColor, bool closeByMask, const Args& args) {
        return OpenUIAsync(SimpleTypeName<T>(), Make<T>(), true, maskColor, closeByMask, args);
    }
    int OpenUI(const std::string& uiName, BehaviourPtr behaviour, Core::Color maskColor, bool closeByMask,
               const Args& args) {
        return OpenUI(uiName, std::move(behaviour), true, maskColor, closeByMask, args);
    }
    Async::Task<int> OpenUIAsync(const std::string& uiName, BehaviourPtr behaviour, Core::Color maskColor,
                                 bool closeByMask, const Args& args) {
        return OpenUIAsync(uiName, std::move(behaviour), true, maskColor, closeByMask, args);
    }

    // --- Queries ---
    // The first page whose name holds CovertUIName(uiName); with isShow, only when its root is active.
    virtual bool IsExistUI(const std::string& uiName, bool isShow) = 0;
    virtual bool IsExistUI() = 0;
    // An open page of that sorting layer with an active root object.
    virtual bool IsExistUI(int sortLayerId) = 0;
    virtual bool IsExistWaitUI(const std::string& uiName) = 0;
    virtual bool IsExistWaitUI() = 0;

    // --- Messages, show, hide, close (ids not in the table do nothing) ---
    virtual void SendMessage(int id, const std::string& msgName, const Args& args) = 0;
    virtual void SendMessage(const std::string& uiName, const std::string& msgName, const Args& args) = 0;
    template <class T>
    void SendMessage(const std::string& msgName, const Args& args) {
        SendMessage(SimpleTypeName<T>(), msgName, args);
    }
    virtual void ShowUI(int id, const Args& args) = 0;
    virtual void ShowUI(const std::string& uiName, const Args& args) = 0;
    template <class T>
    void ShowUI(const Args& args) {
        ShowUI(SimpleTypeName<T>(), args);
    }
    virtual void HideUI(int id, const Args& args) = 0;
    virtual void HideUI(const std::string& uiName, const Args& args) = 0;
    template <class T>
    void HideUI(const Args& args) {
        HideUI(SimpleTypeName<T>(), args);
    }
    virtual void CloseUI(int id, const Args& args) = 0;
    virtual void CloseUI(const std::string& uiName, const Args& args) = 0;
    template <class T>
    void CloseUI(const Args& args = {}) {
        CloseUI(SimpleTypeName<T>(), args);
    }

    // --- Behaviours of open pages ---
    virtual BehaviourPtr GetBehaviour(int id) = 0;
    virtual BehaviourPtr GetBehaviour(const std::string& uiName) = 0;
    template <class T>
    std::shared_ptr<T> GetUI(int id) {
        return std::dynamic_pointer_cast<T>(GetBehaviour(id));
    }
    template <class T>
    std::shared_ptr<T> GetUI(const std::string& uiName) {
        return std::dynamic_pointer_cast<T>(GetBehaviour(uiName));
    }
    template <class T>
    std::shared_ptr<T> GetUI() {
        return GetUI<T>(SimpleTypeName<T>());
    }

    // --- Modal stack ---
    // Pushes name (also when present); returns the size.
    virtual int AddModelUI(const std::string& name) = 0;
    // Removes the latest entry of name wherever it stands; returns the size.
    virtual int RemoveModelUI(const std::string& name) = 0;

    // --- Queue and page stack (the mask is always on) ---
    virtual void EnqueueUI(const std::string& uiName, std::shared_ptr<XQueueBehavior> behaviour,
                           Core::Color maskColor, bool closeByMask, const Args& args) = 0;
    template <class T>
    void EnqueueUI(const std::string& uiName, Core::Color maskColor, bool closeByMask, const Args& args) {
        EnqueueUI(uiName, Make<T>(), maskColor, closeByMask, args);
    }
    template <class T>
    void EnqueueUI(Core::Color maskColor, bool closeByMask, const Args& args) {
        EnqueueUI(SimpleTypeName<T>(), Make<T>(), maskColor, closeByMask, args);
    }
    virtual void DequeueUI() = 0;
    virtual Async::Task<> DequeueUIAsync() = 0;
    virtual bool WaitInQueue() = 0;
    virtual bool WaitInQueue(const std::string& uiName) = 0;
    virtual void PushUI(const std::string& uiName, BehaviourPtr behaviour, Core::Color maskColor,
                        bool closeByMask, const Args& args) = 0;
    virtual Async::Task<> PushUIAsync(std::string uiName, BehaviourPtr behaviour, Core::Color maskColor,
                                      bool closeByMask, Args args) = 0;
    template <class T>
    void PushUI(Core::Color maskColor, bool closeByMask, const Args& args) {
        PushUI(SimpleTypeName<T>(), Make<T>(), maskColor, closeByMask, args);
    }
    template <class T>
    void PushUI(const std::string& uiName, Core::Color maskColor, bool closeByMask, const Args& args) {
        PushUI(uiName, Make<T>(), maskColor, closeByMask, args);
    }
    template <class T>
    Async::Task<> PushUIAsync(Core::Color maskColor, bool closeByMask, const Args& args) {
        return PushUIAsync(SimpleTypeName<T>(), Make<T>(), maskColor, closeByMask, args);
    }
    template <class T>
    Async::Task<> PushUIAsync(const std::string& uiName, Core::Color maskColor, bool closeByMask,
                              const Args& args) {
        return PushUIAsync(uiName, Make<T>(), maskColor, closeByMask, args);
    }
    virtual void PopUI() = 0;
    virtual Async::Task<> PopUIAsync() = 0;
    virtual bool WaitInStack() = 0;
    virtual bool WaitInStack(const std::string& uiName) = 0;

protected:
    static constexpr Core::Color kBlack{0, 0, 0, 1};
    template <class T>
    static std::shared_ptr<T> Make() {
        LayoutPaths::Register<T>();
        return std::make_shared<T>();
    }
};

}  // namespace Norvik::Extra::UI
