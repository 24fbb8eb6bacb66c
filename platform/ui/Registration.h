#pragma once
// Registers the UI component types by name with the scene's component registry, so templates can create
// them: "Canvas", "Image", "Text", "Button", "InputField", "HorizontalLayoutGroup",
// "VerticalLayoutGroup", "GridLayoutGroup", "ContentSizeFitter", "ScrollRect", "Mask", "RectMask2D",
// "Slider", "GrayscaleEffect", "MeshGraphic", "PointerDispatcher", "PageComponent".
// Idempotent; call it at start-up before templates are instantiated (the page kit calls it too).

namespace UI {

void RegisterComponentTypes();

}  // namespace UI
