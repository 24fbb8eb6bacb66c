#pragma once
// App::ServiceProvider: one service's registration and life cycle, driven by App::Application.
//
// Order of calls: Register (bind into the container) for every provider, then Init for every provider,
// then Start of each provider in turn, each awaited before the next. Quit and Restart come from the
// application later.
//
// A start fails in one of two ways, and the application hands both to its failing-start handler:
// - an error result: the task completes with a StartError;
// - a failed completion: the task throws (StartException carries a StartError; any other exception is
//   reported with its what() text and code 0).

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/async/Task.h"

namespace App {

class Container;

// The framework's error object: a message and an integer code.
struct StartError {
    std::string message;
    int code = 0;
};

// A failed completion of a start, carrying its error object.
class StartException : public std::runtime_error {
public:
    explicit StartException(StartError error) : std::runtime_error(error.message), error_(std::move(error)) {}
    const StartError& Error() const { return error_; }

private:
    StartError error_;
};

class ServiceProvider {
public:
    virtual ~ServiceProvider() = default;

    // The service's name, used in failure reports.
    virtual std::string Name() const = 0;
    // Binds the provider's services. Default: nothing.
    virtual void Register(Container& services);
    // Default: nothing.
    virtual void Init();
    // Default: completes at once with no error.
    virtual Async::Task<std::optional<StartError>> Start();
    // Default: nothing.
    virtual void Quit();
    // Default: nothing.
    virtual void Restart();
};

}  // namespace App
