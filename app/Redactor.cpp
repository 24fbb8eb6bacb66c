/*
 * Cleans text in two passes, first the registered secrets by exact match, then anything shaped
 * like an e-mail address. Member names are judged separately, by the words they contain.
 */
#include "app/Redactor.h"

#include <algorithm>
#include <cctype>

namespace Host {

namespace {

bool LocalChar(char c) {
    // The cast matters: std::isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '%' || c == '+' ||
           c == '-';
}

bool DomainChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Replaces every "local@domain.tld" with "<email>".
std::string ScrubEmails(std::string text) {
    size_t at = text.find('@');
    while (at != std::string::npos) {
        size_t begin = at;
        while (begin > 0 && LocalChar(text[begin - 1])) {
            --begin;
        }
        size_t end = at + 1;
        while (end < text.size() && DomainChar(text[end])) {
            ++end;
        }
        // Trailing dots belong to the sentence, not to the address.
        while (end > at + 1 && text[end - 1] == '.') {
            --end;
        }
        const std::string_view domain(text.data() + at + 1, end - at - 1);
        const size_t dot = domain.find('.');
        if (begin < at && dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size()) {
            text.replace(begin, end - begin, "<email>");
            // Resumes behind the placeholder, which is 7 characters long.
            at = text.find('@', begin + 7);
        } else {
            at = text.find('@', at + 1);
        }
    }
    return text;
}

}  // namespace

void Redactor::AddSecret(std::string secret) {
    // Duplicates are dropped, so each secret is searched for once.
    if (secret.size() >= 4 && std::find(secrets_.begin(), secrets_.end(), secret) == secrets_.end()) {
        secrets_.push_back(std::move(secret));
    }
}

std::string Redactor::Scrub(std::string_view text) const {
    std::string out(text);
    for (const auto& secret : secrets_) {
        for (size_t pos = out.find(secret); pos != std::string::npos; pos = out.find(secret, pos)) {
            out.replace(pos, secret.size(), "<secret>");
            // Steps over the 8 characters of "<secret>". Otherwise a registered text such as
            // "secret" would be found inside its own placeholder and the loop would not end.
            pos += 8;
        }
    }
    if (out.find('@') != std::string::npos) {
        out = ScrubEmails(std::move(out));
    }
    return out;
}

bool Redactor::IsPersonalMember(std::string_view name) {
    const std::string lower = Lower(name);
    for (const char* word : {"account", "mail", "password", "secret", "transportkey", "idfa"}) {
        // A substring match on the lowered name, so "paypalAccount" hits "account" and "userEmail"
        // hits "mail".
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace Host
