/*
 * Keeps one process-wide map from a class's type to its layout path; setting a type again
 * overwrites its path.
 */
#include "framework/ui/LayoutPaths.h"

#include <unordered_map>

namespace Norvik::Extra::UI {

namespace {
// A function-local static, so registrations made during static initialisation find it constructed.
std::unordered_map<std::type_index, std::string>& Table() {
    static std::unordered_map<std::type_index, std::string> table;
    return table;
}
}  // namespace

std::string LayoutPaths::Get(const std::type_info& type) {
    auto it = Table().find(type);
    return it == Table().end() ? std::string() : it->second;
}

void LayoutPaths::Set(const std::type_info& type, std::string path) {
    Table()[type] = std::move(path);
}

}  // namespace Norvik::Extra::UI
