/*
 * Keeps one process-wide, unowned container pointer, null until Use sets it, without locking.
 */
#include "framework/extra/Services.h"

namespace Norvik::Extra {

namespace {
App::Container* g_container = nullptr;
}

void Services::Use(App::Container* container) {
    g_container = container;
}

App::Container* Services::Current() {
    return g_container;
}

}  // namespace Norvik::Extra
