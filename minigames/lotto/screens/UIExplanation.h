#pragma once
// UIExplanation: the lottery rules, three pages side by side that the player swipes through. A swipe
// over the page image moves one page back or forward; the dots mark the current page.
//
// The slide runs in the screen's task scope, so a screen closed during it stops it. Main thread only.
#include <string>
#include <vector>

#include "framework/behaviour/CUIBehaviour.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Game::Lotto {

class UIExplanation : public Casual::CUIBehaviour {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIExplanation.prefab";
    static constexpr int kPageCount = 3;
    static constexpr float kPageWidth = 896.4f;
    static constexpr float kSlide = 0.3f;    // seconds
    static constexpr float kMinSwipe = 5.f;  // pixels; a shorter swipe does nothing

    Scene::RectTransform* m_Content = nullptr;
    ::UI::Image* m_ScrollView = nullptr;
    Scene::RectTransform* m_Pages = nullptr;
    ::UI::Button* m_Return = nullptr;

    std::string UIName() const override { return "UIExplanation"; }
    void BindFields(Casual::FieldBinder& b) override;
    void DoAwake() override;
    void DoStart() override;
    void DoDestroy() override;

    int Index() const { return index; }
    bool Sliding() const { return _anim; }

    // One page back (-1) or forward (+1); ignored while a slide runs.
    void Move(int d);

private:
    Async::Task<> Slide(int d);
    void ShowDot(int page);

    std::vector<Scene::Transform*> _dots;
    Core::Vector2 _dragStart{0, 0};
    int index = 0;
    bool _anim = false;
    bool _destroyed = false;
};

}  // namespace Game::Lotto
