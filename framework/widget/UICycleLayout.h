#pragma once
// UICycleLayout: places the children of its object on a circle, clockwise from StartAngle (degrees,
// 90 = the top) in steps of 360 / n whole degrees; with IsAutoRotateSelfToCenter each child is turned
// so that its up points away from the centre.
#include "platform/scene/Component.h"

namespace Game {

class UICycleLayout : public Scene::Component {
public:
    int Radius = 300;
    int StartAngle = 90;
    bool IsAutoRotateSelfToCenter = true;

    // Nothing without children.
    void SetCycleLayout();

    // Fields: "Radius", "StartAngle", "IsAutoRotateSelfToCenter".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
};

}  // namespace Game
