#pragma once
// Marker base of event payload classes, and the listener shape no class implements yet.
namespace Norvik::Extra::Event {

class IEventData {
public:
    virtual ~IEventData() = default;
};

class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual void OnEventHandler(const IEventData& data) = 0;
};

}  // namespace Norvik::Extra::Event
