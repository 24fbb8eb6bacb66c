#include "features/task/TaskMarquee.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"

namespace Game {

std::string TaskMarquee::Text(const std::string& id) {
    return Core::Format(Message, id, "$1000");
}

void TaskMarquee::Init() {
    if (go_TxtMarquee == nullptr) {
        Core::Log::Error("TaskMarquee: no text to scroll");
        return;
    }
    _ticker.Start(*this, *go_TxtMarquee, [] {
        const int pick = Core::Randoms::Cosmetic().Range(0, static_cast<int>(Ids.size()));
        return Text(Ids[static_cast<size_t>(pick)]);
    }, SlideTicker::Width::Rect);
}

void TaskMarquee::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"go_TxtMarquee"}, "TaskMarquee");
    go_TxtMarquee = context.ReadComponent<::UI::Text>(f, "go_TxtMarquee");
}

}  // namespace Game
