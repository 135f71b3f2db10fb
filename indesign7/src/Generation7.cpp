/*
 * Describes the generation-7 settings record and the generation built on it. The field table is
 * generation 8's with the offsets moved, plus four rows for the destination folder and the
 * document list. The list, the destination and the document source work on the one record in
 * force, fetched anew at each call, so a change made through one shows in the others. generation7
 * ties these functions into a copy of generation 8's description; once it is active, loading a
 * file runs the repair, which holds the count and name lengths to their limits before the list is
 * read.
 */
#include "indesign7/Generation7.h"

#include <algorithm>
#include <vector>

#include "MyLibrariesQ8/FSSpecBytes.h"
#include "cf/Preferences.h"
#include "foundation/ByteOrder.h"
#include "indesign8/CGlobals.h"
#include "indesign8/ScriptWindowList.h"
#include "indesign8/UserPrefsLayout.h"

namespace indesign7 {
namespace {

using K = mylib::SettingKind;
using R = mylib::ScriptReach;

// Generation 8's record, moved: its first six flags one byte on, its
// fields up to the script numbers 72 bytes on (after the destination), the
// rest after the document list and its count.
constexpr std::size_t kFlagsShift = 1;
constexpr std::size_t kMiddleShift = 72;
// The sum of three insertions: 72 bytes for the destination, 10002 entries of 72 bytes (720144)
// and 4 for the count, so 72 + 720144 + 4 = 720220.
constexpr std::size_t kTailShift = 720220;
constexpr std::size_t kTailStart = 2100;  // generation 8's sort order

// Three ranges, three shifts: 5 becomes 6, 8 becomes 80, 2096 becomes 2168 and 2100 becomes
// 722320. The gap between the last two holds the document list and its count.
std::size_t movedOffset(std::size_t generation8Offset) {
    if (generation8Offset < 8) return generation8Offset + kFlagsShift;
    if (generation8Offset < kTailStart) return generation8Offset + kMiddleShift;
    return generation8Offset + kTailShift;
}

// Joins the four rows of this generation with moved copies of generation 8's. Each row is copied
// before it is changed, so generation 8's own table keeps its offsets and window defaults.
std::vector<mylib::SettingField> fields() {
    std::vector<mylib::SettingField> rows = {
        {"destinationFolderChosen", 0, 1, K::flag, 0, "", false, 0, R::getAndSet},
        {"destinationFolder", kDestinationFolderOffset, mylib::kFSSpecBytes, K::fileSpec, 0, "", true},
        {"documentList", kDocumentListOffset, kDocumentListCapacity * kDocumentEntrySize, K::bytes, 0, "", true},
        {"documentCount", kDocumentCountOffset, 4, K::integer, 0, "", false, 14, R::getOnly},
    };
    for (mylib::SettingField f : indesign8::generation8SettingsTable().fields()) {
        f.offset = movedOffset(f.offset);
        if (f.name == "printLogWidth") f.defaultNumber = kMinimumWindowWidth;
        if (f.name == "printLogHeight") f.defaultNumber = kMinimumWindowHeight;
        rows.push_back(f);
    }
    // The four rows above were put in first, although the list at 2170 and the count at 722316 lie
    // after most of the moved fields; sorting brings the rows into record order.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
    return rows;
}

// The entries of the list in the record in force.
class RecordDocuments final : public indesign8::DocumentSource {
public:
    std::int32_t count() const override { return static_cast<std::int32_t>(documentList().count()); }
    // Resolves the stored specification on disk at each call. An index outside the list, an
    // unreadable entry and a file that can't be found all give nothing.
    std::optional<std::string> posixPath(std::int32_t index) const override {
        const auto spec = entrySpec(index);
        if (!spec) return std::nullopt;
        carbon::FSRef ref;
        if (carbon::FSpMakeFSRef(*spec, &ref) != carbon::noErr) return std::nullopt;
        return ref.path;
    }
    // Takes the name from the record alone, without asking the disk, so a document that has since
    // been deleted still has its name.
    std::optional<std::string> macRomanName(std::int32_t index) const override {
        const auto spec = entrySpec(index);
        if (!spec) return std::nullopt;
        return spec->name.macRoman();
    }
    // Not a pure query: destinationFolderPath switches the chosen flag off in the record when the
    // folder is gone.
    bool destinationChosen() const override { return destinationFolderPath().has_value(); }
    std::string destinationPosixPath() const override { return destinationFolderPath().value_or(""); }

private:
    // Only the entries the count covers: a damaged index never reaches past
    // them.
    static std::optional<carbon::FSSpec> entrySpec(std::int32_t index) {
        mylib::DocumentList list = documentList();
        if (index < 0 || static_cast<std::size_t>(index) >= list.count()) return std::nullopt;
        const auto entry = list.entry(static_cast<std::size_t>(index));
        if (!entry) return std::nullopt;
        return entry->spec;
    }
};

}  // namespace

// The object holds no data of its own, so one shared instance serves whichever record is in force.
const indesign8::DocumentSource& recordDocuments() {
    static const RecordDocuments documents;
    return documents;
}

// One key, "aPreference", in place of generation 8's dictionary; a stored
// dictionary is taken only when it holds exactly one entry.
engine::SettingsProfile preferencesDictionary() {
    engine::SettingsProfile profile;
    profile.domain = cf::Preferences::currentApplication;
    profile.settings = {{"aPreference", foundation::Value(0), std::nullopt, std::nullopt}};
    profile.storedEntriesRequired = 1;
    return profile;
}

// Built on the first call and kept. Gaps have to be allowed because some bytes belong to no row,
// such as the two between the list's end at 722314 and the count at 722316.
const mylib::SettingsTable& settingsTable() {
    static const mylib::SettingsTable t("generation-7 settings record", fields(), kRecordSize,
                                        foundation::Endian::Little, mylib::Coverage::gapsAllowed);
    return t;
}

// Capacity and limit differ: the array has room for 10002 entries, but the count may only reach
// 10000.
const mylib::DocumentListShape& documentListShape() {
    static const mylib::DocumentListShape shape{kDocumentListOffset,
                                                kDocumentCountOffset,
                                                kDocumentEntrySize,
                                                kDocumentListCapacity,
                                                static_cast<std::size_t>(kDocumentListLimit),
                                                true,
                                                foundation::Endian::Little};
    return shape;
}

// The list works directly on the record's bytes, so adding a document changes the record at once,
// and the record must outlive the list.
mylib::DocumentList documentList(indesign8::UserPrefsRecord& record) {
    // The record's own table places the list: generations 6 and 5 keep it
    // elsewhere, with fewer entries.
    const indesign8::Generation& generation = indesign8::activeGeneration();
    // The floor of 0 comes before the cast: a negative limit would turn into a huge unsigned
    // number and lift the bound.
    const auto limit = static_cast<std::size_t>(std::max(generation.listCountLimit, 0));
    return mylib::DocumentList(record.mutableBytes(), indesign8::recordListShape(record.table(), limit));
}

mylib::DocumentList documentList() { return documentList(indesign8::G_USERPREFS()); }

// Works in place on a record just loaded, finding the fields by name in the record's own table. If
// one of the three is absent, nothing is changed.
void repairLoadedRecord(indesign8::UserPrefsRecord& record) {
    const mylib::SettingsTable& table = record.table();
    const mylib::SettingField* list = table.find("documentList");
    const mylib::SettingField* count = table.find("documentCount");
    const mylib::SettingField* destination = table.find("destinationFolder");
    if (list == nullptr || count == nullptr || destination == nullptr) return;
    // std::clamp needs a lower bound no greater than the upper one, which the floor of 0 ensures.
    // With a limit of 10000, a stored -5 becomes 0 and 10001 becomes 10000.
    const std::int32_t limit = std::max(indesign8::activeGeneration().listCountLimit, 0);
    record.setNumber(*count, std::clamp(record.number(*count), 0, limit));
    const std::span<std::uint8_t> bytes = record.mutableBytes();
    // An FSSpec name is a length byte followed by room for 63 characters. A stored 200 becomes 63;
    // the characters stay as they are.
    const auto holdName = [&bytes](std::size_t specOffset) {
        std::uint8_t& length = bytes[specOffset + mylib::kFSSpecNameOffset];
        if (length > 63) length = 63;
    };
    holdName(destination->offset);
    // Goes through every slot, not just those the count covers, so entries that come into use
    // later are held too. The last of 10002 slots starts at 722242 and ends exactly at the list's
    // end.
    for (std::size_t at = list->offset; at + kDocumentEntrySize <= list->offset + list->width; at += kDocumentEntrySize)
        holdName(at);
}

// Gives a path only while the flag is on and the stored specification still leads to a folder;
// otherwise it clears the flag, so later calls stop at the first test until a folder is set again.
std::optional<std::string> destinationFolderPath() {
    indesign8::UserPrefsRecord& record = indesign8::G_USERPREFS();
    const mylib::SettingField& chosen = record.table().field("destinationFolderChosen");
    if (record.number(chosen) == 0) return std::nullopt;
    const foundation::ByteReader reader(record.bytes(), foundation::Endian::Little);
    const auto spec = mylib::readFSSpec(reader, record.table().field("destinationFolder").offset);
    // Asked again for every document of a run, so that a folder that went
    // away meanwhile shows on that document's row: only whether the item is
    // still a folder counts, not the catalogue's other facts about it (a
    // package is asked for its Info.plist).
    carbon::FSRef ref;
    bool isFolder = false;
    // The order matters: the specification must be there before it is dereferenced, and ref must
    // be filled before its path is asked about.
    if (spec && carbon::FSpMakeFSRef(*spec, &ref) == carbon::noErr &&
        carbon::FSPathMakeRef(ref.path, nullptr, &isFolder) == carbon::noErr && isFolder)
        return ref.path;
    // The folder went away (or the bytes name none): not chosen any more.
    record.setNumber(chosen, 0);
    return std::nullopt;
}

// Stores the folder without checking it; destinationFolderPath does that at each read. The flag
// goes on last, once the bytes it vouches for are written.
void setDestinationFolder(const carbon::FSSpec& folder) {
    indesign8::UserPrefsRecord& record = indesign8::G_USERPREFS();
    foundation::ByteWriter writer(record.mutableBytes(), foundation::Endian::Little);
    mylib::writeFSSpec(writer, record.table().field("destinationFolder").offset, folder);
    record.setNumber(record.table().field("destinationFolderChosen"), 1);
}

// Starts from a copy of generation 8, so whatever is not assigned below stays as generation 8 has
// it, including later changes there.
const indesign8::Generation& generation7() {
    static const indesign8::Generation g = [] {
        indesign8::Generation g = indesign8::generation8();
        g.number = 7;
        g.bundleName = "Lotvane7ID";
        g.bundleIdentifier = "com.corvelsoftware.Lotvane7ID";
        g.windowClassName = "Lotvane7IDWindow";
        g.userGuideResource = "Lotvane7UserGuide.pdf";
        g.temporaryFolderBaseName = "CorvelLotvaneID700";
        g.settingsFileName = "Corvel Lotvane 7.0.1 for ID Prefs";
        // The function itself is handed over, not its result, so the table is built when first
        // asked for.
        g.settingsTable = settingsTable;
        g.minimumCheckedWidth = kMinimumWindowWidth;
        g.minimumCheckedHeight = kMinimumWindowHeight;
        g.listCountLimit = kDocumentListLimit;
        g.repairLoadedRecord = repairLoadedRecord;
        g.texts = {"Not Specified", "[None]", "Select documents (Shift/Command keys for multiple selections):"};
        g.playsFinishedSound = false;
        g.listNameFontSize = 10;
        g.listNameMinimumLineHeight = 18;
        g.storeDocumentInfoSelector = "StoreDocumentInfo:hasCurrentDoc:";
        g.documents = recordDocuments;
        g.preferencesDictionary = preferencesDictionary;
        return g;
    }();
    return g;
}

}  // namespace indesign7
