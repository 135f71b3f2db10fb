#pragma once
// Filling the optional error text that the property-list, preference and
// bundle functions take.

#include <string>

namespace cf::detail {

inline void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace cf::detail
