#pragma once
// A settings record in memory: the bytes of one layout (the stored record or
// the dialog copy), read and written field by field through the layout's
// table. Reads are bounded by their slots whatever the bytes hold, so a record
// loaded from any file is safe to read; the damage check says whether it is
// also sound enough to use.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "MyLibrariesQ8Documents/DocumentList.h"
#include "carbon/Files.h"
#include "xtension7/SettingsLayout.h"

namespace xtension7 {

// The selected and processed flags are stored by generation 7 only.
using mylib::DocumentEntry;

class SettingsRecord {
public:
    // All bytes zero, as the process starts.
    SettingsRecord(const SettingsGeneration& generation, const SettingsLayout& layout);

    const SettingsGeneration& generation() const { return *generation_; }
    const SettingsLayout& layout() const { return *layout_; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }
    std::span<std::uint8_t> mutableBytes() { return bytes_; }

    // Every default of the table; the document list and the Open dialog's
    // scratch keep their bytes (the count and the sort state become 0).
    void storeDefaults();

    // Flags, integers and Fixed values (as 16.16); 0 for other kinds. Setting
    // a flag stores its low byte.
    std::int32_t number(std::string_view field) const;
    void setNumber(std::string_view field, std::int32_t value);
    bool flag(std::string_view field) const { return number(field) != 0; }
    void setFlag(std::string_view field, bool on) { setNumber(field, on ? 1 : 0); }

    // The Mac Roman text of a text field, never past its slot (a 255-byte slot
    // gives at most 254 characters; a zero-ended text without its zero ends at
    // the slot's last byte); "" for other kinds.
    std::string text(std::string_view field) const;
    // Cut to what the slot holds; the slot's other bytes are zeroed.
    void setText(std::string_view field, std::string_view macRoman);

    carbon::FSSpec fileSpec(std::string_view field) const;
    void setFileSpec(std::string_view field, const carbon::FSSpec& spec);

    // The document list in this record's bytes (mylib::DocumentList: add,
    // remove, move, sort), for as long as the record lives.
    mylib::DocumentList documents();
    mylib::DocumentListShape documentListShape() const;

    // The stored count, clamped to 0..the list's capacity (a damaged count
    // never reaches past the list).
    std::size_t documentCount() const;
    // Entries 0..capacity-1; nothing past the capacity.
    std::optional<DocumentEntry> document(std::size_t index) const;
    bool setDocument(std::size_t index, const DocumentEntry& entry);

    // The reason the record may not be used, or nothing when it is sound:
    // file format above 1, existing-file rule above 3, page selection above 2
    // (each as an unsigned number), the document count outside 0..the
    // generation's limit, a sort state outside 0..2, an output kind outside
    // 0..3, a length byte past its slot (texts and the FSSpec names of the
    // destination folder and the listed documents), or a page-range text
    // without its zero.
    std::optional<std::string> damage() const;
    // The same check of bytes of that layout (any other length is damage).
    static std::optional<std::string> damageOf(const SettingsGeneration& generation, const SettingsLayout& layout,
                                               std::span<const std::uint8_t> bytes);

    bool operator==(const SettingsRecord& other) const { return layout_ == other.layout_ && bytes_ == other.bytes_; }

private:
    // The list over these bytes; only reading members are called on it.
    mylib::DocumentList readOnlyDocuments() const;

    const SettingsGeneration* generation_;
    const SettingsLayout* layout_;
    std::vector<std::uint8_t> bytes_;
};

// The whole-block transfers between the stored record and the dialog copy
// (each block keeps its bytes exactly; only its place changes).
void copyBlocksToDialog(const SettingsRecord& record, SettingsRecord& dialog);
void copyBlocksToRecord(const SettingsRecord& dialog, SettingsRecord& record);

}  // namespace xtension7
