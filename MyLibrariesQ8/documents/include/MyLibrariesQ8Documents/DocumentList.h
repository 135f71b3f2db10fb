#pragma once
// The list of documents a batch outputs, as a settings record stores it: an
// array of entries (a 70-byte FSSpec, then, where the record has them, a
// selected and a processed byte) and a 32-bit count elsewhere in the record.
// A view over the record's bytes: every change is written straight into
// them. No toolkit and no host, so an XTension and a script-driven
// application can both keep their list with it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "carbon/Files.h"
#include "foundation/ByteOrder.h"

namespace mylib {

// Where the list lies in a record and how big it may grow.
struct DocumentListShape {
    std::size_t listOffset = 0;
    std::size_t countOffset = 0;
    std::size_t entrySize = 70;  // an FSSpec, then the two flag bytes when entryHasFlags
    std::size_t capacity = 0;    // entries the record has room for
    std::size_t limit = 0;       // entries the user may add
    bool entryHasFlags = false;
    foundation::Endian endian = foundation::Endian::Little;
};

struct DocumentEntry {
    carbon::FSSpec spec;
    bool selected = false;   // only where the record has flags
    bool processed = false;  // only where the record has flags

    bool operator==(const DocumentEntry&) const = default;
};

// How two file names sort: negative, zero or positive, as the platform's
// localized comparison answers.
using NameOrder = std::function<int(std::string_view macRomanA, std::string_view macRomanB)>;

enum class AddResult { added, alreadyListed, full };

class DocumentList {
public:
    // `record` must hold the list and the count; a shape that does not fit
    // is a program fault (std::invalid_argument).
    DocumentList(std::span<std::uint8_t> record, const DocumentListShape& shape);

    const DocumentListShape& shape() const { return shape_; }

    // The stored count held to 0..capacity: a damaged count never reaches
    // past the list.
    std::size_t count() const;
    // Entries 0..capacity-1; nothing past the capacity.
    std::optional<DocumentEntry> entry(std::size_t index) const;
    bool setEntry(std::size_t index, const DocumentEntry& entry);

    // True when an entry names the same volume, parent folder and name.
    bool contains(const carbon::FSSpec& spec) const;
    // Appends the file (selected, where the record has flags) unless it is
    // listed already or the list holds `limit` entries.
    AddResult add(const carbon::FSSpec& spec);
    // Removes one entry; the later ones move down one place. False for an
    // index past the count.
    bool remove(std::size_t index);
    void removeAll();
    // Exchanges two whole entries; false when either is past the count.
    bool exchange(std::size_t a, std::size_t b);
    // Sorts the entries by file name (quicksort on the middle entry's name;
    // entries with equal names may change places).
    void sort(bool ascending, const NameOrder& order);

private:
    std::size_t entryOffset(std::size_t index) const { return shape_.listOffset + index * shape_.entrySize; }
    void setCount(std::size_t count);
    std::string_view nameAt(std::size_t index) const;
    void quickSort(std::ptrdiff_t low, std::ptrdiff_t high, bool ascending, const NameOrder& order);

    std::span<std::uint8_t> record_;
    DocumentListShape shape_;
};

}  // namespace mylib
