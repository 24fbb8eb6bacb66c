#pragma once
// IUIInternal: the UI page service's start (takes the page kit, creates the input object
// "EventSystem") and quit (forgets the kit).
#include <optional>

#include "platform/app/ServiceProvider.h"
#include "platform/async/Task.h"

namespace Norvik::Extra::UI {

class IUIInternal {
public:
    virtual ~IUIInternal() = default;
    virtual Async::Task<std::optional<App::StartError>> Start() = 0;
    virtual void Quit() = 0;
};

}  // namespace Norvik::Extra::UI
