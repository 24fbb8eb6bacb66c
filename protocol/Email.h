#pragma once
// The payout address rule shared by the cash-out screens and redeem-server.

#include <cstddef>
#include <string_view>

namespace Protocol {

// Longest address looked at: a longer text is refused without matching.
inline constexpr std::size_t kMaxEmailLength = 254;

// True exactly when the whole text is a mailbox "name@domain.tld" (or "name@[1.2.3.4]"):
// ^([a-zA-Z0-9_\-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([a-zA-Z0-9\-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$
// case-sensitive as written. Safe from any thread.
[[nodiscard]] bool CheckEmail(std::string_view email);

}  // namespace Protocol
