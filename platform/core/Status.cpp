/*
 * Turns a status kind into its fixed log name, and a whole status into one line of text that puts
 * that name before the message.
 */
#include "platform/core/Status.h"

namespace Core {

std::string_view KindName(StatusKind kind) {
    switch (kind) {
        case StatusKind::Ok:
            return "OK";
        case StatusKind::InvalidArgument:
            return "InvalidArgument";
        case StatusKind::NotFound:
            return "NotFound";
        case StatusKind::AlreadyExists:
            return "AlreadyExists";
        case StatusKind::PermissionDenied:
            return "PermissionDenied";
        case StatusKind::FailedPrecondition:
            return "FailedPrecondition";
        case StatusKind::OutOfRange:
            return "OutOfRange";
        case StatusKind::DataLoss:
            return "DataLoss";
        case StatusKind::Io:
            return "Io";
        case StatusKind::Unavailable:
            return "Unavailable";
        case StatusKind::DeadlineExceeded:
            return "DeadlineExceeded";
        case StatusKind::Cancelled:
            return "Cancelled";
        case StatusKind::Internal:
            return "Internal";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // label above, a compiler can warn when a new kind lacks its case.
    return "Unknown";
}

std::string Status::ToString() const {
    if (ok()) {
        return "OK";
    }
    std::string text(KindName(kind_));
    // The separator is added even when the message is empty.
    text += ": ";
    text += message_;
    return text;
}

}  // namespace Core
