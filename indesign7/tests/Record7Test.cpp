// The generation-7 settings record: its size and where its fields lie, the
// identifiers that reach the list and the destination, and what loading a
// damaged file repairs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "carbon/testing/FileSpecs.h"
#include "foundation/ByteOrder.h"
#include "indesign7/Generation7.h"
#include "indesign8/CGlobals.h"
#include "indesign8/PrefsFile.h"
#include "testsupport/ProcessTest.h"

namespace indesign7 {
namespace {

namespace fs = std::filesystem;
using indesign8::G_USERPREFS;
using Bytes = std::vector<std::uint8_t>;

// Each test starts with generation 7 in force and works with files below the test's own home.
class Record7Test : public testsupport::ProcessTest {
protected:
    // The generation is set first, so that the globals are loaded with generation 7's settings in
    // force.
    Record7Test() {
        indesign8::setActiveGeneration(generation7());
        indesign8::LoadApplicationCGlobals();
    }
    // The last part must match settingsFileName in generation7; if the two drift apart, the
    // damaged files written here are never loaded.
    std::string settingsFile() const {
        return home() + "/Library/Preferences/CorvelSoftware/Corvel Lotvane 7.0.1 for ID Prefs";
    }
    void writeSettingsFile(const Bytes& bytes) const {
        fs::create_directories(fs::path(settingsFile()).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the whole file is on
        // disk before a test loads it.
        std::ofstream(settingsFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A document in the test's home, as a file specification.
    carbon::FSSpec document(const std::string& name) const {
        const fs::path path = fs::path(home()) / "Jobs" / name;
        fs::create_directories(path.parent_path());
        // The file is really created, because the paths read back later are resolved on disk.
        std::ofstream(path) << "x";
        return carbon::testing::specOfPath(path.string());
    }
};

// Checks the moved offsets as plain numbers instead of computing them with the shifts, so a wrong
// shift can't confirm itself. The spots lie on both sides of each boundary: 6 and 80, then 2168
// and 722320.
TEST_F(Record7Test, FieldsLieWhereTheFileKeepsThem) {
    const mylib::SettingsTable& table = settingsTable();
    // The last field, scriptNumberC, starts at 727928 and takes the final four bytes.
    EXPECT_EQ(table.size(), 727932u);
    EXPECT_EQ(G_USERPREFS().bytes().size(), 727932u);
    struct Spot {
        const char* name;
        std::size_t offset;
        int id;
    };
    // Flags 20..48 follow flag 0; the middle block is 72 bytes on, the tail
    // 720,220.
    const Spot spots[] = {
        {"destinationFolderChosen", 0, 0},   {"scriptFlagA", 1, 20},
        {"includeOpenDocument", 6, 48},      {"saveComponent1Type", 80, 3},
        {"renameComponent1Type", 1124, 28},  {"renameSerialStart", 2160, 34},
        {"renameNumberWidth", 2162, 50},     {"renameSerialIncrement", 2164, 51},
        {"scriptNumberA", 2166, 25},         {"scriptNumberB", 2168, 10},
        {"documentCount", 722316, 14},       {"fileListSortOrder", 722320, 19},
        {"saveOutputType", 722324, 24},      {"preflightCheck1", 722583, 35},
        {"preflightResolution", 722592, 42}, {"restartSerialNumbers", 722616, 53},
        {"duplicateFileRule", 722620, 54},   {"copies", 722624, 73},
        {"printLogWidth", 722916, 11},       {"printLogHeight", 722920, 12},
        {"pageRangeText", 722924, -1},       {"removeProcessedDocuments", 727924, 78},
        {"scriptNumberC", 727928, 101},
    };
    // The id is checked along with the offset, since scripts reach a field by that number; -1
    // stands for a field without one, as with pageRangeText.
    for (const Spot& s : spots) {
        const mylib::SettingField& f = table.field(s.name);
        EXPECT_EQ(f.offset, s.offset) << s.name;
        EXPECT_EQ(f.scriptId, s.id) << s.name;
    }
    EXPECT_EQ(table.field("destinationFolder").offset, 8u);
    EXPECT_EQ(table.field("documentList").offset, 2170u);
    EXPECT_EQ(table.field("documentList").width, 10002u * 72u);
}

// The window defaults are also the smallest sizes that pass the check: 770 is accepted, 769 counts
// as corruption.
TEST_F(Record7Test, DefaultsAndTheRangeCheckUseTheSmallerWindow) {
    indesign8::GetPreferences();
    EXPECT_EQ(indesign8::GetIntValueFromCGlobal(11), 770);
    EXPECT_EQ(indesign8::GetIntValueFromCGlobal(12), 758);
    EXPECT_EQ(indesign8::GetIntValueFromCGlobal(14), 0);
    EXPECT_FALSE(indesign8::GetBoolValueFromCGlobal(0));
    EXPECT_FALSE(indesign8::CheckPrefRecordForCorruption());
    indesign8::SetIntValueToCGlobal(11, 769);
    EXPECT_TRUE(indesign8::CheckPrefRecordForCorruption());
}

// Follows the list and the destination from the record to the numbers scripts use: 14 is the
// count, 15 picks an entry, 16 gives its name and 17 its path with colons.
TEST_F(Record7Test, TheScriptsReadTheListAndTheDestinationFromTheRecord) {
    indesign8::GetPreferences();
    mylib::DocumentList list = documentList();
    ASSERT_EQ(list.add(document("Alpha.indd")), mylib::AddResult::added);
    ASSERT_EQ(list.add(document("Beta.indd")), mylib::AddResult::added);
    EXPECT_EQ(indesign8::GetIntValueFromCGlobal(14), 2);
    // Field 14 is marked getOnly in the table, so this write has no effect.
    indesign8::SetIntValueToCGlobal(14, 9999);  // the count is the list's own
    EXPECT_EQ(indesign8::GetIntValueFromCGlobal(14), 2);

    // Indexes start at 0, so 1 picks the second document.
    indesign8::SetIntValueToCGlobal(15, 1);
    EXPECT_EQ(indesign8::GetStringValueFromCGlobal(16), "Beta.indd");
    EXPECT_NE(indesign8::GetStringValueFromCGlobal(17).find(":Jobs:Beta.indd"), std::string::npos);
    // Indexes outside the list read as empty.
    for (const std::int32_t index : {-1, 2, 10001, 2147483647}) {
        // With two documents listed, 2 is the first index past the count, and 10001 is the array's
        // last slot, inside the record but still not listed.
        indesign8::SetIntValueToCGlobal(15, index);
        EXPECT_EQ(indesign8::GetStringValueFromCGlobal(16), "") << index;
        EXPECT_EQ(indesign8::GetStringValueFromCGlobal(17), "") << index;
    }

    // A destination folder that was deleted reads as none, and the flag
    // goes off.
    const fs::path folder = fs::path(home()) / "Out";
    fs::create_directories(folder);
    setDestinationFolder(carbon::testing::specOfPath(folder.string()));
    EXPECT_TRUE(indesign8::GetBoolValueFromCGlobal(0));
    EXPECT_EQ(destinationFolderPath(), folder.string());
    fs::remove(folder);
    // Nothing calls destinationFolderPath directly after the folder is removed, so reading number
    // 0 must itself notice the loss and clear the byte checked next.
    EXPECT_FALSE(indesign8::GetBoolValueFromCGlobal(0));
    EXPECT_EQ(G_USERPREFS().bytes()[0], 0);
}

// Damages a copy of a good record, writes it as the settings file and loads it, once for each
// stored count.
TEST_F(Record7Test, ADamagedFileIsHeldToTheListAndNameLimits) {
    indesign8::GetPreferences();
    documentList().add(document("Alpha.indd"));
    // A copy, so the record in force stays intact until the damaged file is loaded.
    Bytes bytes(G_USERPREFS().bytes().begin(), G_USERPREFS().bytes().end());
    foundation::ByteWriter w(bytes);
    w.setU8(kDocumentListOffset + 6, 200);        // entry 0's name length
    w.setU8(kDestinationFolderOffset + 6, 0xFF);  // the destination's
    // Covers a negative count, the limit itself, one above it, the array's full capacity and the
    // largest 32-bit value.
    const struct {
        std::int32_t stored;
        std::int32_t read;
    } counts[] = {{-5, 0}, {10000, 10000}, {10001, 10000}, {10002, 10000}, {2147483647, 10000}};
    for (const auto& c : counts) {
        w.setI32(kDocumentCountOffset, c.stored);
        writeSettingsFile(bytes);
        // A fresh record makes sure the values checked below come from the file and not from the
        // pass before.
        G_USERPREFS() = indesign8::UserPrefsRecord{};
        indesign8::GetPreferences();
        EXPECT_EQ(indesign8::GetIntValueFromCGlobal(14), c.read) << c.stored;
        EXPECT_EQ(G_USERPREFS().bytes()[kDocumentListOffset + 6], 63);
        EXPECT_EQ(G_USERPREFS().bytes()[kDestinationFolderOffset + 6], 63);
        // Every listed index reads inside the record.
        indesign8::SetIntValueToCGlobal(15, c.read - 1);
        // When the count reads 0, the index set above is -1 and the name is empty, which also
        // meets this bound.
        EXPECT_LE(indesign8::GetStringValueFromCGlobal(16).size(), 63u);
    }
}

// Saves a record with one document and loads it into a fresh one; every byte must come back, not
// just the fields the table names.
TEST_F(Record7Test, TheSettingsFileIsTheWholeRecord) {
    indesign8::GetPreferences();
    documentList().add(document("Alpha.indd"));
    indesign8::SaveUserPrefs();
    EXPECT_EQ(fs::file_size(settingsFile()), 727932u);
    const Bytes saved(G_USERPREFS().bytes().begin(), G_USERPREFS().bytes().end());
    G_USERPREFS() = indesign8::UserPrefsRecord{};
    EXPECT_TRUE(indesign8::GetUserPrefs());
    // This form of std::equal takes no end for the second range, so the loaded record must be at
    // least as long as the saved one.
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), G_USERPREFS().bytes().begin()));
}

}  // namespace
}  // namespace indesign7
