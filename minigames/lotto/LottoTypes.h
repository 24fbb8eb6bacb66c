#pragma once

namespace Game::Lotto {

// Start-up: the names of the lottery's components for the templates, and the machine's scene layers.
void RegisterLottoTypes();

}  // namespace Game::Lotto
