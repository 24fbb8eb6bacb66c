/*
 * Supplies the non-template helpers behind the record templates: a readable class name, and the
 * exception that reports a member whose value does not fit.
 */
#include "framework/persist/Record.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Norvik::Extra::Persist {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : type.name();
    // The demangled text is allocated with malloc, and null on failure, which free accepts.
    std::free(demangled);
    // Cut the namespaces of the class itself: the last "::" outside template brackets.
    int depth = 0;
    size_t start = 0;
    size_t end = full.size();
    for (size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<') {
            if (depth == 0) {
                end = i;
            }
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    // For N::Box<int>, start 3 and end 6 give Box. For N::Box<int>::Item, start moves on to 13
    // while end stays 6, so the name runs to the end of the text: Item.
    return full.substr(start, (end >= start ? end : full.size()) - start);
}

namespace Detail {

void Mismatch(std::string_view path, std::string_view expected) {
    throw RecordFormatError("record member \"" + std::string(path) + "\" is not " + std::string(expected));
}

}  // namespace Detail

}  // namespace Norvik::Extra::Persist
