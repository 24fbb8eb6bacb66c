#pragma once
// Engine messages: a text message to an object by name, delivered on the main loop. The native bridge
// answers through it ("NativeInternalObject").

#include <string>

namespace Scene {

class Messages {
public:
    // Queues the message; at the start of the next frame it is delivered as OnMessage(method, arg) (arg a
    // std::string in the std::any) to every component of the first live object of that name (active
    // objects first, hierarchy order). No such object then: a warning is logged and the message dropped.
    // Callable from the main thread only (the queue is the loop's posted work).
    static void Send(std::string objectName, std::string method, std::string arg);
};

}  // namespace Scene
