#pragma once
// GrayscaleEffect: shows the graphic on its object in grey (a flag for the renderer; the scene dump
// shows it).

#include "platform/scene/Component.h"

namespace UI {

class GrayscaleEffect : public Scene::Component {
public:
    enum class Mode {
        None,       // drawn in colour
        Grayscale,  // drawn grey
    };

    Mode mode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }

    // Fields: "mode" ("None", "Grayscale").
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    Mode mode_ = Mode::None;
};

}  // namespace UI
