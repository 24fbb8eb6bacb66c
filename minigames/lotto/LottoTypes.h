#pragma once

namespace Game::Lotto {

// Start-up: the names of the lottery's components and screens for the templates and the page kit, and
// the machine's scene layers.
void RegisterLottoTypes();

}  // namespace Game::Lotto
