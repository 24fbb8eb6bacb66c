/*
 * Supplies the life cycle defaults: empty steps and a start that succeeds by returning no
 * StartError.
 */
#include "platform/app/ServiceProvider.h"

namespace App {

void ServiceProvider::Register(Container&) {}
void ServiceProvider::Init() {}
Async::Task<std::optional<StartError>> ServiceProvider::Start() {
    co_return std::nullopt;
}
void ServiceProvider::Quit() {}
void ServiceProvider::Restart() {}

}  // namespace App
