// The preferences file of the generation-7 and generation-6 XTensions. The
// first input byte chooses the generation (bit 0: generation 6) and how the
// file is made from the rest (bits 1-2):
//   0  the rest as it is, any length;
//   1  the rest repeated to exactly the record's length (random content of
//      the right size);
//   2  a sound record unlike the defaults with the rest applied as patches:
//      a 32-bit little-endian offset (taken modulo the record's size), a count
//      byte and that many bytes, again and again.
//
// Properties: the file is taken exactly when it passes the documented range
// checks of the record (Xt7RecordModel.h, which the record's damage check
// must agree with), and what is taken is the file (the page-range
// handle zeroed); otherwise the record is the defaults. Every text read stays
// within its slot, the document count within the list. A save writes the
// record's exact bytes, and loading them back gives the same record.

#include "FuzzSupport.h"
#include "Xt7RecordModel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "xtension7/UserPrefs.h"

namespace {

using carbon::OSErr;
using fuzz::Bytes;
using fuzz::defaultsOf;
using fuzz::fileFrom;
using xtension7::PrefsRefNum;

// The preferences folder in memory, so each input costs no disk writes.
class MemoryFolder : public xtension7::PreferencesFolder {
public:
    std::map<std::string, Bytes, std::less<>> files;
    std::map<PrefsRefNum, std::string> open_;
    int reports = 0;

    OSErr open(std::string_view name, PrefsRefNum* refNum) override {
        if (!files.count(std::string(name))) return carbon::fnfErr;
        *refNum = static_cast<PrefsRefNum>(open_.size() + 1);
        open_[*refNum] = std::string(name);
        return carbon::noErr;
    }
    OSErr create(std::string_view name) override {
        if (files.count(std::string(name))) return carbon::dupFNErr;
        Bytes& made = files[std::string(name)];
        made = std::move(spare_);  // storage of a replaced file, so large files are not allocated anew
        made.clear();
        return carbon::noErr;
    }
    OSErr length(PrefsRefNum refNum, std::uint64_t* length) override {
        *length = file(refNum).size();
        return carbon::noErr;
    }
    OSErr read(PrefsRefNum refNum, std::uint64_t offset, std::span<std::uint8_t> bytes, std::size_t* actual) override {
        const Bytes& f = file(refNum);
        const std::size_t from = std::min<std::size_t>(offset, f.size());
        *actual = std::min(bytes.size(), f.size() - from);
        std::copy_n(f.begin() + static_cast<std::ptrdiff_t>(from), *actual, bytes.begin());
        return *actual == bytes.size() ? carbon::noErr : carbon::eofErr;
    }
    OSErr write(PrefsRefNum refNum, std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        Bytes& f = file(refNum);
        if (f.size() < offset + bytes.size()) f.resize(offset + bytes.size());
        std::copy(bytes.begin(), bytes.end(), f.begin() + static_cast<std::ptrdiff_t>(offset));
        return carbon::noErr;
    }
    OSErr setLength(PrefsRefNum refNum, std::uint64_t length) override {
        file(refNum).resize(length);
        return carbon::noErr;
    }
    OSErr close(PrefsRefNum refNum) override { return open_.erase(refNum) ? carbon::noErr : carbon::rfNumErr; }
    OSErr replace(std::string_view from, std::string_view to) override {
        const auto it = files.find(from);
        if (it == files.end()) return carbon::fnfErr;
        Bytes moved = std::move(it->second);
        files.erase(it);
        Bytes& target = files[std::string(to)];
        spare_ = std::move(target);
        target = std::move(moved);
        return carbon::noErr;
    }
    OSErr remove(std::string_view name) override {
        return files.erase(std::string(name)) ? carbon::noErr : carbon::fnfErr;
    }
    void reportError(OSErr) override { ++reports; }

private:
    Bytes spare_;
    Bytes& file(PrefsRefNum refNum) {
        static Bytes none;
        const auto it = open_.find(refNum);
        return it == open_.end() ? none : files[it->second];
    }
};

void checkWithinSlots(const xtension7::SettingsRecord& record) {
    for (const auto& f : record.layout().fields()) {
        if (f.kind == xtension7::SettingKind::text || f.kind == xtension7::SettingKind::zeroEndedText)
            FUZZ_CHECK(record.text(f.name).size() <= f.width - 1);
    }
    const std::size_t count = record.documentCount();
    FUZZ_CHECK(count <= static_cast<std::size_t>(record.generation().listLimit));
    for (std::size_t i = 0; i < count; ++i) FUZZ_CHECK(record.document(i)->spec.name.length() <= 63);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFolder folder;
    static Bytes file;
    static Bytes expected;
    static int generationInUse = 0;
    if (size == 0) return 0;
    const xtension7::SettingsGeneration& g =
        (data[0] & 1) ? xtension7::generation6Settings() : xtension7::generation7Settings();
    const int mode = (data[0] >> 1) % 3;
    fileFrom(mode, data + 1, size - 1, g, file);

    // Whether the file is sound is decided by the documented range checks
    // (Xt7RecordModel.h), and the record's own damage check must agree;
    // what a sound file gives is the file with the page-range handle zeroed.
    const bool sound = fuzz::recordIsSound(g, file);
    FUZZ_CHECK(sound == !xtension7::SettingsRecord::damageOf(g, *g.record, file));
    if (sound) {
        expected = file;
        if (const auto* handle = g.record->find("pageRangeHandle"))
            std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(handle->offset), handle->width, 0);
    }

    // The load at setup, through the preferences folder, into a record as
    // the process starts (all zero).
    xtension7::setPreferencesFolder(&folder);
    xtension7::setPreferencesFileName("Corvel Lotvane 7.0 Prefs");
    if (generationInUse != g.generation) {
        xtension7::useSettingsGeneration(g);
        generationInUse = g.generation;
    }
    auto zero = [](xtension7::SettingsRecord& r) { std::fill(r.mutableBytes().begin(), r.mutableBytes().end(), 0); };
    zero(xtension7::G_USERPREFS());
    folder.files.erase(xtension7::preferencesSavingFileName());
    folder.files[xtension7::preferencesFileName()] = file;
    xtension7::LoadUserPreferences();
    const xtension7::SettingsRecord& prefs = xtension7::G_USERPREFS();
    const std::span<const std::uint8_t> loaded = prefs.bytes();
    const Bytes& wanted = sound ? expected : defaultsOf(g);
    FUZZ_CHECK(std::equal(loaded.begin(), loaded.end(), wanted.begin(), wanted.end()));
    FUZZ_CHECK(!xtension7::CheckPrefRecordForCorruption());
    FUZZ_CHECK(folder.reports == 0);
    FUZZ_CHECK(folder.open_.empty());
    checkWithinSlots(prefs);

    // The dialog copy and back changes nothing.
    xtension7::TransferUserPreferencesToDialogSettings();
    checkWithinSlots(xtension7::G_CURDLGSETTINGS());
    xtension7::TransferDialogSettingsToUserPrefs();
    FUZZ_CHECK(std::equal(loaded.begin(), loaded.end(), wanted.begin(), wanted.end()));

    // A save writes exactly the record, and it loads back the same.
    FUZZ_CHECK(xtension7::SaveUserPreferences() == carbon::noErr);
    FUZZ_CHECK(folder.files[xtension7::preferencesFileName()] == wanted);
    FUZZ_CHECK(folder.files.size() == 1);
    zero(xtension7::G_USERPREFS());
    xtension7::LoadUserPreferences();
    FUZZ_CHECK(std::equal(loaded.begin(), loaded.end(), wanted.begin(), wanted.end()));

    // The document list's changes stay inside the list and its count.
    xtension7::SettingsRecord changed = prefs;
    mylib::DocumentList list = changed.documents();
    const std::size_t before = list.count();
    list.sort((data[0] & 8) != 0, [](std::string_view a, std::string_view b) { return a.compare(b); });
    FUZZ_CHECK(list.count() == before);
    if (before > 0) {
        FUZZ_CHECK(list.remove(data[size - 1] % before));
        FUZZ_CHECK(list.count() == before - 1);
    }
    list.add(carbon::FSSpec{-100, 2, foundation::Str63::fromMacRoman("Added")});
    checkWithinSlots(changed);
    const mylib::DocumentListShape& shape = list.shape();
    const std::size_t listEnd = shape.listOffset + shape.capacity * shape.entrySize;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const bool inList = i >= shape.listOffset && i < listEnd;
        const bool inCount = i >= shape.countOffset && i < shape.countOffset + 4;
        if (!inList && !inCount) FUZZ_CHECK(changed.bytes()[i] == loaded[i]);
    }
    return 0;
}
