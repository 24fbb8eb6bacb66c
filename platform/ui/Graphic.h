#pragma once
// Graphic: the base of everything a canvas draws (images, texts, mesh graphics): a colour, whether it is a
// pointer target, and a rebuild of its geometry when it was marked dirty.
//
// Dirty graphics are rebuilt at the end of the frame in which they were marked (before anything would be
// drawn), by Canvas::ForceUpdateCanvases, or at once by Rebuild(). A derived class that overrides OnEnable
// must call Graphic::OnEnable (it marks the graphic dirty so it is built when it appears).

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Scene {
class Camera;
class RectTransform;
}  // namespace Scene

namespace UI {

class Canvas;

class Graphic : public Scene::Component {
public:
    ~Graphic() override;

    // Every live graphic, active or not, in no particular order: the dispatcher tests these instead of
    // walking the whole scene. Changes as graphics are made and destroyed.
    static const std::vector<Graphic*>& All();

    const Core::Color& color() const { return color_; }
    virtual void SetColor(const Core::Color& color);
    // Whether the pointer can hit this graphic (it then blocks what lies below).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // The nearest enabled canvas on this object or above; nullptr outside a canvas.
    Canvas* canvas() const;
    // The object's rect transform; nullptr on a plain object.
    Scene::RectTransform* rectTransform() const;

    // Whether a pointer at screenPoint hits this graphic: inside its rect, and no enabled raycast filter and
    // no canvas group (blocksRaycasts false) on its object or above refuses it. Ignores raycastTarget and
    // the active state; the dispatcher checks those.
    bool Raycast(Core::Vector2 screenPoint, const Scene::Camera* eventCamera) const;

    // Marks the geometry for a rebuild at the end of the frame. SetAllDirty marks layout, vertices and
    // material together; here they are one flag.
    void SetVerticesDirty();
    void SetAllDirty() { SetVerticesDirty(); }
    bool isDirty() const { return dirty_; }
    // Rebuilds the geometry now when dirty (clears the flag first, so a rebuild may mark it again).
    void Rebuild();
    // Rebuilds every dirty graphic now (Canvas::ForceUpdateCanvases calls it).
    static void RebuildDirty();

    void OnEnable() override { SetVerticesDirty(); }

    void DumpFields(std::string& out) const override;

protected:
    Graphic();

    // Builds the geometry; called by Rebuild. Empty for graphics without geometry.
    virtual void OnRebuild() {}
    // Forgets a pending rebuild (a derived class that just built its geometry itself).
    void ClearDirty() { dirty_ = false; }
    // Reads "color" and "raycastTarget".
    void ReadGraphicFields(const nlohmann::json& fields);

    Core::Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;

private:
    bool dirty_ = false;
    size_t allIndex_ = 0;  // slot in All()
};

}  // namespace UI
