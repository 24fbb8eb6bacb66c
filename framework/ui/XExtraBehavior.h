#pragma once
// Page behaviours for pages opened through the queue: show, hide and close their own page; a queue
// behaviour's close opens the next queued page.
#include "framework/behaviour/HostedBehaviour.h"

namespace Norvik::Extra::UI {

class XExtraBehavior : public Casual::HostedBehaviour {
public:
    void Show();
    void Hide();
    // Closes through IUI by the instance id of the page component.
    virtual void Close();
};

class XQueueBehavior : public XExtraBehavior {
public:
    void Close() override;
};

}  // namespace Norvik::Extra::UI
