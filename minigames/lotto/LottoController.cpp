#include "minigames/lotto/LottoController.h"

#include <stdexcept>

#include "game/config/IConfig.h"
#include "platform/app/Container.h"

namespace Game {

void LottoController::Inject(App::Container& services) {
    _config = services.Resolve<IConfig>();
}

Async::Task<> LottoController::Start() {
    if (!_config || _config->Tables() == nullptr || _config->Global() == nullptr) {
        throw std::runtime_error("LottoController: the configuration tables are not loaded");
    }
    _drawInterval = _config->Global()->DrawInterval();
    _payouts = &_config->Tables()->TbLotto().DataList();
    co_return;
}

}  // namespace Game
