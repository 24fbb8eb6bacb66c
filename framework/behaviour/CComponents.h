#pragma once
// CComponents: the named-variable binder of behaviours.
namespace Casual {

class CComponent;
class CBehaviour;

class CComponents {
public:
    // Injects the services into target, then, when the host's object has named variables, binds the
    // fields target lists (protected ones included) from them. A variable that its field cannot hold
    // throws std::invalid_argument.
    static void InjectBindings(CComponent& host, CBehaviour& target);
};

}  // namespace Casual
