#pragma once
// The file helpers the property-list and preference code share.

#include <string>

#include "foundation/FileIO.h"

namespace cf::detail {

using foundation::readWholeFile;
using foundation::writeFileAtomically;

inline void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace cf::detail
