#pragma once
// MeshGraphic: a graphic that builds its own mesh (the base of custom drawn UI such as a spotlight
// overlay). A derived class overrides OnPopulateMesh; the mesh is rebuilt when the graphic is dirty
// (SetVerticesDirty / SetAllDirty), at the end of the frame or when mesh() is read.
// It may also implement IRaycastFilter to shape where it takes pointer hits.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

namespace UI {

struct UIVertex {
    Core::Vector3 position;  // in the object's local space
    Core::Color color{1, 1, 1, 1};
    Core::Vector2 uv0;
};

struct Mesh {
    std::vector<UIVertex> vertices;
    std::vector<int32_t> indices;  // three per triangle
};

// Collects vertices and triangles while a mesh is populated.
class VertexHelper {
public:
    void Clear() {
        mesh_.vertices.clear();
        mesh_.indices.clear();
    }
    void AddVert(const Core::Vector3& position, const Core::Color& color, const Core::Vector2& uv0) {
        mesh_.vertices.push_back({position, color, uv0});
    }
    void AddVert(const UIVertex& v) { mesh_.vertices.push_back(v); }
    // Indices refer to vertices added so far; out-of-range triangles are refused (logged) when the mesh is
    // taken.
    void AddTriangle(int32_t a, int32_t b, int32_t c) {
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    int currentVertCount() const { return static_cast<int>(mesh_.vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(mesh_.indices.size()); }
    const Mesh& mesh() const { return mesh_; }
    Mesh& mesh() { return mesh_; }

private:
    Mesh mesh_;
};

class MeshGraphic : public Graphic {
public:
    // The mesh, rebuilt first when dirty.
    const Mesh& mesh();
    // Number of times the mesh was built (what a renderer would upload).
    int64_t rebuildCount() const { return rebuildCount_; }

    // Fields: "color", "raycastTarget".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

protected:
    // Fills vh with the mesh in local space. The default is one quad over the rect in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    void OnRebuild() final;
    Mesh mesh_;
    int64_t rebuildCount_ = 0;
};

}  // namespace UI
