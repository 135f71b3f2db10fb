#pragma once
// The settings records of the generation-6 and generation-5 applications,
// whose scripts own the window. Each keeps two records of one layout: the
// saved record, which the settings file holds whole, and the working copy
// the scripts read and write by identifier, which holds the saved record's
// first bytes only (its last 76 bytes are never copied back). The document
// list and the destination folder live inside the record as FSSpecs, as
// in generation 7.
//
// Generation 5 is generation 6 without the number-width and increment shorts
// of both name blocks (8 bytes) and with a shorter unused stretch before the
// print-log window's size (296 bytes); its name-component types are numbered
// differently (see ShortNames.h), so its defaults name the same components.

#include <cstddef>

#include "MyLibrariesQ8/SettingsTable.h"

namespace indesign8 {

// What sets the two record layouts apart besides their tables.
struct TwoCopyRecordSizes {
    std::size_t saved;    // the saved record and the settings file
    std::size_t working;  // the working copy, a prefix of the saved record
};

inline constexpr TwoCopyRecordSizes kGeneration6RecordSizes{363300, 363224};
inline constexpr TwoCopyRecordSizes kGeneration5RecordSizes{362996, 362920};

// The list inside both records: 5,002 entries of 72 bytes (an
// FSSpec, a selected flag, a processed flag), at most 5,000 used.
inline constexpr std::size_t kScriptWindowListCapacity = 5002;
inline constexpr std::size_t kScriptWindowListLimit = 5000;
inline constexpr std::size_t kListEntryBytes = 72;

// Tables of the saved records (little-endian). Fields read by name across
// generations share the generation-8 names; bytes no field names are unused.
const mylib::SettingsTable& generation6UserPrefsTable();
const mylib::SettingsTable& generation5UserPrefsTable();

}  // namespace indesign8
