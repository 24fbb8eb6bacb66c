#pragma once
// Redactor: keeps secrets and personal data out of the event log. Every text that reaches the log passes
// Scrub: the registered secrets (the transport key, the record password) become "<secret>" and anything
// shaped like an e-mail address becomes "<email>". Record members whose name says they hold an account,
// an address or a secret are hidden whole.

#include <string>
#include <string_view>
#include <vector>

namespace Host {

class Redactor {
public:
    // Texts shorter than 4 characters are ignored: they would blank out ordinary words.
    void AddSecret(std::string secret);

    [[nodiscard]] std::string Scrub(std::string_view text) const;

    // True for member names such as "paypalAccount", "email", "Mail", "password", "transportKey".
    static bool IsPersonalMember(std::string_view name);

private:
    std::vector<std::string> secrets_;
};

}  // namespace Host
