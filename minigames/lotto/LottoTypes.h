#pragma once

namespace Game::Lotto {

// Start-up: the lottery machine's component names for the templates, and its scene layers.
void RegisterLottoTypes();

}  // namespace Game::Lotto
