#pragma once
// The keyboard test, the simple alerts, the user's name and the size and
// measurement texts.

#include <cstdint>
#include <string>

#include "foundation/MacRoman.h"

namespace mylib {

using foundation::Str255;

inline constexpr unsigned kCommandKeyCode = 55;
inline constexpr unsigned kShiftKeyCode = 56;
inline constexpr unsigned kOptionKeyCode = 58;

// Whether the key with that virtual code is down now; false for codes past
// the 128 keys of the key map.
bool IsThisKeyPhysicallyPressed(unsigned keyCode);

// A movable note alert with one default "OK" button.
void DisplayHelpAlert(const Str255& message, const Str255& explanation);
// A note alert whose message is the number (a diagnostic aid).
void ShowValue(long value);

// The user's full name in Mac Roman (cut to 255); empty when there is none.
void GetUserNameShortString(Str255& name);

// "1022 bytes", "1.0 KB", "1.0 MB", "2.5 GB": 1,022 is the last size in bytes.
std::string GetStringFromFileSize(std::int64_t size);

// The value in the locale's decimal style with the unit's fraction digits
// and suffix (" in", " mm", "p", " pt", " cm", "%", " "); the suffix only
// when it fits within 255 characters.
// With `marks` (the generation-6 applications), unit 0 ends in the inch
// mark "”" and unit 105 in "º", one Mac Roman character each.
enum class UnitSuffixes { words, marks };
void val2strbufEX(std::int16_t unit, float value, Str255& out, UnitSuffixes suffixes = UnitSuffixes::words);

}  // namespace mylib
