#pragma once
// Expected failures as values: a Status says whether an operation worked and, when not, what kind of
// failure it was and a message for the log; Result<T> is a value or the Status that explains its absence.
// Both are [[nodiscard]]: a failure the caller drops is a compile warning, not a silent loss.

#include <cassert>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Core {

enum class StatusKind {
    Ok,
    InvalidArgument,     // the caller's input is malformed or out of its range
    NotFound,            // the thing asked for does not exist (a missing file, an unknown name)
    AlreadyExists,       // creating what is already there
    PermissionDenied,    // the operation is not allowed for this caller or path
    FailedPrecondition,  // the system is not in a state where the operation can run
    OutOfRange,          // reading past the end of data
    DataLoss,            // stored data is unreadable or corrupt
    Io,                  // the operating system refused a read or write
    Unavailable,         // a peer or service did not answer; a retry may work
    DeadlineExceeded,    // the operation timed out
    Cancelled,           // the operation was cancelled by its owner
    Internal,            // a broken invariant or a library failure with no better kind
};

/// The kind's name as written in logs ("NotFound").
std::string_view KindName(StatusKind kind);

class [[nodiscard]] Status {
public:
    /// Success.
    Status() = default;
    /// A failure; `kind` must not be Ok.
    Status(StatusKind kind, std::string message) : kind_(kind), message_(std::move(message)) {
        assert(kind != StatusKind::Ok);
    }

    static Status Ok() { return {}; }

    bool ok() const { return kind_ == StatusKind::Ok; }
    StatusKind kind() const { return kind_; }
    /// Empty on success.
    const std::string& message() const { return message_; }
    /// "OK", or "<Kind>: <message>".
    std::string ToString() const;

    /// Marks a failure as looked at where the caller deliberately goes on.
    void IgnoreError() const {}

    friend bool operator==(const Status&, const Status&) = default;

private:
    StatusKind kind_ = StatusKind::Ok;
    std::string message_;
};

inline Status InvalidArgumentError(std::string message) {
    return {StatusKind::InvalidArgument, std::move(message)};
}
inline Status NotFoundError(std::string message) {
    return {StatusKind::NotFound, std::move(message)};
}
inline Status AlreadyExistsError(std::string message) {
    return {StatusKind::AlreadyExists, std::move(message)};
}
inline Status PermissionDeniedError(std::string message) {
    return {StatusKind::PermissionDenied, std::move(message)};
}
inline Status FailedPreconditionError(std::string message) {
    return {StatusKind::FailedPrecondition, std::move(message)};
}
inline Status OutOfRangeError(std::string message) {
    return {StatusKind::OutOfRange, std::move(message)};
}
inline Status DataLossError(std::string message) {
    return {StatusKind::DataLoss, std::move(message)};
}
inline Status IoError(std::string message) {
    return {StatusKind::Io, std::move(message)};
}
inline Status UnavailableError(std::string message) {
    return {StatusKind::Unavailable, std::move(message)};
}
inline Status DeadlineExceededError(std::string message) {
    return {StatusKind::DeadlineExceeded, std::move(message)};
}
inline Status CancelledError(std::string message) {
    return {StatusKind::Cancelled, std::move(message)};
}
inline Status InternalError(std::string message) {
    return {StatusKind::Internal, std::move(message)};
}

/// A value of T, or the failure that explains why there is none.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit, as in `return value;`
    /// `status` must be a failure.
    Result(Status status) : status_(std::move(status)) { assert(!status_.ok()); }  // NOLINT

    bool ok() const { return value_.has_value(); }
    /// Ok when there is a value.
    const Status& status() const { return status_; }

    /// Only with ok().
    T& value() & { return Checked(); }
    const T& value() const& { return Checked(); }
    T&& value() && { return std::move(Checked()); }
    T& operator*() & { return Checked(); }
    const T& operator*() const& { return Checked(); }
    T&& operator*() && { return std::move(Checked()); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &Checked(); }

    template <typename U>
    T value_or(U&& fallback) const& {
        return ok() ? *value_ : static_cast<T>(std::forward<U>(fallback));
    }
    template <typename U>
    T value_or(U&& fallback) && {
        return ok() ? std::move(*value_) : static_cast<T>(std::forward<U>(fallback));
    }

private:
    T& Checked() {
        assert(ok());
        return *value_;
    }
    const T& Checked() const {
        assert(ok());
        return *value_;
    }

    Status status_;
    std::optional<T> value_;
};

}  // namespace Core
