#pragma once
// Slider: a value between minValue and maxValue (rounded with wholeNumbers), shown by its fill rect
// (anchorMax.x = normalised value, left to right) and its handle rect (anchors at the normalised value).

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Event.h"

namespace Scene {
class RectTransform;
}

namespace UI {

class Slider : public Scene::Component {
public:
    float value() const { return value_; }
    // Clamps (and rounds); raises onValueChanged when the value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return min_; }
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    // (value - min) / (max - min); 0 when min == max.
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    Scene::RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(Scene::RectTransform* rect);
    Scene::RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(Scene::RectTransform* rect);

    Event<float>& onValueChanged() { return onValueChanged_; }

    // The fill and handle rects of a template are read after the slider: place them once all exist.
    void Awake() override { UpdateVisuals(); }

    // Fields: "minValue", "maxValue", "wholeNumbers", "value", "interactable", "fillRect", "handleRect"
    // (paths of objects of the instance).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    Scene::Ref<Scene::RectTransform> fillRect_;
    Scene::Ref<Scene::RectTransform> handleRect_;
    Event<float> onValueChanged_;
};

}  // namespace UI
