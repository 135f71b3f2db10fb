#pragma once
// The documented range checks of the generation-7 and generation-6 settings
// record, written out on their own from the rules (not through the record's
// damage check, which the harnesses compare with it): the file is the
// record's exact length; file format 0-1, existing-file rule 0-3, page
// selection 0-2, sort state 0-2 and output kind 0-3, each as an unsigned
// 32-bit little-endian number; a document count from 0 to 10,000 (generation
// 6: 5,000); every text's length byte within its slot; the FSSpec names of
// the destination folder and of each listed document at most 63 bytes; and
// the page-range text (generation 7) zero-ended within its 5,000 bytes. Offsets come from
// the layout table, which is data. Also the files the record harnesses make
// from their input.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include <map>
#include <vector>

#include "xtension7/SettingsRecord.h"

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

inline std::uint32_t u32le(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// An FSSpec: a 2-byte volume, a 4-byte folder id, then the name's length byte.
inline bool specNameFits(std::span<const std::uint8_t> b, std::size_t spec) { return b[spec + 6] <= 63; }

inline bool recordIsSound(const xtension7::SettingsGeneration& g, std::span<const std::uint8_t> b) {
    const xtension7::SettingsLayout& layout = *g.record;
    if (b.size() != layout.size()) return false;
    const auto at = [&](const char* name) { return u32le(b, layout.field(name).offset); };
    if (at("saveFileFormat") > 1 || at("existingFileRule") > 3 || at("pageSelection") > 2 || at("sortState") > 2 ||
        at("outputKind") > 3)
        return false;
    const auto count = static_cast<std::int32_t>(at("documentCount"));
    if (count < 0 || count > (g.generation == 6 ? 5000 : 10000)) return false;
    for (const auto& f : layout.fields()) {
        using K = xtension7::SettingKind;
        if (f.kind == K::text && b[f.offset] > f.width - 1) return false;
        if (f.kind == K::fileSpec && !specNameFits(b, f.offset)) return false;
    }
    const std::size_t entry = g.generation == 6 ? 70 : 72;
    const std::size_t list = layout.field("documentList").offset;
    for (std::int32_t i = 0; i < count; ++i)
        if (!specNameFits(b, list + static_cast<std::size_t>(i) * entry)) return false;
    // Generation 6 keeps no page-range text.
    const auto* range = layout.find("pageRangeText");
    if (range == nullptr) return g.generation == 6;
    const auto text = b.subspan(range->offset, 5000);
    return std::find(text.begin(), text.end(), 0) != text.end();
}

// ---- Records the harnesses make from their input ----
inline const Bytes& defaultsOf(const xtension7::SettingsGeneration& g) {
    static std::map<int, Bytes> defaults;
    Bytes& d = defaults[g.generation];
    if (d.empty()) {
        xtension7::SettingsRecord record(g, *g.record);
        record.storeDefaults();
        d.assign(record.bytes().begin(), record.bytes().end());
    }
    return d;
}

inline const Bytes& soundRecord(const xtension7::SettingsGeneration& g) {
    static std::map<int, Bytes> sound;
    Bytes& s = sound[g.generation];
    if (s.empty()) {
        xtension7::SettingsRecord record(g, *g.record);
        record.storeDefaults();
        record.setFlag("renameOn", true);
        record.setText("renameCustomText1", "Proof");
        record.setNumber("existingFileRule", 3);
        record.setNumber("documentCount", 2);
        for (std::size_t i = 0; i < 2; ++i)
            record.setDocument(i, {{-100, 105, foundation::Str63::fromMacRoman("Layout.qxp")}, i == 0, i == 1});
        s.assign(record.bytes().begin(), record.bytes().end());
    }
    return s;
}

// Fills `file` (its storage reused from input to input: the records are
// large): mode 0 the bytes as they are, any length; 1 the bytes repeated to
// exactly the record's length; 2 a sound record unlike the defaults with the
// bytes applied as patches (a 32-bit little-endian offset taken modulo the
// record's size, a count byte and that many bytes, again and again).
inline void fileFrom(int mode, const std::uint8_t* data, std::size_t size, const xtension7::SettingsGeneration& g,
                     Bytes& file) {
    const std::size_t recordSize = g.record->size();
    if (mode == 0) {
        file.assign(data, data + size);
        return;
    }
    if (mode == 1) {
        file.assign(recordSize, 0);
        if (size > 0)
            for (std::size_t i = 0; i < recordSize; i += size)
                std::copy_n(data, std::min(size, recordSize - i), file.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
    file = soundRecord(g);
    std::size_t at = 0;
    while (at + 5 <= size) {
        const std::uint32_t offset =
            static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
            static_cast<std::uint32_t>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
        const std::size_t count = data[at + 4];
        at += 5;
        for (std::size_t i = 0; i < count && at < size; ++i, ++at) file[(offset + i) % recordSize] = data[at];
    }
}

}  // namespace fuzz
