/*
 * Builds a graphic's mesh on demand and checks it before anyone reads it. OnRebuild lets
 * OnPopulateMesh fill a temporary VertexHelper, validates the indices and then moves the result
 * into mesh_.
 */
#include "platform/ui/MeshGraphic.h"

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneDump.h"

namespace UI {

const Mesh& MeshGraphic::mesh() {
    Rebuild();
    return mesh_;
}

void MeshGraphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Scene::RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    // Corners run from the lower left through the upper left, so triangles 0-1-2 and 2-3-0 share
    // the diagonal and the same winding.
    const Core::Rect r = rt->rect();
    vh.AddVert({r.xMin(), r.yMin(), 0}, color_, {0, 0});
    vh.AddVert({r.xMin(), r.yMax(), 0}, color_, {0, 1});
    vh.AddVert({r.xMax(), r.yMax(), 0}, color_, {1, 1});
    vh.AddVert({r.xMax(), r.yMin(), 0}, color_, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void MeshGraphic::OnRebuild() {
    VertexHelper vh;
    OnPopulateMesh(vh);
    Mesh& m = vh.mesh();
    const auto n = static_cast<int32_t>(m.vertices.size());
    bool valid = m.indices.size() % 3 == 0;
    // One bad index condemns the whole list: with 4 vertices the indices 0 to 3 pass, and a single
    // 4 clears every triangle.
    for (int32_t i : m.indices) {
        valid = valid && i >= 0 && i < n;
    }
    if (!valid) {
        // A renderer would read out of bounds: keep the vertices, drop the triangles.
        Core::Log::Error("MeshGraphic '" + gameObject().name() +
                         "': triangle indices out of range; triangles dropped");
        m.indices.clear();
    }
    mesh_ = std::move(m);
    ++rebuildCount_;
}

void MeshGraphic::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& /*context*/) {
    ReadGraphicFields(fields);
}

void MeshGraphic::DumpFields(std::string& out) const {
    Graphic::DumpFields(out);
    // Counts come from the last built mesh; dumping does not rebuild a dirty one.
    Scene::SceneDump::Field(out, "vertices", std::to_string(mesh_.vertices.size()));
    Scene::SceneDump::Field(out, "triangles", std::to_string(mesh_.indices.size() / 3));
}

}  // namespace UI
