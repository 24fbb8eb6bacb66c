#pragma once
// Game::UI::NoviceGuideUI: a guide page (nothing opens it); its acknowledge button closes it.
#include <string>

#include "framework/behaviour/CUIBehaviour.h"
#include "game/ui/UINamespace.h"
#include "platform/ui/Button.h"

namespace Game::UI {

class NoviceGuideUI : public Casual::CUIBehaviour {
public:
    ::UI::Button* BtnGot = nullptr;

    std::string UIName() const override { return "NoviceGuideUI"; }
    void BindFields(Casual::FieldBinder& b) override {
        CUIBehaviour::BindFields(b);
        b.Field("BtnGot", BtnGot);
    }
    void DoAwake() override {
        if (BtnGot != nullptr) {
            BtnGot->onClick().AddListener([this] { Close(); });
        }
    }
};

}  // namespace Game::UI
