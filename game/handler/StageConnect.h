#pragma once
// StageConnect: mirrors the chain with link lines and connect sounds. A ball linked to a tile (or a tile
// linked to a ball) takes over that tile's grade, on the tile objects only.

#include <vector>

#include "game/handler/Handlers.h"

namespace Game::Handler {

class StageConnect : public ConnectHandler {
public:
    explicit StageConnect(App::Container& services) : ConnectHandler(HandlerContext::Of(services)) {}

    StageConnect() = default;

    void OnConnected(Core::Vector2Int crood) override;
    void OnUnconnected() override;
    void OnSelected() override;
    void Dispose() override;

    const std::vector<Core::Vector2Int>& Connects() const { return _connects; }

private:
    std::vector<Core::Vector2Int> _connects;
};

}  // namespace Game::Handler
