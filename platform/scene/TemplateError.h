#pragma once
// The error of a template that does not fit: thrown while parsing or instantiating, caught and reported
// by Instantiate with the template source and object path.

#include <stdexcept>

namespace Scene {

class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Scene
