#include "server/SubmissionListing.h"

#include <ctime>

namespace Redeem {
namespace {

std::string UtcTime(int64_t ms) {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Device texts reach the operator's terminal: control bytes (C0, DEL and the two-byte C1 controls) are
// escaped so they cannot break the columns or steer the terminal; a backslash is doubled so that an
// escape in the listing always stands for a control byte in the data.
std::string Cell(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto hex = [](std::string& out, unsigned char c) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            hex(out, c);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            hex(out, c);
            hex(out, static_cast<unsigned char>(text[++i]));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out.empty() ? "-" : out;
}

// Cents as units without trailing zeros: 20000 -> "200", 1250 -> "12.5", 5 -> "0.05".
std::string Units(int64_t cents) {
    const int64_t magnitude = cents < 0 ? -cents : cents;
    std::string text = (cents < 0 ? "-" : "") + std::to_string(magnitude / 100);
    const int64_t part = magnitude % 100;
    if (part != 0) {
        text += (part < 10 ? ".0" : ".") + std::to_string(part % 10 == 0 ? part / 10 : part);
    }
    return text;
}

}  // namespace

std::string MaskAddress(std::string_view address) {
    if (address.empty()) {
        return {};
    }
    std::size_t at = address.rfind('@');
    // Whole characters only: a UTF-8 lead byte keeps its continuation bytes.
    std::size_t first = 1;
    while (first < address.size() && (static_cast<unsigned char>(address[first]) & 0xC0) == 0x80) {
        ++first;
    }
    std::string masked =
        at == 0 ? std::string() : std::string(address.substr(0, std::min(first, at))) + "***";
    if (at == std::string_view::npos) {
        return masked;
    }
    std::string_view domain = address.substr(at + 1);
    std::size_t dot = domain.rfind('.');
    masked += "@***";
    if (dot != std::string_view::npos) {
        masked += domain.substr(dot);
    }
    return masked;
}

void WriteSubmissionListing(std::ostream& out, const std::vector<Submission>& rows) {
    out << "id\ttime\tstatus\treviewId\tcurrency\titem\titemValue\tamount\taccount\temail\tdeviceId\treason"
           "\n";
    for (const Submission& s : rows) {
        out << s.id << '\t' << UtcTime(s.timeMs) << '\t' << s.status << '\t' << Cell(s.reviewId) << '\t'
            << Cell(s.itemCurrency) << '\t' << Cell(s.itemName) << '\t' << Units(s.itemValueCents) << '\t'
            << Units(s.amountCents) << '\t' << Cell(MaskAddress(s.account)) << '\t'
            << Cell(MaskAddress(s.email)) << '\t' << Cell(s.deviceId) << '\t' << Cell(s.reason) << '\n';
    }
}

}  // namespace Redeem
