#pragma once
// A pre-parse check of binary property lists.

#include <cstddef>
#include <cstdint>

namespace cf::detail {

// What makes a binary property list unfit for libplist, or nullptr when
// nothing does:
// - a dictionary key holding a NUL character: libplist aborts the whole
//   process on such a key (an assertion in its key accessor);
// - a UTF-16 string holding half of a surrogate pair: libplist drops such a
//   string's text without a word, so the list read would not be the file.
// Structures the check cannot follow are left to libplist's own bounds
// checks.
const char* binaryPlistDefect(const std::uint8_t* data, std::size_t size);

}  // namespace cf::detail
