#pragma once
// ContentSizeFitter: sizes its own rect to its content's preferred size (a layout group or a text on the
// same object), per axis. Applied every frame (late update) while enabled and active, when enabled, and
// when asked (SetLayoutHorizontal, SetLayoutVertical, LayoutRebuilder::ForceRebuildLayoutImmediate).

#include "platform/scene/Component.h"

namespace UI {

class ContentSizeFitter : public Scene::Component {
public:
    enum class FitMode {
        Unconstrained,  // the axis is left alone
        MinSize,        // the content's minimum size (the preferred size here)
        PreferredSize,  // the content's preferred size
    };

    FitMode horizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode mode) { fit_[0] = mode; }
    FitMode verticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode mode) { fit_[1] = mode; }
    FitMode Fit(int axis) const { return fit_[axis]; }

    ContentSizeFitter();
    ~ContentSizeFitter() override;
    ContentSizeFitter(const ContentSizeFitter&) = delete;
    ContentSizeFitter& operator=(const ContentSizeFitter&) = delete;
    // Fitters that exist, enabled or not: with none, a layout need not look for one on every child.
    static int Count();

    void SetLayoutHorizontal() { Apply(0); }
    void SetLayoutVertical() { Apply(1); }

    void OnEnable() override;
    void LateUpdate() override;

    // Fields: "horizontalFit", "verticalFit" (a FitMode name).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    void Apply(int axis);
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace UI
