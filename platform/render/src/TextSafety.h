#pragma once
// Text as cairo and the file formats may safely receive it.

#include <cstddef>
#include <string>

namespace render {

// Valid UTF-8 with no control characters: each invalid byte sequence
// (stray or truncated bytes, overlong forms, surrogates, values past
// U+10FFFF) becomes U+FFFD and each C0 control or DEL becomes a space.
// cairo rejects invalid UTF-8 by putting the whole drawing into an error
// state, and NUL would silently cut the text short.
std::string drawableText(const std::string& utf8);

// A DSC text value: a PostScript string literal "(...)" in printable ASCII,
// with "(", ")" and "\" escaped and other bytes as octal escapes. The text
// is first made drawable and then cut, at a character boundary, so that
// the literal is at most maxLength bytes long.
std::string dscString(const std::string& utf8, std::size_t maxLength);

}  // namespace render
