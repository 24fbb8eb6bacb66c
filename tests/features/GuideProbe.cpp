/*
 * Copies the spotlight mask's mesh into plain vectors, keeping only x and y of each position. The
 * build count is read after mesh(), so a rebuild made by that very call is included.
 */
#include "GuideProbe.h"

#include "game/ui/widget/GuideMask.h"
#include "platform/scene/GameObject.h"

namespace GuideTest {

GuideMesh HudGuideMesh() {
    GuideMesh out;
    Scene::GameObject* object = Scene::GameObject::Find("UIRoot/GameUI/UIVexaBtnGroup/GuideMask");
    auto* mask = object != nullptr ? object->GetComponent<Game::GuideMask>() : nullptr;
    if (mask == nullptr) {
        return out;
    }
    const ::UI::Mesh& mesh = mask->mesh();
    for (const ::UI::UIVertex& v : mesh.vertices) {
        out.vertices.push_back({v.position.x, v.position.y});
    }
    out.indices = mesh.indices;
    out.builds = mask->rebuildCount();
    return out;
}

}  // namespace GuideTest
