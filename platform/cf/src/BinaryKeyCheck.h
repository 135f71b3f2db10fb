#pragma once
// A pre-parse check of binary property lists.

#include <cstddef>
#include <cstdint>

namespace cf::detail {

// True when some dictionary of a binary property list has a key string that
// holds a NUL character. libplist aborts the whole process on such a key
// (an assertion in its key accessor), so these files are refused before
// they reach it. Structures the check cannot follow are left to libplist's
// own bounds checks.
bool binaryPlistHasNulKey(const std::uint8_t* data, std::size_t size);

}  // namespace cf::detail
