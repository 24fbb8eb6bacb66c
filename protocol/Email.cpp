#include "protocol/Email.h"

#include <regex>

namespace Protocol {

bool CheckEmail(std::string_view email) {
    // The matcher recurses per character: the text is capped before it reaches it.
    if (email.size() > kMaxEmailLength) {
        return false;
    }
    static const std::regex pattern(
        R"(^([a-zA-Z0-9_\-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([a-zA-Z0-9\-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$)");
    return std::regex_match(email.begin(), email.end(), pattern);
}

}  // namespace Protocol
