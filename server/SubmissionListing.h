#pragma once
// The operator's listing of stored submissions (`redeem-server submissions`): one tab-separated line
// each, accounts and e-mails masked.

#include "server/SubmissionStore.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Redeem {

// Keeps the first character of an address and of its top-level domain label:
// "jane.doe@example.com" -> "j***@***.com"; a text without "@" -> "j***"; empty stays empty.
[[nodiscard]] std::string MaskAddress(std::string_view address);

// A header line, then one line per submission in store order.
void WriteSubmissionListing(std::ostream& out, const std::vector<Submission>& rows);

}  // namespace Redeem
