#pragma once

#include <stdexcept>

namespace automation {

// Anything the user could not do: a control that is missing, hidden,
// disabled or out of reach, an alert or panel nobody answered, an answer
// that does not fit.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace automation
