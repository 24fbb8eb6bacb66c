/*
 * Keeps the process-wide table from class name to native component.
 */
#include "services/native/NativeClasses.h"

#include <map>

namespace AmbrelNS {

namespace {

// Built on first use, so binding works even during static initialization. The std::less<>
// comparator lets Find search by string_view without making a string.
std::map<std::string, std::shared_ptr<Native::INativeComponent>, std::less<>>& Table() {
    static std::map<std::string, std::shared_ptr<Native::INativeComponent>, std::less<>> table;
    return table;
}

}  // namespace

void NativeClasses::Bind(std::string className, std::shared_ptr<Native::INativeComponent> component) {
    if (!component) {
        Table().erase(className);
        return;
    }
    Table()[std::move(className)] = std::move(component);
}

std::shared_ptr<Native::INativeComponent> NativeClasses::Find(std::string_view className) {
    auto it = Table().find(className);
    // Returns a shared owner, so the component outlives a rebinding made while the caller uses it.
    return it == Table().end() ? nullptr : it->second;
}

}  // namespace AmbrelNS
