#pragma once
// Shared pieces of the harnesses: a property check that stops the fuzzer
// with a message, and a scratch HOME so that readers which touch
// preferences or caches never write into the user's own folders.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

// Reports the failed property and aborts, so libFuzzer saves the input.
[[noreturn]] void propertyFailed(const char* what, const char* file, int line);

// The input as text.
inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Sets HOME (and TMPDIR) to a fresh folder for this process, once; returns it.
const std::string& scratchHome();

// Splits the input at the first NUL byte: the part before and the part after.
// Lets one input carry two arguments (a text and the names it is read against).
std::pair<std::string_view, std::string_view> splitAtNul(const uint8_t* data, size_t size);

// The host's number-field rule written out from its description, as the
// model harnesses compare with: a whole number with an optional sign and
// blanks around it, of any length, within 32 bits.
std::optional<std::int32_t> wholeNumberModel(const std::string& text);

}  // namespace fuzz

#define FUZZ_CHECK(cond) \
    do { \
        if (!(cond)) ::fuzz::propertyFailed(#cond, __FILE__, __LINE__); \
    } while (0)
