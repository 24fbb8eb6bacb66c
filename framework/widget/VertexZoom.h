#pragma once
// VertexZoom: animates the characters of the rich text on its object one after another. Each visible
// character's quad grows about its own centre by 1 + ScaleCurve(t) * Scale and moves by
// (OffsetCurve(t) * OffsetX * cos(pi * i / (n - 1)), OffsetCurve(t) * OffsetY), with t running over the
// character's window of Duration seconds, the windows Interval seconds apart. Every frame starts from
// the cached laid-out mesh, so nothing accumulates. A text that is not ready (inactive, empty) is
// retried every 0.25 s; a change of the text restarts the pass with the new characters. With Loop a new
// pass follows Delay seconds after the last window ends.
//
// Degenerate settings: a text of one character has no horizontal spread (factor 0); Duration 0 makes
// each window a step (t is 0 before the character's start, 1 from it on).
//
// Every routine started by Play runs until Stop (or disable/destroy), which ends all of them.
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Event.h"
#include "platform/ui/Text.h"

namespace Game {

class VertexZoom : public Scene::Component {
public:
    bool Loop = false;
    bool AutoPlay = false;
    float Delay = 0;     // seconds before the first pass and between passes
    float Duration = 0;  // seconds of one character's window
    float Interval = 0;  // seconds between two neighbours' window starts
    float Scale = 0;
    float OffsetX = 0;
    float OffsetY = 0;
    Tween::AnimationCurve ScaleCurve;
    Tween::AnimationCurve OffsetCurve;
    bool hasTextChanged = false;

    UI::Text* TextComponent() const { return m_TextComponent.Get(); }

    // When the object is active in the hierarchy: starts a routine on text (the current text when
    // empty). A running routine goes on.
    void Play(const std::string& text = {});
    // Ends every routine and shows the text at its laid-out place.
    void Stop();

    // Clamp01((currentTime - index * interval) / duration); a step at the window start when duration <= 0.
    static float CalcAnimationTime(float duration, float interval, float currentTime, int index);
    // cos(i / (count - 1) * pi) * offsetX; 0 for a count below 2.
    static float CalcOffsetX(float offsetX, int count, int i);

    ~VertexZoom() override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Fields: "Loop", "AutoPlay", "Delay", "Duration", "Interval", "Scale", "OffsetX", "OffsetY",
    // "ScaleCurve", "OffsetCurve" (curve keys, see AnimationCurve).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    static Async::Task<> AnimateVertexColors(Scene::Ref<VertexZoom> self, std::string text,
                                             Async::CancellationToken token);
    void ON_TEXT_CHANGED(UI::Text& obj);
    bool VerifyTextInfo() const;
    void ResetVertexColors();
    void Subscribe();
    void Unsubscribe();

    Scene::Ref<UI::Text> m_TextComponent;
    std::unique_ptr<Async::CancellationSource> routines_;
    UI::ListenerId textChanged_ = 0;
};

}  // namespace Game
