/*
 * Fits one rect transform to the screen's top offset by moving, growing or shrinking it, as
 * FitType says. Awake takes the offset from AdapScreenUtil and passes it to Fit, which logs
 * standard exceptions instead of letting them out.
 */
#include "framework/widget/UIFitComp.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/util/AdapScreenUtil.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"

namespace Game {

void UIFitComp::Awake() {
    Fit(AdapScreenUtil::TopMove());
}

// Works on the present position or size, so each further call adds its change to the earlier ones.
void UIFitComp::Fit(Core::Vector2 topMove) {
    try {
        Scene::RectTransform* rt = _Trans.Get();
        if (rt == nullptr) {
            // Caught at the end of this method, so a missing rect only leaves a log line.
            throw std::runtime_error("no rect transform");
        }
        switch (FitType) {
            case EFitTopType::ETopPos:
                rt->SetAnchoredPosition(rt->anchoredPosition() + topMove);
                break;
            case EFitTopType::ETopSize: {
                // With the pivot on the top edge, the added height extends downwards. A height of
                // 200 and a topMove.y of -60 give 260; the sign does not matter.
                rt->SetPivot({0.5f, 1});
                const Core::Vector2 size = rt->sizeDelta();
                rt->SetSizeDelta({size.x, size.y + std::fabs(topMove.y)});
                break;
            }
            case EFitTopType::EFullScroll: {
                // With the pivot on the bottom edge, the height is taken off the top: 200 and -60
                // give 140.
                rt->SetPivot({0.5f, 0});
                const Core::Vector2 size = rt->sizeDelta();
                rt->SetSizeDelta({size.x, size.y - std::fabs(topMove.y)});
                break;
            }
        }
    } catch (const std::exception&) {
        Core::Log::Error("UIFitComp:" + gameObject().name());
    }
}

void UIFitComp::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"_Trans", "FitType"}, "UIFitComp");
    _Trans = context.ReadComponent<Scene::RectTransform>(f, "_Trans");
    if (auto it = f.find("FitType"); it != f.end()) {
        // The index of a name is cast to EFitTopType, so this order must match the enum's values.
        static const char* kNames[] = {"ETopPos", "ETopSize", "EFullScroll"};
        // Stays -1 for an unknown name or another JSON type, which the range check then rejects.
        // The integers 0 to 2 are accepted as well as the names.
        int value = -1;
        if (it->is_number_integer()) {
            value = it->get<int>();
        } else if (it->is_string()) {
            for (int i = 0; i < 3; ++i) {
                if (it->get<std::string>() == kNames[i]) {
                    value = i;
                }
            }
        }
        if (value < 0 || value > 2) {
            throw Scene::TemplateError("field 'FitType': expected ETopPos, ETopSize or EFullScroll");
        }
        FitType = static_cast<EFitTopType>(value);
    }
}

}  // namespace Game
