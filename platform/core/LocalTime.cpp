/*
 * Converts between unix seconds and calendar fields, and turns such fields into text. UTC work is
 * plain integer arithmetic on day counts, done by DaysFromCivil and CivilFromDays, while anything
 * local goes through the C library after a tzset call. ToUtc uses both: it splits its input with
 * UtcParts and hands the fields to mktime. FormatLocal and FormatUtc differ only in which parts
 * they pass to FormatDate.
 */
#include "platform/core/LocalTime.h"

#include <ctime>

namespace Core::LocalTime {
namespace {

// C++ division truncates towards zero, so one is taken off when there is a remainder and the signs
// differ: -1 / 86400 gives -1, not 0. Times before 1970 depend on this. b must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // The year is counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // Months from March repeat a 153-day pattern per five months. March 1st gives 0 and February
    // 1st gives (153 * 11 + 2) / 5 = 337.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 is the day count from 0000-03-01 to 1970-01-01, so
    // that date yields 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, DateParts& p) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // The leap days are taken out before dividing by 365. On the last day of an era, doe = 146096,
    // this is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverse of the month formula, with 0 for March: day 337 gives 1687 / 153 = 11, which is
    // February.
    const int64_t mp = (5 * doy + 2) / 153;
    p.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    p.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    p.year = static_cast<int>(yoe + era * 400 + (p.month <= 2));
}

std::tm LocalTm(int64_t utcSeconds) {
    tzset();  // localtime_r need not look at TZ again by itself
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// minDigits is a minimum, so longer numbers are never cut.
void AppendNumber(std::string& out, int value, int minDigits) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < minDigits) {
        s.insert(0, minDigits - s.size(), '0');
    }
    out += s;
}

}  // namespace

int32_t UtcOffsetSeconds(int64_t utcSeconds) {
    return static_cast<int32_t>(LocalTm(utcSeconds).tm_gmtoff);
}

// The offset is looked up at the UTC instant, since it can change with daylight saving time. A
// local reading passed in here could pick the wrong side of a clock change.
int64_t ToLocal(int64_t utcSeconds) {
    return utcSeconds + UtcOffsetSeconds(utcSeconds);
}

int64_t ToUtc(int64_t localSeconds) {
    const DateParts p = UtcParts(localSeconds);
    std::tm tm{};
    tm.tm_year = p.year - 1900;
    tm.tm_mon = p.month - 1;
    tm.tm_mday = p.day;
    tm.tm_hour = p.hour;
    tm.tm_min = p.minute;
    tm.tm_sec = p.second;
    tm.tm_isdst = -1;  // let the zone rules decide
    tzset();
    return static_cast<int64_t>(std::mktime(&tm));
}

DateParts UtcParts(int64_t utcSeconds) {
    DateParts p;
    // Flooring keeps rest in 0..86399 for negative input: -1 gives day -1 and rest 86399, that is
    // 1969-12-31 23:59:59.
    const int64_t days = FloorDiv(utcSeconds, 86400);
    const int64_t rest = utcSeconds - days * 86400;
    CivilFromDays(days, p);
    p.hour = static_cast<int>(rest / 3600);
    p.minute = static_cast<int>(rest / 60 % 60);
    p.second = static_cast<int>(rest % 60);
    p.dayOfWeek = static_cast<int>(days + 4 - FloorDiv(days + 4, 7) * 7);  // 1970-01-01 was a Thursday
    return p;
}

DateParts LocalParts(int64_t utcSeconds) {
    const std::tm tm = LocalTm(utcSeconds);
    DateParts p;
    p.year = tm.tm_year + 1900;
    p.month = tm.tm_mon + 1;
    p.day = tm.tm_mday;
    p.hour = tm.tm_hour;
    p.minute = tm.tm_min;
    p.second = tm.tm_sec;
    p.dayOfWeek = tm.tm_wday;
    return p;
}

int64_t FromParts(const DateParts& parts) {
    // Only the month needs normalising, because years and months differ in length. Month 14 of
    // 2023 becomes February 2024, and month 0 becomes December of the year before.
    const int64_t months = static_cast<int64_t>(parts.month) - 1;
    const int64_t year = parts.year + FloorDiv(months, 12);
    const int month = static_cast<int>(months - FloorDiv(months, 12) * 12) + 1;
    // Days are added linearly from the first of the month, so day 0 is the last day of the
    // previous month.
    const int64_t days = DaysFromCivil(year, month, 1) + parts.day - 1;
    return days * 86400 + static_cast<int64_t>(parts.hour) * 3600 + static_cast<int64_t>(parts.minute) * 60 +
           parts.second;
}

std::string FormatDate(const DateParts& parts, std::string_view pattern) {
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const size_t close = pattern.find(c, i + 1);
            // A quote that is never closed runs to the end of the pattern.
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == '\\') {
            // A lone backslash at the end prints nothing.
            if (i + 1 < pattern.size()) {
                out += pattern[i + 1];
            }
            i += 2;
            continue;
        }
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) {
            ++run;
        }
        const int pad = run >= 2 ? 2 : 1;
        switch (c) {
            case 'y':
                // For 2005, "y" gives "5", "yy" gives "05" and "yyyyy" gives "02005".
                if (run <= 2) {
                    AppendNumber(out, parts.year % 100, pad);
                } else {
                    AppendNumber(out, parts.year, static_cast<int>(run));
                }
                break;
            case 'M':
                AppendNumber(out, parts.month, pad);
                break;
            case 'd':
                AppendNumber(out, parts.day, pad);
                break;
            case 'H':
                AppendNumber(out, parts.hour, pad);
                break;
            case 'm':
                AppendNumber(out, parts.minute, pad);
                break;
            case 's':
                AppendNumber(out, parts.second, pad);
                break;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

std::string FormatLocal(int64_t utcSeconds, std::string_view pattern) {
    return FormatDate(LocalParts(utcSeconds), pattern);
}

std::string FormatUtc(int64_t utcSeconds, std::string_view pattern) {
    return FormatDate(UtcParts(utcSeconds), pattern);
}

}  // namespace Core::LocalTime
