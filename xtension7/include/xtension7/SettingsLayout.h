#pragma once
// The settings records of the generation-7 and generation-6 XTensions as
// tables of fields: name, offset, width, kind and default (or kept). Each generation
// has two layouts of the same fields: the record as it is stored (and
// written whole as the preferences file) and the dialog copy, which puts the
// 24-byte preflight block first and the rename block behind it and has no
// reserved tail. The dialog layout is derived from the stored one through
// the table of blocks, which is also what the transfers between the two copy.
// Both are little-endian. Generation 6's record, and its blocks, are
// generation 7's with the differences applied, so a field the two share is
// written once.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "MyLibrariesQ8/SettingsTable.h"
#include "foundation/Fixed.h"

namespace xtension7 {

// The fields are the settings tables every generation shares
// (MyLibrariesQ8/SettingsTable.h); this generation's records cover every
// byte and are written little-endian.
using mylib::SettingField;
using mylib::SettingKind;
using SettingsLayout = mylib::SettingsTable;
inline constexpr foundation::Endian kSettingsByteOrder = foundation::Endian::Little;

// A run of bytes moved whole between the stored record and the dialog copy.
struct SettingsBlock {
    std::string_view name;
    std::size_t recordOffset = 0;
    std::size_t dialogOffset = 0;
    std::size_t size = 0;
};

// Keys read at start: all held gives the defaults without reading the file.
enum class StartupKeyOrder { commandOptionShift, optionShiftCommand };

// What differs between the two generations, as data.
struct SettingsGeneration {
    int generation = 7;
    const SettingsLayout* record = nullptr;
    const SettingsLayout* dialog = nullptr;
    std::span<const SettingsBlock> blocks;
    int componentCount = 4;         // naming components per naming block
    std::size_t listCapacity = 0;   // entries the list has room for
    std::int32_t listLimit = 0;     // entries a valid record may count
    std::size_t listEntrySize = 0;  // an FSSpec, then (generation 7) the selected and processed bytes
    bool listEntryHasFlags = false;
    bool hasPageRangeText = false;
    StartupKeyOrder startupKeys = StartupKeyOrder::commandOptionShift;
};

inline constexpr std::size_t kGeneration7RecordSize = 1'499'088;
inline constexpr std::size_t kGeneration7DialogSize = 1'499'048;
inline constexpr std::size_t kGeneration6RecordSize = 738'560;
inline constexpr std::size_t kGeneration6DialogSize = 738'520;

const SettingsGeneration& generation7Settings();
const SettingsGeneration& generation6Settings();

// The dialog layout of a stored layout: each field of a block moved by the
// block's offset change; fields outside every block are left out.
SettingsLayout dialogLayoutOf(const SettingsLayout& record, std::span<const SettingsBlock> blocks, std::string name,
                              std::size_t size);

}  // namespace xtension7
