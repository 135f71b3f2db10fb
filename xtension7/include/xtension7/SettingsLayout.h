#pragma once
// The settings records of the generation-7 and generation-6 XTensions as
// tables of fields: name, offset, width, kind and default. Each generation
// has two layouts of the same fields: the record as it is stored (and
// written whole as the preferences file) and the dialog copy, which puts the
// 24-byte preflight block first and the rename block behind it and has no
// reserved tail. The dialog layout is derived from the stored one through
// the table of blocks, which is also what the transfers between the two copy.
// Both are little-endian.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Fixed.h"
#include "foundation/RecordLayout.h"

namespace xtension7 {

enum class SettingKind {
    flag,           // one byte
    integer,        // signed 32-bit
    fixed,          // signed 16.16
    text,           // length byte and Mac Roman characters in a slot of `width` bytes
    zeroEndedText,  // Mac Roman characters and a zero inside `width` bytes
    fileSpec,       // 70-byte FSSpec
    kept,           // bytes the defaults leave as they are (document list, Open dialog scratch)
    zero,           // bytes the defaults zero (padding, reserved, the page-range handle)
};

struct SettingField {
    std::string_view name;
    std::size_t offset = 0;
    std::size_t width = 0;
    SettingKind kind = SettingKind::zero;
    std::int32_t defaultNumber = 0;  // flags and integers as they are, Fixed values as 16.16
    std::string_view defaultText;
};

// A run of bytes moved whole between the stored record and the dialog copy.
struct SettingsBlock {
    std::string_view name;
    std::size_t recordOffset = 0;
    std::size_t dialogOffset = 0;
    std::size_t size = 0;
};

class SettingsLayout {
public:
    // Throws std::invalid_argument for overlapping fields or repeated names.
    SettingsLayout(std::string name, std::vector<SettingField> fields, std::size_t size);

    const std::string& name() const { return name_; }
    std::size_t size() const { return size_; }
    std::span<const SettingField> fields() const { return fields_; }
    // nullptr for a name the layout lacks.
    const SettingField* find(std::string_view name) const;
    // Throws std::out_of_range for a name the layout lacks.
    const SettingField& field(std::string_view name) const;
    // The same table as a foundation record layout (its end is checked
    // against the size at construction).
    const foundation::RecordLayout& recordLayout() const { return *recordLayout_; }

private:
    std::string name_;
    std::vector<SettingField> fields_;
    std::size_t size_;
    std::map<std::string, std::size_t, std::less<>> index_;
    std::unique_ptr<foundation::RecordLayout> recordLayout_;
};

// Keys read at start: all held gives the defaults without reading the file.
enum class StartupKeyOrder { commandOptionShift, optionShiftCommand };

// What differs between the two generations, as data.
struct SettingsGeneration {
    int generation = 7;
    const SettingsLayout* record = nullptr;
    const SettingsLayout* dialog = nullptr;
    std::span<const SettingsBlock> blocks;
    int componentCount = 4;          // naming components per naming block
    std::size_t listCapacity = 0;    // entries the list has room for
    std::int32_t listLimit = 0;      // entries a valid record may count
    std::size_t listEntrySize = 0;   // an FSSpec, then (generation 7) the selected and processed bytes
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
SettingsLayout dialogLayoutOf(const SettingsLayout& record, std::span<const SettingsBlock> blocks,
                              std::string name, std::size_t size);

}  // namespace xtension7
