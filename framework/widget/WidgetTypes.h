#pragma once
// Registers the widget and panel components by class name with the component registry, so templates
// can carry them: "XScaleButton", "XFadeButton", "XAudioButton", "XLongPressButton", "XSwitchButton",
// "XLabel", "XProg", "PanelMoveComp", "PanelScaleComp", "TransformMoveTween", "UICycleLayout",
// "UIFitComp", "CameraBind", "VertexZoom". Idempotent; call it at start-up before templates are made.

namespace Game {

void RegisterWidgetTypes();

}  // namespace Game
