#pragma once
// Game::UITestPanel: the debug panel, shown only when the global table's TestMode is true (the shipped
// table has it false). Its next-day button runs the redeem controller's next-day hook; its task button
// fills every task of the current task day. Opened after the overlay and never closed.
#include <memory>
#include <string>

#include "framework/behaviour/CUIBehaviour.h"
#include "platform/async/Task.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Button.h"

namespace Norvik::Extra::UI {
class IUI;
}

namespace Game {

class IConfig;
class ITask;
class IVexa;

class UITestPanel : public Casual::CUIBehaviour {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UITestPanel.prefab";

    Scene::RectTransform* m_Top = nullptr;  // layout only
    ::UI::Button* m_TaskButton = nullptr;
    ::UI::Button* m_NextDayButton = nullptr;

    std::string UIName() const override { return "UITestPanel"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;

    // The gate: opens the panel and completes with true when the loaded global table has TestMode on;
    // completes with false (opening nothing) when it is off or the tables are not loaded.
    static Async::Task<bool> OpenInTestMode(std::shared_ptr<Norvik::Extra::UI::IUI> ui,
                                            std::shared_ptr<const IConfig> config);

private:
    std::shared_ptr<ITask> _task;
    std::shared_ptr<IVexa> _app;
};

}  // namespace Game
