/*
 * Keeps an ordered file list directly inside a caller's byte record, so there is no second copy to
 * bring up to date. Queries and changes start from the stored count, clamped on each read, and
 * turn an index into a byte offset. Adding searches the stored bytes first, then writes the entry
 * and raises the count; removing and sorting shift or swap whole entries in place. Name views
 * point into the record, so moving entries changes what they show.
 */
#include "MyLibrariesQ8Documents/DocumentList.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "MyLibrariesQ8/FSSpecBytes.h"

namespace mylib {

DocumentList::DocumentList(std::span<std::uint8_t> record, const DocumentListShape& shape)
    : record_(record), shape_(shape) {
    // Flags need two bytes after the spec, so an entry is at least 72 bytes with them and 70
    // without.
    const std::size_t minimumEntry = kFSSpecBytes + (shape.entryHasFlags ? 2 : 0);
    // Holding the limit to the capacity is what lets add() write at index count() without checking
    // setEntry's answer.
    if (shape.entrySize < minimumEntry || shape.limit > shape.capacity ||
        shape.listOffset + shape.capacity * shape.entrySize > record.size() || shape.countOffset + 4 > record.size())
        throw std::invalid_argument("the document list does not fit its record");
}

std::size_t DocumentList::count() const {
    const std::int32_t stored = foundation::ByteReader(record_, shape_.endian).i32(shape_.countOffset).value_or(0);
    // The sign is tested before the cast, since a negative value would turn into a huge unsigned
    // one and be clamped to the capacity instead of 0.
    if (stored <= 0) return 0;
    return std::min(static_cast<std::size_t>(stored), shape_.capacity);
}

void DocumentList::setCount(std::size_t count) {
    foundation::ByteWriter(record_, shape_.endian).setI32(shape_.countOffset, static_cast<std::int32_t>(count));
}

std::optional<DocumentEntry> DocumentList::entry(std::size_t index) const {
    // Bounded by the capacity, not the count, so a slot past the last listed entry can still be
    // read.
    if (index >= shape_.capacity) return std::nullopt;
    const foundation::ByteReader reader(record_, shape_.endian);
    const std::size_t at = entryOffset(index);
    DocumentEntry e;
    e.spec = readFSSpec(reader, at).value_or(carbon::FSSpec{});
    if (shape_.entryHasFlags) {
        e.selected = reader.u8(at + kFSSpecBytes).value_or(0) != 0;
        e.processed = reader.u8(at + kFSSpecBytes + 1).value_or(0) != 0;
    }
    return e;
}

// Leaves the count alone: a caller filling slots directly must store the count itself. Entry bytes
// beyond the spec and flags keep their values.
bool DocumentList::setEntry(std::size_t index, const DocumentEntry& e) {
    if (index >= shape_.capacity) return false;
    foundation::ByteWriter writer(record_, shape_.endian);
    const std::size_t at = entryOffset(index);
    writeFSSpec(writer, at, e.spec);
    if (shape_.entryHasFlags) {
        writer.setU8(at + kFSSpecBytes, e.selected ? 1 : 0);
        writer.setU8(at + kFSSpecBytes + 1, e.processed ? 1 : 0);
    }
    return true;
}

bool DocumentList::contains(const carbon::FSSpec& spec) const {
    // Compared as stored bytes (volume, folder, length and name; not what
    // lies past the name), so that adding thousands of files to a long list
    // does not read every entry whole for each of them.
    std::array<std::uint8_t, kFSSpecBytes> wanted{};
    foundation::ByteWriter writer(wanted, shape_.endian);
    writeFSSpec(writer, 0, spec);
    // Volume and folder take 6 bytes, then the length byte and the name: "B.qxp" compares 6 + 1 +
    // 5 = 12 bytes. Including the length byte keeps "A" from matching "AB".
    const auto compared = static_cast<std::ptrdiff_t>(kFSSpecNameOffset + 1 + wanted[kFSSpecNameOffset]);
    const std::size_t n = count();
    for (std::size_t i = 0; i < n; ++i) {
        const auto stored = record_.begin() + static_cast<std::ptrdiff_t>(entryOffset(i));
        if (std::equal(wanted.begin(), wanted.begin() + compared, stored)) return true;
    }
    return false;
}

AddResult DocumentList::add(const carbon::FSSpec& spec) {
    // Checked before the limit, so a file already in a full list answers alreadyListed rather than
    // full.
    if (contains(spec)) return AddResult::alreadyListed;
    const std::size_t n = count();
    if (n >= shape_.limit) return AddResult::full;
    setEntry(n, {spec, true, false});
    setCount(n + 1);
    return AddResult::added;
}

bool DocumentList::remove(std::size_t index) {
    const std::size_t n = count();
    if (index >= n) return false;
    const auto first = record_.begin() + static_cast<std::ptrdiff_t>(entryOffset(index));
    const auto next = first + static_cast<std::ptrdiff_t>(shape_.entrySize);
    const auto end = record_.begin() + static_cast<std::ptrdiff_t>(entryOffset(n));
    // A forward move suits this overlap because the target lies before the source. For the last
    // entry the range is empty and only the count drops; the vacated slot keeps its old bytes.
    std::move(next, end, first);
    setCount(n - 1);
    return true;
}

void DocumentList::removeAll() { setCount(0); }

bool DocumentList::exchange(std::size_t a, std::size_t b) {
    const std::size_t n = count();
    if (a >= n || b >= n) return false;
    // swap_ranges requires ranges that do not overlap, so an entry exchanged with itself stops
    // here.
    if (a == b) return true;
    std::swap_ranges(record_.begin() + static_cast<std::ptrdiff_t>(entryOffset(a)),
                     record_.begin() + static_cast<std::ptrdiff_t>(entryOffset(a) + shape_.entrySize),
                     record_.begin() + static_cast<std::ptrdiff_t>(entryOffset(b)));
    return true;
}

std::string_view DocumentList::nameAt(std::size_t index) const {
    const std::size_t at = entryOffset(index) + kFSSpecNameOffset;
    // Clamping to 63 keeps the view inside the 64-byte name field even when the length byte is
    // damaged.
    const std::size_t length = std::min<std::size_t>(record_[at], 63);
    return {reinterpret_cast<const char*>(record_.data() + at + 1), length};
}

void DocumentList::quickSort(std::ptrdiff_t low, std::ptrdiff_t high, bool ascending, const NameOrder& order) {
    // The smaller side is sorted by a call and the larger one by the loop, so
    // the depth stays logarithmic whatever the names.
    while (low < high) {
        // The pivot's name is copied: exchanges move the bytes it was read from.
        const std::string pivot(nameAt(static_cast<std::size_t>((low + high) / 2)));
        // Negating the answer reverses the order, so one partition loop serves both directions.
        const auto compare = [&](std::ptrdiff_t k) {
            const int c = order(nameAt(static_cast<std::size_t>(k)), pivot);
            return ascending ? c : -c;
        };
        std::ptrdiff_t i = low;
        // Signed indexes matter: partitioning "A", "B" from low 0 leaves j at -1.
        std::ptrdiff_t j = high;
        while (i <= j) {
            while (compare(i) < 0) ++i;
            while (compare(j) > 0) --j;
            // Names equal to the pivot stop both scans and are exchanged too. With D B A C the
            // pivot is B: D and A swap, B swaps with itself, and i = 2, j = 0 leave A B D C.
            if (i <= j) {
                exchange(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
                ++i;
                --j;
            }
        }
        if (j - low < high - i) {
            quickSort(low, j, ascending, order);
            low = i;
        } else {
            quickSort(i, high, ascending, order);
            high = j;
        }
    }
}

void DocumentList::sort(bool ascending, const NameOrder& order) {
    const std::size_t n = count();
    // The last index passed is below the count, which exchange() needs to accept the swaps.
    if (n > 1) quickSort(0, static_cast<std::ptrdiff_t>(n) - 1, ascending, order);
}

}  // namespace mylib
