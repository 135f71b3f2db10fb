#pragma once
// The application's process-wide settings: the record G_USERPREFS, the index
// of the source document being processed, and the accessors the scripts use
// to read and write single settings by identifier.
//
// Besides the record's fields (UserPrefsLayout.h) some identifiers reach
// other things: flag 0 whether a destination folder is chosen, integer 14
// the number of source documents, integer 15 (set) the index of the document
// being processed, texts 16 and 17 that document's file name and HFS path,
// text 26 path slot 1, text 52 the user's full name. An identifier an
// accessor does not serve, and a list index outside the list, answer an
// empty text or 0 and change nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "indesign8/UserPrefsRecord.h"

namespace indesign8 {

// The record of this process (all zero at start).
UserPrefsRecord& G_USERPREFS();
std::int32_t G_FILEBEINGPROCESSED_INDEX();

// Texts exchanged with the scripts are Mac Roman, at most 999 bytes.
inline constexpr std::size_t kCGlobalTextCapacity = 999;

std::int32_t GetIntValueFromCGlobal(int id);
void SetIntValueToCGlobal(int id, std::int32_t value);
bool GetBoolValueFromCGlobal(int id);
void SetBoolValueToCGlobal(int id, bool value);
std::string GetStringValueFromCGlobal(int id);
// An empty text stores an empty field; a longer one is cut to 254 characters.
void SetStringValueToCGlobal(int id, std::string_view macRoman);

}  // namespace indesign8
