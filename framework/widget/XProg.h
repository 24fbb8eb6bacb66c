#pragma once
// XProg: a progress bar: a filled image and an optional "cur/max" text.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

class XProg : public Scene::Component {
public:
    Scene::Ref<UI::Image> ImgFill;
    Scene::Ref<UI::Text> TxtProg;  // may be absent

    // Tweens the fill from its current amount to cur / max in 0.1 s (default ease) and writes "cur/max"
    // (general float format) into TxtProg. A max of 0 (or a result that is not a number) fills to 0.
    void SetProg(float cur, float max);
    // Greys the text out (CompEx::SetEffectEnable with false).
    void HideTxtProg();

    // Fields: "ImgFill", "TxtProg" (object paths).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
};

}  // namespace Game
