/*
 * Delivers text messages to scene objects by name, in two stages. Send posts the message to the
 * main loop, and Deliver later finds the target and calls SendMessage on it. The scene and the
 * object are looked up at delivery, so an object created after Send can still receive the message.
 */
#include "platform/scene/Messages.h"

#include <any>

#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace Scene {

namespace {
// Depth-first search, parent before children. With activeOnly an inactive object ends its whole
// branch, as nothing below it can be active in the hierarchy. An object pending destruction is
// passed over, but its children are still searched.
GameObject* FindByName(GameObject& o, const std::string& name, bool activeOnly) {
    if (activeOnly && !o.activeInHierarchy()) {
        return nullptr;
    }
    if (o.name() == name && !o.IsDestroyPending()) {
        return &o;
    }
    Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (GameObject* hit = FindByName(t.GetChild(i)->gameObject(), name, activeOnly)) {
            return hit;
        }
    }
    return nullptr;
}

void Deliver(const std::string& objectName, const std::string& method, const std::string& arg) {
    SceneManager* sm = SceneManager::Current();
    if (sm == nullptr) {
        Core::Log::Warning("Messages: no scene for " + method + " to '" + objectName + "'");
        return;
    }
    GameObject* target = nullptr;
    // The active pass covers all roots before the second begins, so an active match under the last
    // root beats an inactive one under the first.
    for (bool activeOnly : {true, false}) {
        for (GameObject* root : sm->GetRootGameObjects()) {
            target = FindByName(*root, objectName, activeOnly);
            if (target != nullptr) {
                break;
            }
        }
        if (target != nullptr) {
            break;
        }
    }
    if (target == nullptr) {
        Core::Log::Warning("Messages: no object named '" + objectName + "' for " + method);
        return;
    }
    target->SendMessage(method, std::any(arg));
}
}  // namespace

void Messages::Send(std::string objectName, std::string method, std::string arg) {
    Loop::MainLoop* loop = Loop::MainLoop::Current();
    if (loop == nullptr) {
        Core::Log::Warning("Messages: no main loop; " + method + " to '" + objectName + "' dropped");
        return;
    }
    loop->Post([objectName = std::move(objectName), method = std::move(method), arg = std::move(arg)] {
        Deliver(objectName, method, arg);
    });
}

}  // namespace Scene
