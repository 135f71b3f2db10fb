#pragma once
// The generation-7 InDesign application (Lotvane7ID) as a generation of the
// generation-8 sources: its settings record keeps the destination folder and
// the document list itself, as file specifications.
//
// The record, 727,932 bytes, little-endian:
//   0           flag 0, a destination folder is chosen
//   1..6        flags 20, 21, 22, 23, 72 and 48 (generation 8's 0..5)
//   8           the destination folder, a 70-byte file specification
//   80..2169    generation 8's fields of 8..2097, each 72 bytes on
//   2170        10,002 entries of 72 bytes (at most 10,000 used): an FSSpec,
//               a selected byte and a processed byte
//   722316      the number of entries (integer 14, read only)
//   722320..    generation 8's fields of 2100..7711, each 720,220 bytes on
//               (window width and height 722916 and 722920, defaults 770
//               and 758, also the range check's smallest size)

#include <cstddef>
#include <cstdint>

#include "MyLibrariesQ8Documents/DocumentList.h"
#include "indesign8/Generation.h"
#include "indesign8/UserPrefsRecord.h"

namespace indesign7 {

inline constexpr std::size_t kRecordSize = 727932;
inline constexpr std::size_t kDestinationFolderOffset = 8;
inline constexpr std::size_t kDocumentListOffset = 2170;
inline constexpr std::size_t kDocumentEntrySize = 72;
inline constexpr std::size_t kDocumentListCapacity = 10002;
inline constexpr std::size_t kDocumentCountOffset = 722316;
inline constexpr std::int32_t kDocumentListLimit = 10000;
inline constexpr std::int32_t kMinimumWindowWidth = 770;
inline constexpr std::int32_t kMinimumWindowHeight = 758;

const mylib::SettingsTable& settingsTable();
const indesign8::Generation& generation7();

// The documents and destination folder of the record in force, for every
// generation that keeps them in its record (7, 6 and 5).
const indesign8::DocumentSource& recordDocuments();
// The small dictionary: one key, "aPreference", default 0.
engine::SettingsProfile preferencesDictionary();

// The list's place in the record.
const mylib::DocumentListShape& documentListShape();
// The list of a record (G_USERPREFS by default), as a view over its bytes.
mylib::DocumentList documentList(indesign8::UserPrefsRecord& record);
mylib::DocumentList documentList();

// What loading a file repairs: the count held to 0..10,000, every stored
// name's length byte (the entries' and the destination's) to 63.
void repairLoadedRecord(indesign8::UserPrefsRecord& record);

// The destination folder in the record: its POSIX path when the chosen flag
// is set and the folder can still be found; otherwise nothing, and the flag
// is cleared.
std::optional<std::string> destinationFolderPath();
// Stores a folder and sets the chosen flag.
void setDestinationFolder(const carbon::FSSpec& folder);

}  // namespace indesign7
