#pragma once
// Shared by the scene tests: a virtual-clock loop with a scene manager, and a component that records its
// hooks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/MainLoop.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

class SceneFixture : public ::testing::Test {
protected:
    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
};

// Appends "<label>.<Hook>" to a shared journal for every hook.
class Recorder : public Scene::Component {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::string label = "?";

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnBeforeDestroy() override { Note("OnBeforeDestroy"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(1)" : "Focus(0)"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(1)" : "Pause(0)"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

// Adds a Recorder labelled with the object's name.
inline Recorder* Record(Scene::GameObject& o) {
    // The label must be set before Awake, which AddComponent runs at once on an active object.
    auto r = std::make_unique<Recorder>();
    r->label = o.name();
    return static_cast<Recorder*>(o.AddComponent(std::move(r)));
}
