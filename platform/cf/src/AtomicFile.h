#pragma once
// Whole-file reads and atomic whole-file writes shared by the property-list
// and preference code.

#include "foundation/Value.h"

#include <optional>
#include <string>

namespace cf::detail {

// Reads a regular file completely; std::nullopt and a description otherwise.
std::optional<foundation::Data> readWholeFile(const std::string& path, std::size_t maxSize,
                                              std::string* error);

// Writes `data` to a temporary file beside `path`, flushes it to disk and
// renames it over `path`. An existing target keeps its permission bits.
bool writeFileAtomically(const std::string& path, const foundation::Data& data, std::string* error);

void setError(std::string* error, std::string text);

}  // namespace cf::detail
