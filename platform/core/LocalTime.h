// LocalTime: UTC unix seconds <-> local wall-clock seconds in the process's time zone (TZ honoured,
// read again on each call), date parts and date texts.
//
// "Local seconds" are the wall-clock reading written as if it were UTC: UtcParts(ToLocal(t)) gives the
// local date and time of t. Main thread only (the C library's time-zone state is process-wide).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Core::LocalTime {

/// A calendar date and time of day.
struct DateParts {
    int year = 1970;
    int month = 1;      // 1..12
    int day = 1;        // 1..31
    int hour = 0;       // 0..23
    int minute = 0;     // 0..59
    int second = 0;     // 0..59
    int dayOfWeek = 4;  // 0 = Sunday .. 6 = Saturday
};

/// The local time zone's offset from UTC at that instant, in seconds (east positive).
int32_t UtcOffsetSeconds(int64_t utcSeconds);
/// The local wall-clock reading of an instant, as seconds.
int64_t ToLocal(int64_t utcSeconds);
/// The instant of a local wall-clock reading. A reading skipped by a clock change moves forward by the
/// change; a reading that occurs twice gives one of the two instants, as the C library's mktime picks.
int64_t ToUtc(int64_t localSeconds);

/// The date parts of seconds taken as UTC (proleptic Gregorian, negative seconds before 1970).
DateParts UtcParts(int64_t utcSeconds);
/// The local date parts of an instant.
DateParts LocalParts(int64_t utcSeconds);
/// Seconds since 1970-01-01 00:00:00 of date parts taken as UTC (dayOfWeek ignored; fields may overflow,
/// so day 32 of January is February 1st).
int64_t FromParts(const DateParts& parts);

/// A date text with the custom specifiers yyyy, yy, MM, M, dd, d, HH, H, mm, m, ss, s; text in '..' or
/// "..", and a character after a backslash, is literal; other characters are copied as they stand. Runs
/// longer than two of M, d, H, m, s print two digits.
///   FormatDate(parts, "yyyy/MM/dd HH:mm:ss") -> "2024/03/09 07:05:00"
std::string FormatDate(const DateParts& parts, std::string_view pattern);
/// FormatDate of the local date parts of an instant.
std::string FormatLocal(int64_t utcSeconds, std::string_view pattern);
/// FormatDate of the UTC date parts of an instant.
std::string FormatUtc(int64_t utcSeconds, std::string_view pattern);

}  // namespace Core::LocalTime
