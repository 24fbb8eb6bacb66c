/*
 * Showing and hiding act directly on the page entity, while closing goes through the UI service
 * resolved from the current container, which a queue page then asks for its next page.
 */
#include "framework/ui/XExtraBehavior.h"

#include "framework/extra/Services.h"
#include "framework/ui/IUI.h"
#include "platform/app/Container.h"

namespace Norvik::Extra::UI {

namespace {
std::shared_ptr<IUI> Ui() {
    App::Container* services = Norvik::Extra::Services::Current();
    return services != nullptr ? services->Resolve<IUI>() : nullptr;
}
}  // namespace

void XExtraBehavior::Show() {
    if (auto page = pageEntity()) {
        page->Show();
    }
}

void XExtraBehavior::Hide() {
    if (auto page = pageEntity()) {
        page->Hide();
    }
}

void XExtraBehavior::Close() {
    auto page = pageEntity();
    auto ui = Ui();
    if (page && ui && page->pageComponent() != nullptr) {
        ui->CloseUI(page->pageComponent()->GetInstanceID(), {});
    }
}

// Dequeues even when the base close found no page or component to close.
void XQueueBehavior::Close() {
    XExtraBehavior::Close();
    if (auto ui = Ui()) {
        ui->DequeueUI();
    }
}

}  // namespace Norvik::Extra::UI
