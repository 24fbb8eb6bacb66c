#pragma once
// Shared by the UI tests: a virtual-clock loop with a scene manager, a 1000 x 1000 screen, a pointer
// dispatcher, and helpers that place rects by their centre in screen pixels on an overlay canvas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Registration.h"

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        UI::RegisterComponentTypes();
        Scene::Screen::SetSize(1000, 1000);
        dispatcher = Scene::GameObject::Create("EventSystem").AddComponent<UI::PointerDispatcher>();
    }
    ~UiFixture() override { Scene::Screen::SetSize(1080, 1920); }

    // An overlay canvas over the whole screen.
    Scene::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        Scene::GameObject& o = Scene::GameObject::Create(name, nullptr, Scene::TransformKind::Rect);
        o.AddComponent<UI::Canvas>()->SetSortingOrder(sortingOrder);
        return o;
    }
    // A rect under parent whose centre lies at the screen point centre (the parent must be the canvas or a
    // rect centred like it, unscaled).
    static Scene::GameObject& MakeRect(const std::string& name, Scene::GameObject& parent,
                                       Core::Vector2 centre, Core::Vector2 size) {
        Scene::GameObject& o =
            Scene::GameObject::Create(name, &parent.transform(), Scene::TransformKind::Rect);
        const Core::Vector3 parentCentre = parent.transform().position();
        o.rectTransform()->SetSizeDelta(size);
        o.rectTransform()->SetAnchoredPosition({centre.x - parentCentre.x, centre.y - parentCentre.y});
        return o;
    }
    // A rect with an Image (a raycast target).
    static Scene::GameObject& MakeImage(const std::string& name, Scene::GameObject& parent,
                                        Core::Vector2 centre, Core::Vector2 size) {
        Scene::GameObject& o = MakeRect(name, parent, centre, size);
        o.AddComponent<UI::Image>();
        return o;
    }

    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    UI::PointerDispatcher* dispatcher = nullptr;
};

// Records the pointer events it receives as "<label>.<Event>" in a shared journal.
class PointerSpy : public Scene::Component,
                   public UI::IPointerDownHandler,
                   public UI::IPointerUpHandler,
                   public UI::IPointerExitHandler,
                   public UI::IPointerClickHandler {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    static std::vector<std::string> Take() { return std::exchange(Journal(), {}); }

    void OnPointerDown(UI::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(UI::PointerEventData&) override { Note("Up"); }
    void OnPointerExit(UI::PointerEventData&) override { Note("Exit"); }
    void OnPointerClick(UI::PointerEventData&) override { Note("Click"); }

private:
    void Note(const char* what) { Journal().push_back(gameObject().name() + "." + what); }
};
